// A text dump of the status screen as it shows a member: each section's
// visible rows (labels in brackets, numbers bare) and each weapon row's name
// and attack.
#pragma once

#include <ostream>
#include <sstream>
#include <string>

#include "framework/draw/number_node.h"
#include "framework/draw/text_label.h"
#include "framework/windows/weapon_info_window.h"
#include "story/intermission/status_screen.h"

namespace QLN::DemoData {

// Writes the row for each key from firstKey to lastKey, both included. A key with no child adds
// nothing, and so does a hidden child or a child that is neither a text label nor a number node,
// so the dump holds only text and numbers on show.
inline void DumpRows(std::ostream& out, CCompositeNode& content, int firstKey, int lastKey)
{
    for (int key = firstKey; key <= lastKey; ++key) {
        CNode* row = content.FindChild(key);
        if (!row || !row->IsVisible()) continue;
        if (auto* label = dynamic_cast<CTextLabel*>(row)) out << " [" << label->GetFont().GetText() << "]";
        else if (auto* number = dynamic_cast<CNumberNode*>(row)) out << " " << number->GetValue();
    }
}

inline std::string DumpStatusScreen(CStatusScreen& screen)
{
    std::ostringstream out;
    const char* sections[] = {"fund", "abilities", "items", "spirits", "talents"};
    for (int kind = 0; kind < CStatusSection::KindCount; ++kind) {
        out << "  " << sections[kind] << ":";
        // Each section's content is scanned over keys 0 through 11 only.
        DumpRows(out, dynamic_cast<CCompositeNode&>(screen.GetSheet().GetSection(kind).GetContent()), 0, 11);
        out << "\n";
    }
    for (int key = CStatusWeaponPage::KeyFirstRow; key <= CStatusWeaponPage::KeyLastRow; ++key) {
        auto& row = dynamic_cast<CWeaponInfoWindow&>(*screen.GetWeaponPage().FindChild(key));
        if (!row.IsVisible()) continue;
        out << "  weapon";
        // The name goes through DumpRows with a single key, so a hidden name leaves just "weapon
        // attack N" on the line.
        DumpRows(out, row, CWeaponInfoWindow::KeyName, CWeaponInfoWindow::KeyName);
        out << " attack "
            << dynamic_cast<CNumberSwitch&>(*row.FindChild(CWeaponInfoWindow::KeyAttack)).GetValue() << "\n";
    }
    return out.str();
}

} // namespace QLN::DemoData
