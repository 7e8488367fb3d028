/*
 * Builds one forecast column from two-entry tables indexed by side_, then fills it through
 * independent setters: SetUnit for figure, name, morale and effects, SetWeapon for the weapon or
 * reaction text, SetRate for the hit rate. Text goes through ShowColumnText, which left-aligns it
 * on side 0 and right-aligns it on side 1.
 */
#include "battle/forecast/forecast_weapon_panel.h"

#include <memory>

#include "battle/forecast/battle_forecast_mode.h"
#include "battle/forecast/forecast_text.h"
#include "database/game_database.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"
#include "tactics/panels/label_row.h"
#include "tactics/world/world.h"

namespace QLN::Battle {
namespace {

struct Point {
    int x;
    int y;
};

// Side 0 uses these ids and side 1 the next one, so frames and plates come in pairs.
constexpr int FirstFrameGraphic = 267;
constexpr int FirstPlateGraphic = 269;
constexpr int RateDigits = 241;
constexpr int MoraleDigits = 209;
// Per side: the left column, then the right one.
constexpr Point FramePosition[2] = {{126, 0}, {13, 0}};
constexpr Point RatePosition[2] = {{239, 35}, {91, 35}};
constexpr Point PlatePosition = {0, 39};
constexpr Point FigurePosition[2] = {{240, 94}, {35, 94}};
constexpr const char* FigureSprite[2] = {"BEFORE_BOTTOM", "BEFORE_LEFT"};
constexpr Point MoralePosition[2] = {{73, 106}, {268, 106}};
constexpr Point EffectsPosition[2] = {{20, 116}, {254, 116}};
constexpr int EffectsLayout[2] = {SLG::CEffectIconBar::LayoutRight, SLG::CEffectIconBar::LayoutLeft};
constexpr int NameY = 52;
constexpr int WeaponY = 72;
constexpr int TextStartX = 20;
constexpr int TextEndX = 268;

// Only the three reaction codes have a text; any other value gives an empty string, which clears
// the label.
const char* ReactionText(int reaction)
{
    switch (reaction) {
    case CParticipantEntry::Evade: return "回避";
    case CParticipantEntry::Defend: return "防御";
    case CParticipantEntry::CannotCounter: return "反撃不能";
    default: return "";
    }
}

} // namespace

void CForecastWeaponPanel::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    // The constructor keeps side_ at 0 or 1, the only indices of these tables.
    build.Sprite(FrameKey, FirstFrameGraphic + side_, FramePosition[side_].x, FramePosition[side_].y);
    build.Number(RateKey, RateDigits, RatePosition[side_].x, RatePosition[side_].y);
    build.Sprite(PlateKey, FirstPlateGraphic + side_, PlatePosition.x, PlatePosition.y);
    build.EmptySprite(FigureKey, FigurePosition[side_].x, FigurePosition[side_].y);
    build.Label(NameKey, TextStartX, NameY);
    build.Label(WeaponKey, TextStartX, WeaponY);
    build.Number(MoraleKey, MoraleDigits, MoralePosition[side_].x, MoralePosition[side_].y);
    auto effects = std::make_unique<SLG::CEffectIconBar>(EffectsLayout[side_]);
    effects->SetPosition(EffectsPosition[side_].x, EffectsPosition[side_].y);
    build.Add(std::move(effects), EffectsKey);
}

void CForecastWeaponPanel::SetUnit(SLG::CUnit& unit, SLG::CWorld& world)
{
    unit.GetSymbols().AttachSprite(BuiltChild<CSpriteNode>(*this, FigureKey), FigureSprite[side_]);
    const CFace* face = world.GetDatabase().faces.GetFace(unit.status.faceId);
    // A missing face shows an empty name rather than the previous unit's.
    ShowColumnText(NameKey, face != nullptr ? face->name : std::string());
    BuiltChild<CNumberNode>(*this, MoraleKey).SetValue(unit.status.morale);
    BuiltChild<SLG::CEffectIconBar>(*this, EffectsKey).ShowFlags(unit.status.spiritFlags);
}

void CForecastWeaponPanel::SetWeapon(int weaponOrReaction, SLG::CWorld& world)
{
    // Negative values are reaction codes and the rest are weapon objects; an unknown weapon shows
    // empty text.
    if (weaponOrReaction < 0) return ShowColumnText(WeaponKey, Sjis(ReactionText(weaponOrReaction)));
    const CWeaponAction* weapon = world.GetWeapon(weaponOrReaction);
    ShowColumnText(WeaponKey, weapon != nullptr ? weapon->weapon.name : std::string());
}

void CForecastWeaponPanel::SetRate(int rate) { BuiltChild<CNumberNode>(*this, RateKey).SetValue(rate); }

void CForecastWeaponPanel::ShowColumnText(int key, const std::string& cp932)
{
    CTextLabel& label = BuiltChild<CTextLabel>(*this, key);
    ShowText(label, cp932);
    if (side_ == 0) return;
    int width = 0;
    int height = 0;
    label.GetFont().GetSize(width, height);
    // The width is read after ShowText rendered the new text, so the label ends at TextEndX: a
    // 60-wide name stands at x 208.
    label.SetPosition(TextEndX - width, label.GetY());
}

} // namespace QLN::Battle
