// Name labels by id.
#include "framework/widgets/id_name_text.h"

#include "framework/draw/text_label.h"

namespace QLN {

IdNameTable AbilityNameTable;
IdNameTable SpiritNameTable;
IdNameTable ItemNameTable;

namespace {

// Abilities 0 to 6 come in levels.
constexpr int LastLevelledAbility = 6;

const IdNameTable* TableOfKind(int kind)
{
    switch (kind) {
    case IdNameAbility:
        return &AbilityNameTable;
    case IdNameSpirit:
        return &SpiritNameTable;
    case IdNameItem:
        return &ItemNameTable;
    default:
        return nullptr;
    }
}

} // namespace

void SetIdNameText(CTextLabel& label, int kind, int id, int value)
{
    const IdNameTable* table = TableOfKind(kind);
    if (!table) return;
    const auto found = table->find(id);
    if (found == table->end()) {
        label.GetFont().SetText("");
        return;
    }
    std::string text = found->second;
    if (kind == IdNameAbility && id >= 0 && id <= LastLevelledAbility && value > 0) text += IntToString(value);
    label.GetFont().SetText(text);
}

std::string IntToString(int64_t value) { return std::to_string(value); }

} // namespace QLN
