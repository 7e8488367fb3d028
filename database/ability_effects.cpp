// The ability objects: a rate table or a fixed value for GetValue, an
// activity test for CanUse, and for the six recovery abilities the HP or EN
// they give back at the start of the unit's turn.
#include "database/ability_effects.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "platform/text_codec.h"

namespace QLN {
namespace {

// Morale at or above this value passes HasHighMorale, which several gates below require.
constexpr int HighMorale = 130;
// The barrier gate needs at least 5 EN; the Sanctuary and Division gates need at least 10.
constexpr int MinEnForBarrier = 5;
constexpr int MinEnForRandomAbility = 10;
// Compared with the unit's side only in the counter roll, where any other side halves the chance.
constexpr int PlayerSide = 0;
constexpr int CounterDivisor = 160;

// Tables are indexed by ability level, so level 0 reads 0; GetValue makes any level past the last
// entry read that entry, e.g. level 6 here reads 80.
constexpr int SupportRates[] = {0, 50, 60, 70, 80};
constexpr int CounterRates[] = {0, 20, 25, 30, 35, 40, 45, 50, 55, 60};
constexpr int FundPowerRates[] = {0, 20, 25, 30, 35, 40, 45, 50, 55, 60};
constexpr int SpRates[] = {0, 30, 35, 40, 45, 50, 55, 60, 65, 70};

// Chooses which test CanUse runs; each row of AbilityRows names one gate.
enum class Gate {
    Always,
    Never,
    HighMorale,
    EnForBarrier,
    OtherSideInTurn,
    SupportAttackLeft,
    SupportDefenceLeft,
    CounterRoll,
    Sanctuary,
    Division,
    Foresight,
};

// The value GetValue answers: a rate by level, or one value at any level.
struct AbilityValue {
    // An empty span means the row has no table and GetValue answers `fixed`.
    std::span<const int> rates;
    int fixed = 0;
};

// Rates keeps a view of one of the static tables above, which outlive every effect object.
constexpr AbilityValue Rates(std::span<const int> rates) { return {rates, 0}; }
constexpr AbilityValue Fixed(int value) { return {{}, value}; }

// A draw of the game's generator taken modulo 100.
int RollPercent(CBattleView& battle)
{
    // Each call draws from the battle's generator once, so a gate that rolls changes the sequence
    // later draws see.
    return static_cast<int>(battle.DrawRandom() % 100);
}

bool HasHighMorale(const CUnitStatus& status)
{
    return status.morale >= HighMorale;
}

// c = (skill of the acting unit + 10 x level - own skill) / 160, halved
// again for a unit off the player side; the roll succeeds at or below c.
bool CounterRollSucceeds(const CBattleUnitView& unit, int level, CBattleView& battle)
{
    // With no acting unit found, the counter never fires and no draw is taken.
    const CBattleUnitView* acting = battle.FindUnit(battle.GetActingUnitId());
    if (acting == nullptr) return false;
    // Computed in 64 bits so large skills cannot overflow. Example: acting skill 200, level 4, own
    // skill 100 gives 200 + 40 - 100 = 140, and 140 / 160 truncates to 0.
    int64_t chance = int64_t{acting->GetStatus().GetSkill()} + int64_t{10} * level - unit.GetStatus().GetSkill();
    chance /= CounterDivisor;
    // A chance of 1 for a unit off the player side drops to 0 here.
    if (unit.GetSide() != PlayerSide) chance /= 2;
    // A chance of 0 still succeeds on a roll of exactly 0; a negative chance never does.
    return RollPercent(battle) <= chance;
}

class CAbilityEffect : public CEffect {
public:
    CAbilityEffect(AbilityValue value, Gate gate) : m_value(value), m_gate(gate) {}

    // Levels past the table read its last rate: levels come from data and saves.
    int GetValue(int level) const override
    {
        // A fixed value is answered at every level, negative ones included.
        if (m_value.rates.empty()) return m_value.fixed;
        if (level < 0) return 0;
        // Example: SupportRates at level 7 reads index min(7, 4) = 4, which is 80.
        return m_value.rates[std::min<std::size_t>(static_cast<std::size_t>(level), m_value.rates.size() - 1)];
    }

