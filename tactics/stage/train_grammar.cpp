// Reading a training set on its own, outside a stage file.
#include "tactics/stage/train_grammar.h"

#include <algorithm>
#include <cstdio>

#include "database/chara_status.h"
#include "platform/text_codec.h"

namespace QLN::SLG {

// Clamps the level into 1..UnitLevelMax; for example a level of 0 becomes 1. A line goes to stderr
// only when the value changed.
void KeepLevelInRange(CCharaProgress& record, const std::string& source)
{
    const int level = std::clamp(record.level, 1, UnitLevelMax);
    if (level == record.level) return;
    std::fprintf(stderr, "qln: %s: training set level %d is outside 1..%d, read as %d\n", ToUtf8(source).c_str(),
                 record.level, UnitLevelMax, level);
    record.level = level;
}

Parser::ParseStop ParseTrainingSet(CStageProgram& program, std::string_view text, const std::string& source)
{
    // No declaration is expected before the element. The grammar stores the set itself once
    // "</train>" matches.
    const Parser::ParseStop stop = Parser::ParseDataText(text, train_grammar(program, source), Parser::Declaration::None);
    if (!stop.matched) {
        // The raw text is wrapped as one read line ending at its full size, so LogParseStop can
        // place the stop inside it.
        Parser::DataText logged;
        logged.read = true;
        logged.joined = std::string(text);
        logged.lineEnds.push_back(logged.joined.size());
        Parser::LogParseStop(source, logged, stop);
    }
    return stop;
}

} // namespace QLN::SLG
