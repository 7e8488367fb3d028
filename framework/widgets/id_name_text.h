// Names of abilities, spirit commands and items by id, as labels show them,
// and the decimal text of a number.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace QLN {

class CTextLabel;

// Id -> display name (Shift-JIS). The game database fills them.
using IdNameTable = std::map<int, std::string>;
extern IdNameTable AbilityNameTable;
extern IdNameTable SpiritNameTable;
extern IdNameTable ItemNameTable;

// The kinds of name SetIdNameText shows.
enum IdNameKind { IdNameAbility = 0, IdNameSpirit = 1, IdNameItem = 2 };

// Sets the label's text (the caller renders it) to the name of `id` in the
// table of `kind`; an unknown id gives the empty text. A levelled ability
// (ids 0 to 6) with a value above 0 shows the value after its name. Any other
// kind leaves the label as it is.
void SetIdNameText(CTextLabel& label, int kind, int id, int value);

// Decimal digits, '-' first for a negative value.
std::string IntToString(int64_t value);

} // namespace QLN
