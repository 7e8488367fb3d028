/*
 * Lays out a unit's two status tabs and their three separators on one row, y 199, from x 495 to
 * 575, under five keys from firstKey. The tab buttons sit at firstKey + 1 and + 3. ShowStatusTab
 * maps those same two keys to the pages.
 */
#include "tactics/status/status_tabs.h"

#include "framework/widgets/button.h"
#include "framework/windows/window_builder.h"

namespace QLN {
namespace {

constexpr int SeparatorGraphic = 73;
constexpr int SheetTabGraphic = 74;
constexpr int WeaponTabGraphic = 75;
constexpr int TabY = 199;
constexpr RECT TabHitRect{0, 0, 30, 40};
constexpr int SheetPage = 0;
constexpr int WeaponPage = 1;

} // namespace

void BuildStatusTabs(CWindowBuilder& build, int firstKey, int sheetCode, int weaponCode)
{
    build.Sprite(firstKey, SeparatorGraphic, 495, TabY);
    build.ResultButton<CTabButton>(firstKey + 1, SheetTabGraphic, 500, TabY, TabHitRect).SetClickCode(sheetCode);
    build.Sprite(firstKey + 2, SeparatorGraphic, 535, TabY);
    build.ResultButton<CTabButton>(firstKey + 3, WeaponTabGraphic, 540, TabY, TabHitRect).SetClickCode(weaponCode);
    build.Sprite(firstKey + 4, SeparatorGraphic, 575, TabY);
}

void ShowStatusTab(CCompositeNode& window, int firstKey, int page)
{
    // Key firstKey + 1 pairs with the sheet page (0) and firstKey + 3 with the weapon page (1),
    // matching the keys BuildStatusTabs gives them.
    ShowTabOfPage(window, {{firstKey + 1, SheetPage}, {firstKey + 3, WeaponPage}}, page);
}

} // namespace QLN
