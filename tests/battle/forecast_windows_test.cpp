// The forecast windows: their built layout against golden dumps, and what
// they show for the units of an exchange.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "battle/forecast/forecast_unit_panel.h"
#include "battle/forecast/forecast_weapon_panel.h"
#include "battle/forecast/support_frame.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"
#include "tests/framework/widgets/widget_world.h"
#include "tests/tactics/panels/panel_dump.h"

namespace QLN::Battle {
namespace {

using WidgetTest::WidgetWorld;

std::string Text(CTextLabel& label) { return ToUtf8(label.GetFont().GetText()); }

TEST(ForecastWindows, BuiltWindowsMatchTheirGoldenDumps)
{
    struct Window {
        const char* golden;
        std::function<std::unique_ptr<CCompositeNode>()> make;
    };
    const Window windows[] = {
        {"forecast_unit_panel_0.txt", [] { return std::make_unique<CForecastUnitPanel>(0); }},
        {"forecast_unit_panel_1.txt", [] { return std::make_unique<CForecastUnitPanel>(1); }},
        {"forecast_weapon_panel_0.txt", [] { return std::make_unique<CForecastWeaponPanel>(0); }},
        {"forecast_weapon_panel_1.txt", [] { return std::make_unique<CForecastWeaponPanel>(1); }},
        {"support_frame_0.txt", [] { return std::make_unique<CSupportFrame>(0); }},
        {"support_frame_1.txt", [] { return std::make_unique<CSupportFrame>(1); }},
    };
    WidgetWorld widgets;
    for (const Window& window : windows) {
        SCOPED_TRACE(window.golden);
        std::unique_ptr<CCompositeNode> built = window.make();
        built->OnInit(widgets.context);
        const std::string dump = "window (" + std::to_string(built->GetX()) + ", " + std::to_string(built->GetY()) +
                                 ")\n" + WindowTest::WindowDump::Of<SLG::Testing::PanelDump>(*built);
        EXPECT_EQ(dump, WindowTest::Golden(window.golden, dump));
    }
}

TEST(ForecastWindows, UnitPanelRoleLabelNamesTheRole)
{
    WidgetWorld widgets;
    CForecastUnitPanel panel(1);
    panel.OnInit(widgets.context);
    CTextLabel& role = BuiltChild<CTextLabel>(panel, CForecastUnitPanel::RoleKey);
    panel.SetRoleLabel(true);
    EXPECT_EQ(Text(role), "反撃");
    panel.SetRoleLabel(false);
    EXPECT_EQ(Text(role), "攻撃");
    EXPECT_GT(role.GetTextPlane().GetPlane()->GetWidth(), 0) << "the text was rendered";
}

} // namespace
} // namespace QLN::Battle
