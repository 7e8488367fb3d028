/*
 * Settles one exchange and fills the result window. OnInit picks the rewarded record: the attacker
 * when a player unit attacked, otherwise the defender. It settles defeats, counts kills, and sums
 * experience, money and points from each opponent into the members. It then applies the spirit and
 * talent boosts, grants the totals to the unit, pays money and points into the world variables and
 * shows everything. Update acts only in StateClosing: it waits for the LVUP sound to stop, then
 * locks input, resumes any paused music and returns.
 */
#include "battle/experience/experience_mode.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "database/ability_effects.h"
#include "database/fund_stats.h"
#include "database/game_database.h"
#include "database/item_registry.h"
#include "framework/draw/number_node.h"
#include "framework/draw/sprite_node.h"
#include "framework/draw/text_label.h"
#include "framework/input_node.h"
#include "framework/log.h"
#include "framework/scene_manager.h"
#include "framework/sound/bgm_manager.h"
#include "framework/sound/se_manager.h"
#include "framework/widgets/state_switch.h"
#include "tactics/world/battle_exchange.h"
#include "tactics/world/world.h"

namespace QLN::Battle {
namespace {

using Role = CBattleExchange::Role;

// The spirit-command effects that boost the rewards.
constexpr int SpiritDoubleMoney = 14;       // 幸
constexpr int SpiritDoubleExperience = 15;  // 努
// A heal is worth the healed amount over 20: damage -300 gives 15 before the level percentage.
constexpr int HealRewardDivisor = 20;
// A supply is worth a flat 200 before the level percentage.
constexpr int SupplyReward = 200;
// An opponent that survives is worth a tenth of its experience.
constexpr int SurvivorRewardDivisor = 10;
constexpr const char* PlayerLevelUpSound = "LV_UP";
// The window closes only once this one has finished.
constexpr const char* OtherLevelUpSound = "LVUP";

SLG::CUnit* UnitOf(const CBattleRecord& record) { return record.unit.get(); }

void SetLabelText(CTextLabel* label, const std::string& text)
{
    if (label == nullptr) return;
    label->GetFont().SetText(text);
    label->UpdateText();
}

} // namespace

// Index 10 is the even column at 100%. Each step left is one more level the opponent has, up to
// +10 at 400%. Each step right is one level fewer, down to 2% at index 17.
const int LevelDiffPercent[LevelDiffColumnCount] = {400, 370, 340, 310, 280, 250, 220, 190, 160,
                                                    130, 100, 70,  50,  35,  20,  10,  5,   2};

int GetLevelDiffIndex(int ownLevel, int opponentLevel)
{
    // The difference is taken in 64 bits before clamping. For own level 12 against 15, the index
    // is 10 - 3 = 7, which is 190%.
    const int64_t difference = int64_t{opponentLevel} - ownLevel;
    constexpr int64_t EvenColumn = 10;
    return static_cast<int>(std::clamp<int64_t>(EvenColumn - difference, 0, LevelDiffColumnCount - 1));
}

void CExperienceMode::OnInit(CSceneContext& context)
{
    SLG::CWorld& world = dynamic_cast<SLG::CWorld&>(context);
    SetState(StateShowing);
    SetVisible(true);
    // Input is unlocked while the window shows; Update locks it again when it closes.
    if (context.input != nullptr) context.input->SetLocked(false);
    // Totals restart at zero, so each opening rewards only the current exchange.
    experience_ = money_ = points_ = 0;
    obtainedItems_.clear();
    pausedMusic_ = false;
    const CBattleRecord* rewarded = nullptr;
    // An exchange with no attacker unit rewards no one, and the window closes at once.
    if (world.exchange && UnitOf(world.exchange->records[Role::Attacker]) != nullptr) {
        rewarded = UnitOf(world.exchange->records[Role::Attacker])->side == SLG::SidePlayer ? SettlePlayerAttack(world)
                                                                                             : SettleOtherAttack(world);
    }
    if (rewarded == nullptr) {
        Close();
        return;
    }
    SLG::CUnit& unit = *UnitOf(*rewarded);
    // Boosts act on the summed totals, so a doubling covers the share of every opponent.
    ApplyRewardBoosts(unit.status);
    if (GrantRewards(unit, world)) {
        if (context.music != nullptr) {
            context.music->Pause();
            pausedMusic_ = true;
        }
        // levelUpSound_ was set by whichever Settle method ran: LV_UP after a player attack, LVUP
        // otherwise.
        if (context.soundEffects != nullptr) context.soundEffects->Play(levelUpSound_);
    }
    // ShowGains runs whether or not the level rose, so money and points are always paid into the
    // world.
    ShowGains(world);
    ShowItemNames();
}

const CBattleRecord* CExperienceMode::SettlePlayerAttack(SLG::CWorld& world)
{
    const CBattleExchange& exchange = *world.exchange;
    const CBattleRecord& attacker = exchange.records[Role::Attacker];
    // A defeated attacker is settled, and nothing is shown or rewarded.
    if (HandleDefeated(attacker, world)) return nullptr;
    ShowUnit(*UnitOf(attacker), world);
    // The opponent is the support defender when one stepped in, otherwise the defender.
    const CBattleRecord& victim =
        exchange.SupportDefenceTookPlace() ? exchange.records[Role::SupportDefender] : exchange.records[Role::Defender];
    // A defender the support attack destroyed is the supporter's kill and
    // leaves no items, even when the attack struck it first.
    const bool supportKilledVictim = !exchange.SupportDefenceTookPlace() && exchange.SupportAttackTookPlace() &&
                                     exchange.records[Role::SupportAttacker].action.destroyed;
    // Only a victim this attack defeated adds a kill and drops its items into the campaign.
    if (!supportKilledVictim && HandleDefeated(victim, world)) {
        ++UnitOf(attacker)->status.kills;
        CollectItems(victim, world);
    }
    // The reward is added whether or not the victim fell; the attacker's own destroyed flag
    // chooses the full share or the tenth.
    AddOpponentReward(attacker, victim);
    if (exchange.SupportAttackTookPlace()) {
        const CBattleRecord& supporter = exchange.records[Role::SupportAttacker];
        const CBattleRecord& defender = exchange.records[Role::Defender];
        // The supporter is credited with the defender's defeat. Its share goes into the same
        // totals, which the attacker receives.
        if (HandleDefeated(defender, world) && UnitOf(supporter) != nullptr) ++UnitOf(supporter)->status.kills;
        AddOpponentReward(supporter, defender);
    }
    levelUpSound_ = PlayerLevelUpSound;
    // The pointer refers into world.exchange's records, so it is valid only while that exchange
    // lives.
    return &attacker;
}

const CBattleRecord* CExperienceMode::SettleOtherAttack(SLG::CWorld& world)
{
    const CBattleExchange& exchange = *world.exchange;
    const CBattleRecord& defender = exchange.records[Role::Defender];
    // A missing or defeated defender ends the settling with nothing to show.
    if (UnitOf(defender) == nullptr || HandleDefeated(defender, world)) return nullptr;
    ShowUnit(*UnitOf(defender), world);
    // The support defender is only settled; it earns nothing here.
    if (exchange.SupportDefenceTookPlace()) HandleDefeated(exchange.records[Role::SupportDefender], world);
    // Experience and items come only from a counter. Without one, the defender is shown with zero
    // gains.
    if (exchange.CounterTookPlace()) {
        const CBattleRecord& attacker = exchange.records[Role::Attacker];
        if (HandleDefeated(attacker, world)) {
            CollectItems(attacker, world);
            ++UnitOf(defender)->status.kills;
        }
        AddOpponentReward(defender, attacker);
    }
    levelUpSound_ = OtherLevelUpSound;
    return &defender;
}

void CExperienceMode::Close()
{
    SetState(StateClosing);
    SetVisible(false);
}

bool CExperienceMode::HandleDefeated(const CBattleRecord& record, SLG::CWorld& world)
{
    SLG::CUnit* unit = UnitOf(record);
    if (unit == nullptr) return false;
    // Both defeated states are folded into UnitDefeated, so a withdrawn defeat is settled as a
    // plain one.
    if (unit->position.state != SLG::UnitDefeated && unit->position.state != SLG::UnitDefeatedWithdrawn) return false;
    unit->position.state = SLG::UnitDefeated;
    // Only player units leave their side list and join the fallen set.
    if (unit->side == SLG::SidePlayer) {
        world.RemoveFromSide(unit->id, SLG::SidePlayer);
        world.GetFallenSet().insert(unit->id);
    }
    return true;
}

void CExperienceMode::AddOpponentReward(const CBattleRecord& rewarded, const CBattleRecord& opponent)
{
    const SLG::CUnit* unit = UnitOf(rewarded);
    const SLG::CUnit* other = UnitOf(opponent);
    if (unit == nullptr || other == nullptr) return;
    // A record without a weapon counts as FIGHT.
    const int kind = rewarded.action.weapon ? rewarded.action.weapon->weapon.kind : WeaponKind::FIGHT;
    int64_t base = 0;
    if (kind == WeaponKind::CURE) {
        base = -int64_t{rewarded.action.damage} / HealRewardDivisor;
    } else if (kind == WeaponKind::REFILL) {
        base = SupplyReward;
    } else if (rewarded.action.destroyed) {
        base = other->status.experience;
        money_ = SaturatedSum(money_, other->status.penalty);
        points_ = SaturatedSum(points_, other->status.fp);
    } else {
        base = other->status.experience / SurvivorRewardDivisor;
    }
    // For example, base 500 against an opponent 2 levels higher gives index 8, 160%, so 800
    // experience. The product is taken in 64 bits before the saturating add.
    const int percent = LevelDiffPercent[GetLevelDiffIndex(unit->status.level, other->status.level)];
    experience_ = SaturatedSum(experience_, base * percent / 100);
}

void CExperienceMode::CollectItems(const CBattleRecord& defeated, SLG::CWorld& world)
{
    const SLG::CUnit* unit = UnitOf(defeated);
    if (unit == nullptr) return;
    for (const CIdValue& item : unit->status.items) {
        obtainedItems_.push_back(item.id);
        // Each item entry the defeated unit carries is listed and counted once in the campaign.
        world.GetDatabase().campaign.IncrementItem(item.id);
    }
}

void CExperienceMode::ApplyRewardBoosts(CUnitStatus& status)
{
    // Each spirit flag is cleared when used, so its doubling applies to one exchange only.
    bool& doubleExperience = status.spiritFlags.flags[SpiritDoubleExperience];
    if (doubleExperience) {
        experience_ = SaturatedSum(experience_, experience_);
        doubleExperience = false;
    }
    bool& doubleMoney = status.spiritFlags.flags[SpiritDoubleMoney];
    if (doubleMoney) {
        money_ = SaturatedSum(money_, money_);
        doubleMoney = false;
    } else if (status.GetTalentLevel(Ability::LUCKY) >= 0) {
        money_ = static_cast<int>(std::clamp<int64_t>(int64_t{money_} * 6 / 5, INT32_MIN, INT32_MAX));
    }
}

bool CExperienceMode::GrantRewards(SLG::CUnit& unit, SLG::CWorld& world)
{
    CUnitStatus& status = unit.status;
    // The old level is kept for SetupUnit, which rebuilds growth from it.
    const int oldLevel = status.level;
    // Only whether the result is above 0 is used; that marks a level rise.
    const int gained = status.GainExperience(experience_);
    CCharaProgress* progress = world.GetDatabase().campaign.GetProgress(status.characterId, false);
    if (progress != nullptr) {
        // The unit's new status is copied into the character's campaign progress.
        progress->TakeFromUnit(status);
    } else {
        LogLine("experience: no progress record for character " + std::to_string(status.characterId) +
                "; the rewards stay with the unit");
    }
    if (gained > 0) {
        // Growth needs no trained values from the record above level 0.
        const CCharaProgress noRecord;
        // A default-built CCharaProgress is passed when the character has no record.
        world.GetDatabase().charas.SetupUnit(status, status.characterId, progress != nullptr ? *progress : noRecord,
                                             oldLevel);
    }
    ShowLevel(status.level, gained > 0);
    return gained > 0;
}

void CExperienceMode::ShowLevel(int level, bool raised)
{
    // Child casts with dynamic_cast, so a missing or differently typed child is skipped. Every
    // Show method works without its window part.
    if (auto* number = Child<CNumberSwitch>(LevelKey)) {
        number->SetState(raised ? LevelRaised : LevelNormal);
        number->SetValue(level);
    }
    if (CNode* mark = FindChild(LevelUpMarkKey)) mark->SetVisible(raised);
}

void CExperienceMode::ShowUnit(SLG::CUnit& unit, SLG::CWorld& world)
{
    const CFace* face = world.GetDatabase().faces.GetFace(unit.status.faceId);
    // A face without a record shows an empty name.
    SetLabelText(Child<CTextLabel>(NameKey), face != nullptr ? face->name : std::string());
    if (auto* figure = Child<CSpriteNode>(FigureKey)) unit.GetSymbols().AttachSprite(*figure, "BEFORE_LEFT");
}

void CExperienceMode::ShowGains(SLG::CWorld& world)
{
    // Money and points are added in place to the world variables, saturating.
    int& money = world.GetVariable(SLG::VarMoney);
    money = SaturatedSum(money, money_);
    int& points = world.GetVariable(SLG::VarPoints);
    points = SaturatedSum(points, points_);
    // The window's second and third numbers show money and points.
    const std::pair<int, int> gains[] = {{ExperienceKey, experience_}, {SecondGainKey, money_}, {ThirdGainKey, points_}};
    for (const auto& [key, value] : gains) {
        if (auto* number = Child<CNumberNode>(key)) number->SetValue(value);
    }
}

void CExperienceMode::ShowItemNames()
{
    const int lineKeys[] = {FirstLineKey, SecondLineKey};
    for (std::size_t line = 0; line < std::size(lineKeys); ++line) {
        auto* label = Child<CTextLabel>(lineKeys[line]);
        if (label == nullptr) continue;
        // At most two item names are shown. Lines past the obtained count are hidden, and any
        // items beyond two are taken but not listed.
        label->SetVisible(line < obtainedItems_.size());
        if (line >= obtainedItems_.size()) continue;
        const auto name = ItemNameTable.find(obtainedItems_[line]);
        // An id missing from ItemNameTable shows an empty line.
        SetLabelText(label, name != ItemNameTable.end() ? name->second : std::string());
    }
}

void CExperienceMode::Update(CSceneContext& context)
{
    if (GetState() != StateClosing) return;
    // Only LVUP is waited for; LV_UP is not checked here.
    if (context.soundEffects != nullptr && context.soundEffects->IsPlaying(OtherLevelUpSound)) return;
    if (context.input != nullptr) context.input->SetLocked(true);
    if (pausedMusic_ && context.music != nullptr) context.music->Resume();
    // The flag is cleared so that a later close does not resume the music again.
    pausedMusic_ = false;
    GetManager()->Return();
}

} // namespace QLN::Battle