    // The trailing bool is not used by any gate.
    bool CanUse(const CBattleUnitView& unit, int level, CBattleView& battle, bool) const override
    {
        const CUnitStatus& status = unit.GetStatus();
        switch (m_gate) {
        case Gate::Always: return true;
        case Gate::Never: return false;
        case Gate::HighMorale: return HasHighMorale(status);
        case Gate::EnForBarrier: return status.GetEn() >= MinEnForBarrier;
        case Gate::OtherSideInTurn: return battle.GetSideInTurn() != unit.GetSide();
        case Gate::SupportAttackLeft: return status.supportAttacks > 0;
        case Gate::SupportDefenceLeft: return status.supportDefences > 0;
        case Gate::CounterRoll: return CounterRollSucceeds(unit, level, battle);
        // The morale and EN tests come first and `&&` stops at the first failure, so the generator
        // is drawn only once they pass.
        case Gate::Sanctuary:
            return HasHighMorale(status) && status.GetEn() >= MinEnForRandomAbility && RollPercent(battle) < 50;
        case Gate::Division:
            return HasHighMorale(status) && status.GetEn() >= MinEnForRandomAbility && RollPercent(battle) < 25;
        case Gate::Foresight: return HasHighMorale(status) && RollPercent(battle) < 34;
        }
        // Reached only for a Gate value outside the enumerators.
        return false;
    }

private:
    AbilityValue m_value;
    Gate m_gate;
};

enum class Resource { Hp, En };

// Gives back base x tenths / 10 of HP or EN, never more than was lost.
class CRecoveryAbility : public CAbilityEffect {
public:
    // As a recovery, GetValue always answers 0 and CanUse always passes; only Apply does work.
    CRecoveryAbility(Resource resource, int tenths) : CAbilityEffect(Fixed(0), Gate::Always), m_resource(resource), m_tenths(tenths) {}

