/*
 * Builds one weapon list row and fills it for each weapon, using warning faces when the weapon
 * cannot be used. The compact flag picks the column set at build time, and the same keys then hold
 * different node types: KeyMinRange and KeyRangeDash are a sprite and a number switch in compact
 * rows, but a number switch and a sprite switch otherwise. Every fill must therefore follow the
 * same flag. The row button reports hover and click codes into the window's state, and Update
 * routes them to the overridable handlers.
 */
#include "framework/windows/weapon_info_window.h"

#include "framework/game_main.h"
#include "framework/widgets/state_switch.h"
#include "framework/windows/window_builder.h"

namespace QLN {
namespace {

constexpr int NormalDigits = 225;
constexpr int WarningDigits = 231;
constexpr int UpgradeDigits = 236;
// The state of the faces and marks for a usable weapon and one that is not.
constexpr int UsableFace = 1;
constexpr int UnusableFace = 0;
// State 0 shows warning digits and state 1 shows normal ones, matching UnusableFace and
// UsableFace.
constexpr std::initializer_list<StateGraphic> RowDigits = {{UnusableFace, WarningDigits}, {UsableFace, NormalDigits}};

constexpr COLORREF UsableNameColour = 0x36393F;
constexpr COLORREF UnusableNameColour = 0x2525DA;
// An unusable weapon's icon is this many graphics further on.
constexpr int UnusableIconStep = 5;
// The row stands on its list panel's left edge: its plate, kind icon and
// name keep in from the panel's rim.
constexpr int RowButtonX = 0;
constexpr int KindIconX = 9;
constexpr int NameX = 31;
constexpr int SingleDigitMaxRangeX = 444;
constexpr int WideMaxRangeX = 450;
constexpr int MinRangeX = 418;

int KindIcon(int kind)
{
    // Kinds share icons by family: the three fight kinds give 108, the three magic kinds give 109,
    // and cure and refill give 112.
    switch (kind) {
    case WeaponFacts::KindFight:
    case WeaponFacts::KindFightCollab:
    case WeaponFacts::KindFightMap:
        return 108;
    case WeaponFacts::KindMagic:
    case WeaponFacts::KindMagicCollab:
    case WeaponFacts::KindMagicMap:
        return 109;
    case WeaponFacts::KindCondition:
        return 110;
    case WeaponFacts::KindStatus:
        return 111;
    case WeaponFacts::KindCure:
    case WeaponFacts::KindRefill:
        return 112;
    default:
        // The weapon file only knows the ten kinds; anything else shows the
        // graphic of its own number.
        return kind;
    }
}

// Every face holds `value`; `face` is shown.
void ShowNumber(CNumberSwitch& faces, int face, int value)
{
    // Callers place the face after this, because PlaceCurrentFace moves only the face this state
    // selects.
    faces.SetState(face);
    faces.SetValue(value);
}

// Numbers are right-aligned: x is where the shown face ends.
void PlaceCurrentFace(CNumberSwitch& faces, int x)
{
    // A state with no face leaves nothing to move, and faces that are not shown keep their build
    // position.
    if (CNumberNode* face = faces.GetCurrentChild()) face->SetPosition(x, face->GetY());
}

} // namespace

void CWeaponInfoWindow::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    if (!compact_) {
        // Only full rows are clickable, and the hit rectangle spans 540 by 21 from the button's
        // origin.
        CResultButton& row = build.ResultButton(KeyRowButton, 45, RowButtonX, 4, {0, 0, 540, 21});
        // These codes are the ones Update switches on.
        row.SetEnterCode(EventHover);
        row.SetClickCode(EventClick);
    }
    build.EmptySprite(KeyKindIcon);
    build.Label(KeyName, NameX, 5);
    build.SpriteSwitch(KeyMarkP, 293, 7, {{UnusableFace, 122}, {UsableFace, 119}});
    build.SpriteSwitch(KeyMarkP + 1, 302, 7, {{UnusableFace, 123}, {UsableFace, 120}});
    build.SpriteSwitch(KeyMarkP + 2, 311, 7, {{UnusableFace, 124}, {UsableFace, 121}});
    build.NumberSwitch(KeyAttack, 390, 20, RowDigits);
    if (compact_) BuildCompactColumns(build);
    else BuildRangeColumns(build);
}

