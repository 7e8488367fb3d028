// Reading a training set on its own, outside a stage file.
#include "tactics/stage/train_grammar.h"

namespace QLN::SLG {

Parser::ParseStop ParseTrainingSet(CStageProgram& program, std::string_view text, const std::string& source)
{
    const Parser::ParseStop stop = Parser::ParseDataText(text, train_grammar(program), Parser::Declaration::None);
    if (!stop.matched) {
        Parser::DataText logged;
        logged.read = true;
        logged.joined = std::string(text);
        logged.lineEnds.push_back(logged.joined.size());
        Parser::LogParseStop(source, logged, stop);
    }
    return stop;
}

} // namespace QLN::SLG