    void Apply(CUnitStatus& target, int) const override
    {
        const bool hp = m_resource == Resource::Hp;
        // `base` is the unit's battle HP or EN, and `lost` is how much of it has been consumed so
        // far.
        const int base = hp ? target.battle.hp : target.battle.en;
        int& lost = hp ? target.consumption.hp : target.consumption.en;
        // The reduction is negative. Example: base 500 with 2 tenths gives -100, so 150 lost
        // becomes 50, while 60 lost would become -40 and the clamp raises it to 0.
        const int64_t reduction = int64_t{base} * -m_tenths / 10;
        // The upper bound is max(base, 0), so a negative base still clamps into 0..0.
        lost = std::clamp(SaturatedSum(lost, reduction), 0, std::max(base, 0));
    }

private:
    Resource m_resource;
    int m_tenths;
};

struct AbilityRow {
    int id;
    AbilityValue value;
    Gate gate;
};

// Each id appears once. SPIRITBLADE and the six recovery ids have no row here; the recoveries come
// from RecoveryRows instead.
constexpr AbilityRow AbilityRows[] = {
    {Ability::SPECTER, Fixed(0), Gate::Always},
    {Ability::MAGICIAN, Fixed(0), Gate::Always},
    {Ability::VAMPIRE, Fixed(0), Gate::Always},
    {Ability::FUNDPOWER, Rates(FundPowerRates), Gate::Always},
    {Ability::COUNTER, Rates(CounterRates), Gate::CounterRoll},
    {Ability::BACKUPATTACK, Rates(SupportRates), Gate::SupportAttackLeft},
    {Ability::BACKUPDEFENCE, Rates(SupportRates), Gate::SupportDefenceLeft},
    {Ability::LINKAGEATTACK, Fixed(75), Gate::Always},
    {Ability::ATTACKER, Fixed(80), Gate::HighMorale},
    {Ability::REVENGE, Fixed(40), Gate::OtherSideInTurn},
    {Ability::GUARD, Fixed(85), Gate::HighMorale},
    {Ability::BREAKLINE, Fixed(85), Gate::HighMorale},
    {Ability::HITAWAY, Fixed(70), Gate::Always},
    {Ability::MAGICSAVE, Fixed(80), Gate::Always},
    {Ability::BATTLESPIRIT, Fixed(50), Gate::Always},
    {Ability::FIGHTUP, Fixed(60), Gate::Always},
    {Ability::MENTAL_AVOID, Fixed(60), Gate::Always},
    {Ability::MENTAL_DAMAGE, Fixed(60), Gate::Always},
    {Ability::SPUP, Rates(SpRates), Gate::Always},
    {Ability::SPRECOVER, Fixed(100), Gate::Always},
    {Ability::CONCENT, Fixed(80), Gate::Always},
    {Ability::LUCKY, Fixed(0), Gate::Always},
    {Ability::MAGICBARRIER_A, Fixed(0), Gate::EnForBarrier},
    {Ability::MAGICBARRIER_B, Fixed(0), Gate::EnForBarrier},
    {Ability::MAGICBARRIER_C, Fixed(0), Gate::EnForBarrier},
    {Ability::MAGICRELEASE, Fixed(0), Gate::EnForBarrier},
    {Ability::SANCTUARY, Fixed(0), Gate::Sanctuary},
    {Ability::ARROWBLESS, Fixed(0), Gate::Always},
    {Ability::BATTLEFOLLOW, Fixed(0), Gate::Never},
    {Ability::SEVENSHIELD, Fixed(0), Gate::Never},
    {Ability::SUPERPOWER, Fixed(0), Gate::HighMorale},
    {Ability::DEMON, Fixed(0), Gate::Never},
    {Ability::UNDYING, Fixed(0), Gate::Always},
    {Ability::DEATH, Fixed(0), Gate::HighMorale},
    {Ability::ORIGIN, Fixed(0), Gate::Never},
    {Ability::CRIMSON, Fixed(0), Gate::EnForBarrier},
    {Ability::SYNC, Fixed(0), Gate::Always},
    {Ability::DIVISION, Fixed(0), Gate::Division},
    {Ability::TRUECUT, Fixed(0), Gate::Never},
    {Ability::SCAEPGOAT, Fixed(0), Gate::Never},
    {Ability::FORESIGHT, Fixed(0), Gate::Foresight},
    {Ability::FLY, Fixed(0), Gate::HighMorale},
    {Ability::FLOAT, Fixed(0), Gate::Always},
};

struct RecoveryRow {
    int id;
    Resource resource;
    int tenths;
};

// EN_RECOVER_M and EN_RECOVER_L both give back 30 %, as the game has it.
constexpr RecoveryRow RecoveryRows[] = {
    {Ability::HP_RECOVER_S, Resource::Hp, 1}, {Ability::HP_RECOVER_M, Resource::Hp, 2},
    {Ability::HP_RECOVER_L, Resource::Hp, 3}, {Ability::EN_RECOVER_S, Resource::En, 1},
    {Ability::EN_RECOVER_M, Resource::En, 3}, {Ability::EN_RECOVER_L, Resource::En, 3},
};

std::map<int, std::string> MakeAbilityNames()
{
    // A name's position is its ability id; the nullptr sits at 42, SPIRITBLADE's id, so that id
    // gets no name.
    const char* const names[] = {
        "妖怪", "魔術師", "吸血鬼", "底力", "カウンター", "援護攻撃", "援護防御", "連携攻撃", "アタッカー",
        "リベンジ", "ガード", "見切り", "一撃離脱", "魔力節約", "闘争心", "戦意高揚", "リズム感", "対抗心",
        "SPアップ", "SP回復", "集中力", "強運", "対魔力障壁Ａ", "対魔力障壁Ｂ", "対魔力障壁Ｃ", "魔力放出",
        "守護の聖域", "矢よけの加護", "戦闘続行", "七重の盾", "怪力", "狂乱", "不死身の肉体", "破滅の眼",
        "古の血", "緋色の血潮", "感応", "並列思考", "真・切り払い", "身代わり", "予知", "飛行", nullptr,
        "浮揚", "HP回復(小)", "HP回復(中)", "HP回復(大)", "EN回復(小)", "EN回復(中)", "EN回復(大)",
    };
    // The empty slot's text is keyed at -1 and converted like every other name.
    std::map<int, std::string> table{{-1, Sjis("--------")}};
    int id = 0;
    for (const char* name : names) {
        if (name != nullptr) table.emplace(id, Sjis(name));
        // The id advances past the nullptr as well, so FLOAT and the recoveries keep ids 43..49.
        ++id;
    }
    return table;
}

} // namespace

// Built once during static initialisation, before any code that reads it runs.
const std::map<int, std::string> AbilityNameTable = MakeAbilityNames();

std::map<int, std::shared_ptr<const CEffect>> MakeAbilityEffects()
{
    std::map<int, std::shared_ptr<const CEffect>> effects;
    // Assignment through operator[] means a repeated id would replace the earlier object; the rows
    // as given never repeat an id.
    for (const AbilityRow& row : AbilityRows) effects[row.id] = std::make_shared<CAbilityEffect>(row.value, row.gate);
    // The recovery ids 44..49 do not occur in AbilityRows, so these calls add six new entries and
    // replace none.
    for (const RecoveryRow& row : RecoveryRows)
        effects[row.id] = std::make_shared<CRecoveryAbility>(row.resource, row.tenths);
    return effects;
}

} // namespace QLN
