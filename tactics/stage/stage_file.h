// The stage file: one battle's stage type, map, effects, training sets,
// unit names and script functions, compiled while it is read into the
// world's stage program. A file that stops part-way keeps what was read.
#pragma once

#include <string>
#include <string_view>

#include "framework/parser/data_grammar.h"

namespace QLN::SLG {

class CWorld;

// Reads the file into the world's stage program (not cleared first). Where
// a damaged file stopped, each character, face, tune or sound name the
// lists lack, each unit name its <id> list lacks and each call of a function
// not declared before it, is said with its line. False when the file could
// not be read at all (missing, outside the data folder, unreadable).
bool LoadStageFile(const std::string& fileName, CWorld& world);
// The same from a text, declaration included; `source` names it in the lines
// about values the game cannot use.
Parser::ParseStop ParseStageText(std::string_view text, CWorld& world, const std::string& source = "stage");

} // namespace QLN::SLG
