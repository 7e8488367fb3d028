/*
 * Keeps one name table per kind, each starting at a shared empty table. Labels are filled from the
 * kind's table by id.
 */
#include "framework/widgets/id_name_text.h"

#include "framework/draw/text_label.h"

namespace QLN {

namespace {

// Abilities 0 to 6 come in levels.
constexpr int LastLevelledAbility = 6;
constexpr int KindCount = 3;

const IdNameTable EmptyNames;
const IdNameTable* NameTables[KindCount] = {&EmptyNames, &EmptyNames, &EmptyNames};

bool IsKnownKind(int kind) { return kind >= 0 && kind < KindCount; }

} // namespace

void SetIdNameTable(int kind, const IdNameTable* table)
{
    // Null falls back to the empty table, so SetIdNameText can dereference it without a check.
    if (IsKnownKind(kind)) NameTables[kind] = table ? table : &EmptyNames;
}

void SetIdNameText(CTextLabel& label, int kind, int id, int value)
{
    if (!IsKnownKind(kind)) return;
    const IdNameTable& table = *NameTables[kind];
    const auto found = table.find(id);
    if (found == table.end()) {
        label.GetFont().SetText("");
        return;
    }
    std::string text = found->second;
    // Ability id 3 with value 2 gets "2" straight after its name. Value 0, or spirit id 3, gets
    // nothing added.
    if (kind == IdNameAbility && id >= 0 && id <= LastLevelledAbility && value > 0) text += IntToString(value);
    label.GetFont().SetText(text);
}

std::string IntToString(int64_t value) { return std::to_string(value); }

} // namespace QLN
