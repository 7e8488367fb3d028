// Reading an adventure script file into the program that runs it.
#pragma once

#include <string>

namespace QLN {

class CAdvContext;
class CAdvProgram;

// Reads the adventure script file into the program. A file that cannot be
// read leaves the program without MAIN. Where a damaged file stopped, each
// tune, sound, face, expression, character, background, function or
// scenario name the lists lack and each function defined twice is said with
// its line.
void LoadAdvFile(CAdvProgram& program, const std::string& fileName, CAdvContext& context);

} // namespace QLN
