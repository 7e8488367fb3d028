/*
 * Stage happenings become one text line each and go to a single process-wide sink. Each Log
 * function checks IsStageLogOn before building its string, so nothing is formatted while the sink
 * is empty.
 */
#include "tactics/stage/stage_log.h"

namespace QLN::SLG {
namespace {

StageLogSink& Sink()
{
    // A function-local static is built on its first use, so it exists whenever any log call first
    // asks for it.
    static StageLogSink sink;
    return sink;
}

void Write(const std::string& line)
{
    if (Sink()) Sink()(line);
}

} // namespace

void SetStageLogSink(StageLogSink sink)
{
    Sink() = std::move(sink);
}

bool IsStageLogOn()
{
    return static_cast<bool>(Sink());
}

void LogStageMade(int type)
{
    if (IsStageLogOn()) Write("stage " + std::to_string(type));
}

void LogStageOpen(int id)
{
    if (IsStageLogOn()) Write("open " + std::to_string(id));
}

void LogStageEvent(std::string_view name, int id)
{
    if (IsStageLogOn()) Write("event " + std::string(name) + " " + std::to_string(id));
}

void LogStageFlag(int key, int value)
{
    if (IsStageLogOn()) Write("flag " + std::to_string(key) + " " + std::to_string(value));
}

void LogStageVerdict(int verdict)
{
    if (IsStageLogOn()) Write("verdict " + std::to_string(verdict));
}

} // namespace QLN::SLG
