/*
 * Gives a unit's figure button its sprites and builds seven status-mark panels, each under the
 * switch state of its Mark. BuildMarks reads the system layout from the context, so the panels
 * exist only once the owner calls it. SetMark writes only into panels already built.
 */
#include "framework/widgets/unit_button.h"

#include <memory>

#include "framework/game_main.h"
#include "framework/widgets/icon_number_panel.h"

namespace QLN {
namespace {

constexpr int MarkDigits = 209;
constexpr int MarkNumberY = 10;

// Layout numbers of one icon mark. Every mark's number shares MarkDigits and MarkNumberY.
struct IconMarkLayout {
    int icon;
    int iconX;
    int iconY;
    int numberX;
};

struct BarMarkLayout {
    IconMarkLayout iconMark;
    int barBackground;
    int bar;
};

// By mark state, from MarkPartyPosition.
constexpr IconMarkLayout IconMarks[] = {
    {2, 0, 8, 20},
    {3, -1, 8, 20},
    {8, 0, 8, 24},
    {7, -2, 8, 24},
};
// By mark state, from MarkHp.
constexpr BarMarkLayout BarMarks[] = {
    {{4, -8, 0, 30}, 31, 32},
    {{5, -3, 0, 30}, 33, 34},
    {{6, -2, 0, 30}, 35, 36},
};

void AttachIconMark(GUI::CGuiLibrary& layout, CIconNumberPanel& panel, const IconMarkLayout& mark)
{
    layout.AttachSprite(panel.GetIcon(), mark.icon, mark.iconX, mark.iconY);
    layout.AttachNumberSprites(panel.GetNumber(), MarkDigits, mark.numberX, MarkNumberY);
}

} // namespace

CUnitButton::CUnitButton()
{
    SetHitRect({-16, -50, 15, 0});
    // The switch hangs from the button, so panels added later take the button as their parent, as
    // AddChild requires.
    marks_.SetParent(CSmartPointer<CNode>::Link(this));
}

void CUnitButton::SetFigureSprites(Draw::CSpriteSet& figure)
{
    const std::span<Draw::CSprite, SpriteCount> sprites = GetSprites();
    figure.GetSpriteByName(sprites[StateNormal], "AFTER_LEFT");
    figure.GetSpriteByName(sprites[StateHover], "BEFORE_LEFT");
    figure.GetSpriteByName(sprites[StatePressed], "BEFORE_LEFT");
}

void CUnitButton::Draw(CSceneContext& context)
{
    CButton::Draw(context);
    marks_.Dispatch(context);
}

void CUnitButton::BuildMarks(CSceneContext& context)
{
    GUI::CGuiLibrary& layout = context.game->GetSystemLayout();
    // States count up in table order: the icon marks take 0 to 3 and the bar marks 4 to 6,
    // matching Mark.
    int state = MarkPartyPosition;
    for (const IconMarkLayout& mark : IconMarks) {
        auto panel = std::make_unique<CIconNumberPanel>();
        AttachIconMark(layout, *panel, mark);
        marks_.AddChild(std::move(panel), state++);
    }
    for (const BarMarkLayout& mark : BarMarks) {
        auto panel = std::make_unique<CIconNumberBarPanel>();
        AttachIconMark(layout, *panel, mark.iconMark);
        layout.AttachSprite(panel->GetBarBackground(), mark.barBackground, -31, 10);
        layout.AttachSprite(panel->GetBar(), mark.bar, -32, 9);
        marks_.AddChild(std::move(panel), state++);
    }
}

void CUnitButton::SetMark(int mark, int value)
{
    // Bar panels derive from the icon panel, so the cast reaches HP, EN and SP too. A mark not
    // built gives null and is skipped.
    if (auto* panel = dynamic_cast<CIconNumberPanel*>(marks_.GetChild(mark))) panel->GetNumber().SetValue(value);
}

} // namespace QLN
