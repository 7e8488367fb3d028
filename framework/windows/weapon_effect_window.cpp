/*
 * Builds a weapon's cost and effect window once, then refills it for each weapon from WeaponFacts
 * and the unit's current EN, morale and ammunition. SetWeapon reaches every element through
 * BuiltChild, so OnInit must run first. The current EN and morale numbers start with no digits;
 * each SetWeapon attaches them, choosing warning digits when checking finds the unit short.
 */
#include "framework/windows/weapon_effect_window.h"

#include "framework/game_main.h"
#include "framework/widgets/id_name_text.h"
#include "framework/widgets/value_max_panel.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"

namespace QLN {
namespace {

constexpr int NormalDigits = 225;
constexpr int WarningDigits = 231;
// The boosts a description names, in the record's order; SP is never shown.
constexpr const char* BoostNames[] = {"腕力+", "魔力+", "命中+", "回避+", "防御+", "技量+"};

// "name+value " for a bonus above 0, else nothing.
std::string BonusText(const char* name, int value)
{
    // Zero and negative bonuses give an empty string, so they drop out of the description.
    return value > 0 ? name + IntToString(value) + " " : std::string();
}

void AttachDigits(GUI::CGuiLibrary& layout, CNumberNode& number, bool enough, int x, int y)
{
    // This is called on every fill, so each SetWeapon chooses the digit graphics again.
    layout.AttachNumberSprites(number, enough ? NormalDigits : WarningDigits, x, y);
}

// What a support weapon does, in Shift-JIS; empty for other kinds.
std::string DescribeWeaponEffect(const WeaponFacts& weapon)
{
    switch (weapon.kind) {
    case WeaponFacts::KindStatus: {
        std::string text = "味方の";
        // With boosts {3, 0, 0, 2, 0, 0, 0} and moraleBonus 5, the text before conversion is
        // 味方の腕力+3 回避+2 気力+5 します.
        for (size_t boost = 0; boost < std::size(BoostNames); ++boost)
            text += BonusText(BoostNames[boost], weapon.supportBoosts[boost]);
        return Sjis(text + BonusText("気力+", weapon.moraleBonus) + "します");
    }
    case WeaponFacts::KindCure:
        return Sjis("味方のHPを回復します");
    case WeaponFacts::KindRefill:
        return Sjis("味方のENと弾薬を回復します");
    // Attack kinds, the condition kind and any other kind get an empty description.
    default:
        return std::string();
    }
}

} // namespace

void CWeaponEffectWindow::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    CValueMaxPanel& ammunition = build.Add(std::make_unique<CValueMaxPanel>(), KeyAmmunition);
    // Both faces use the normal digits, so the ammunition never shows in warning digits.
    build.AddFaces(ammunition.GetValueSwitch(), 98, 13,
                   {{CValueMaxPanel::FaceNormal, NormalDigits}, {CValueMaxPanel::FaceWarning, NormalDigits}});
    build.Layout().AttachSprite(ammunition.GetSeparator(), 227, 122, 13);
    build.Layout().AttachNumberSprites(ammunition.GetMaximum(), NormalDigits, 145, 13);
    build.Number(KeyEnCost, NormalDigits, 98, 36);
    // SetWeapon fills this with digit sprites and chooses their graphic on each check.
    build.EmptyNumber(KeyCurrentEn);
    build.Number(KeyMoraleNeeded, NormalDigits, 98, 53);
    build.EmptyNumber(KeyCurrentMorale);
    build.Number(KeyHitCorrection, NormalDigits, 362, 13).SetPlusShown(true);
    build.Label(KeyDescription, 200, 39);
}

void CWeaponEffectWindow::SetWeapon(const WeaponFacts& weapon, CSceneContext& context, int currentEn,
                                    int currentMorale, int ammunitionLeft, bool checking)
{
    GUI::CGuiLibrary& layout = context.game->GetSystemLayout();
    auto& ammunition = BuiltChild<CValueMaxPanel>(*this, KeyAmmunition);
    ammunition.GetMaximum().SetValue(weapon.ammunition);
    ammunition.SetValue(ammunitionLeft);
    // Outside checking, or for a weapon that uses no ammunition, the face is forced to normal;
    // otherwise it is not set here.
    if (!checking || weapon.ammunition == 0) ammunition.GetValueSwitch().SetState(CValueMaxPanel::FaceNormal);

    BuiltChild<CNumberNode>(*this, KeyEnCost).SetValue(weapon.enCost);
    auto& en = BuiltChild<CNumberNode>(*this, KeyCurrentEn);
    en.SetValue(currentEn);
    // With enCost 10 and currentEn 8 while checking, the current EN shows in warning digits 231.
    AttachDigits(layout, en, !checking || currentEn >= weapon.enCost, 145, 36);

    BuiltChild<CNumberNode>(*this, KeyMoraleNeeded).SetValue(weapon.moraleNeeded);
    auto& morale = BuiltChild<CNumberNode>(*this, KeyCurrentMorale);
    morale.SetValue(currentMorale);
    AttachDigits(layout, morale, !checking || currentMorale >= weapon.moraleNeeded, 145, 53);

    BuiltChild<CNumberNode>(*this, KeyHitCorrection).SetValue(weapon.hitCorrection);
    auto& description = BuiltChild<CTextLabel>(*this, KeyDescription);
    description.GetFont().SetText(DescribeWeaponEffect(weapon));
    description.UpdateText();
}

} // namespace QLN
