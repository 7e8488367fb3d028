// The two tabs over a unit's status pages, in the battle's detail window and
// the intermission's status screen alike: the sheet's and the weapons',
// between three separators. The tab of the page shown is drawn pressed.
#pragma once

namespace QLN {

class CCompositeNode;
class CWindowBuilder;

// Under firstKey and the four keys after it: a separator, the sheet's tab
// (reporting sheetCode), a separator, the weapons' tab (weaponCode), a
// separator.
void BuildStatusTabs(CWindowBuilder& build, int firstKey, int sheetCode, int weaponCode);
// Page 0 is the sheet, page 1 the weapons.
void ShowStatusTab(CCompositeNode& window, int firstKey, int page);

} // namespace QLN