void CWeaponInfoWindow::BuildCompactColumns(CWindowBuilder& build)
{
    build.Sprite(KeyMinRange, 94, 400, 8);
    build.NumberSwitch(KeyRangeDash, 461, 20, {{0, NormalDigits}, {1, UpgradeDigits}});
}

void CWeaponInfoWindow::BuildRangeColumns(CWindowBuilder& build)
{
    // The range numbers start at x 0, and ShowRange moves the shown face into place on each fill.
    build.NumberSwitch(KeyMinRange, 0, 20, RowDigits);
    build.SpriteSwitch(KeyRangeDash, 433, 20, {{UnusableFace, 235}, {UsableFace, 230}});
    build.NumberSwitch(KeyMaxRange, 0, 20, RowDigits);
    build.NumberSwitch(KeyHeight, 494, 20, RowDigits);
    build.NumberSwitch(KeyCritical, 540, 20, RowDigits);
}

void CWeaponInfoWindow::SetWeapon(const WeaponFacts& weapon, CSceneContext& context, bool usable)
{
    const int face = usable ? UsableFace : UnusableFace;
    // An unusable magic map weapon, for example, gets 109 + 5 = 114.
    const int icon = KindIcon(weapon.kind) + (usable ? 0 : UnusableIconStep);
    context.game->GetSystemLayout().AttachSprite(BuiltChild<CSpriteNode>(*this, KeyKindIcon), icon, KindIconX, 2);

    auto& name = BuiltChild<CTextLabel>(*this, KeyName);
    name.GetFont().SetText(weapon.name);
    name.GetFont().SetColor(usable ? UsableNameColour : UnusableNameColour);
    name.UpdateText();

    const bool flags[] = {weapon.usableAfterMove, weapon.magic, weapon.arrow};
    for (int mark = 0; mark < 3; ++mark) {
        CNode& switchNode = BuiltChild<CStateSwitch>(*this, KeyMarkP + mark);
        // A flag that is off hides its mark, and only the marks that are shown take the face.
        switchNode.SetVisible(flags[mark]);
        if (flags[mark]) switchNode.SetState(face);
    }
    ShowNumber(BuiltChild<CNumberSwitch>(*this, KeyAttack), face, weapon.attack);
    if (compact_) {
        ShowNumber(BuiltChild<CNumberSwitch>(*this, KeyRangeDash), 0, weapon.attack);
        // Returning here keeps ShowRange from casting the compact row's KeyRangeDash, a number
        // switch, to a state switch, which would throw std::bad_cast.
        return;
    }
    ShowRange(weapon, face);
    ShowNumber(BuiltChild<CNumberSwitch>(*this, KeyHeight), face, weapon.height);
    ShowNumber(BuiltChild<CNumberSwitch>(*this, KeyCritical), face, weapon.criticalCorrection);
}

void CWeaponInfoWindow::ShowRange(const WeaponFacts& weapon, int face)
{
    auto& minimum = BuiltChild<CNumberSwitch>(*this, KeyMinRange);
    auto& dash = BuiltChild<CStateSwitch>(*this, KeyRangeDash);
    auto& maximum = BuiltChild<CNumberSwitch>(*this, KeyMaxRange);
    // The dash takes the face even when it is then hidden.
    dash.SetState(face);
    ShowNumber(maximum, face, weapon.maxRange);
    const bool single = weapon.minRange == weapon.maxRange;
    minimum.SetVisible(!single);
    dash.SetVisible(!single);
    // A range of 3 to 3 shows only the maximum, at x 444.
    if (single) {
        PlaceCurrentFace(maximum, SingleDigitMaxRangeX);
        return;
    }
    ShowNumber(minimum, face, weapon.minRange);
    PlaceCurrentFace(minimum, MinRangeX);
    // A range of 1 to 12 puts the minimum at 418 and the two-digit maximum at 450, while 1 to 9
    // keeps the maximum at 444.
    PlaceCurrentFace(maximum, weapon.maxRange < 10 ? SingleDigitMaxRangeX : WideMaxRangeX);
}

void CWeaponInfoWindow::Update(CSceneContext& context)
{
    switch (GetState()) {
    case EventClick:
        OnClick(context);
        break;
    case EventHover:
        OnHover(context);
        break;
    // EventNone and any other state do nothing.
    default:
        break;
    }
}

} // namespace QLN
