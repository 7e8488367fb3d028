// Names of abilities, spirit commands and items by id, as labels show them,
// and the decimal text of a number.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace QLN {

class CTextLabel;

// Id -> display name (Shift-JIS).
using IdNameTable = std::map<int, std::string>;

// The kinds of name SetIdNameText shows.
enum IdNameKind { IdNameAbility = 0, IdNameSpirit = 1, IdNameItem = 2 };

// The game database owns the name tables; the program hands them over at
// start-up (the table must outlive every label fill). Until then, and for
// null, a kind's table is empty. An unknown kind is ignored.
void SetIdNameTable(int kind, const IdNameTable* table);

// Sets the label's text (the caller renders it) to the name of `id` in the
// table of `kind`; an unknown id gives the empty text. A levelled ability
// (ids 0 to 6) with a value above 0 shows the value after its name. Any other
// kind leaves the label as it is.
void SetIdNameText(CTextLabel& label, int kind, int id, int value);

// Decimal digits, '-' first for a negative value.
std::string IntToString(int64_t value);

} // namespace QLN
