// The stage log: one line per stage happening (a stage made, a stage state
// opened, an event called by name, a flag written, a verdict), handed to a
// sink that the program sets when asked to keep the log. Without a sink the
// lines are not even formatted.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace QLN::SLG {

using StageLogSink = std::function<void(const std::string& line)>;

// An empty sink turns the log off.
void SetStageLogSink(StageLogSink sink);
bool IsStageLogOn();

void LogStageMade(int type);
void LogStageOpen(int id);
void LogStageEvent(std::string_view name, int id);
void LogStageFlag(int key, int value);
void LogStageVerdict(int verdict);

} // namespace QLN::SLG
