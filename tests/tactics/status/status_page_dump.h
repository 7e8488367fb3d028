// A status sheet and a weapon page as text for the golden files: each
// section's shown rows, then each shown weapon row's name and attack; and
// the name tables the rows are filled from.
#pragma once

#include <ostream>
#include <sstream>
#include <string>

#include "database/ability_effects.h"
#include "database/item_registry.h"
#include "database/spirit_registry.h"
#include "framework/draw/number_node.h"
#include "framework/draw/text_label.h"
#include "framework/widgets/id_name_text.h"
#include "framework/widgets/state_switch.h"
#include "framework/windows/weapon_info_window.h"
#include "tactics/status/status_sheet.h"
#include "tactics/status/status_weapon_page.h"

namespace QLN::Testing {

// The game's name tables in the labels for the life of the object.
class NameTables {
public:
    NameTables()
    {
        SetIdNameTable(IdNameAbility, &AbilityNameTable);
        SetIdNameTable(IdNameSpirit, &SpiritNameTable);
        SetIdNameTable(IdNameItem, &ItemNameTable);
    }
    ~NameTables()
    {
        for (int kind : {IdNameAbility, IdNameSpirit, IdNameItem}) SetIdNameTable(kind, nullptr);
    }
};

inline void DumpRows(std::ostream& out, CCompositeNode& content, int firstKey, int lastKey)
{
    for (int key = firstKey; key <= lastKey; ++key) {
        CNode* row = content.FindChild(key);
        if (!row || !row->IsVisible()) continue;
        if (auto* label = dynamic_cast<CTextLabel*>(row)) out << " [" << label->GetFont().GetText() << "]";
        else if (auto* number = dynamic_cast<CNumberNode*>(row)) out << " " << number->GetValue();
    }
}

inline std::string DumpStatusPages(CStatusSheet& sheet, CStatusWeaponPage& weapons)
{
    std::ostringstream out;
    const char* sections[] = {"fund", "abilities", "items", "spirits", "talents"};
    for (int kind = 0; kind < CStatusSection::KindCount; ++kind) {
        out << "  " << sections[kind] << ":";
        DumpRows(out, dynamic_cast<CCompositeNode&>(sheet.GetSection(kind).GetContent()), 0, 11);
        out << "\n";
    }
    for (int key = CStatusWeaponPage::KeyFirstRow; key <= CStatusWeaponPage::KeyLastRow; ++key) {
        auto& row = dynamic_cast<CWeaponInfoWindow&>(*weapons.FindChild(key));
        if (!row.IsVisible()) continue;
        out << "  weapon";
        DumpRows(out, row, CWeaponInfoWindow::KeyName, CWeaponInfoWindow::KeyName);
        out << " attack " << dynamic_cast<CNumberSwitch&>(*row.FindChild(CWeaponInfoWindow::KeyAttack)).GetValue()
            << "\n";
    }
    return out.str();
}

} // namespace QLN::Testing
