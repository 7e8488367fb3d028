// Reading an adventure script file into the program that runs it.
#pragma once

#include <string>

namespace QLN {

class CAdvContext;
class CAdvProgram;

// Reads the adventure script file into the program. A file that cannot be
// read leaves the program without MAIN.
void LoadAdvFile(CAdvProgram& program, const std::string& fileName, CAdvContext& context);

} // namespace QLN
