// The spirit commands. Most of them only raise one of the seventeen effect
// flags; the rest heal, restore SP, move morale or lift movement limits.
// Commands of identical behaviour share one object.
#include "database/spirit_registry.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "database/ability_effects.h"
#include "platform/text_codec.h"

namespace QLN {
namespace {

// Morale the morale commands move: up for POWER, ENCOURAGE and MIRACLE, down for WEAK.
constexpr int MoraleStep = 10;
constexpr int HopeSpRestored = 50;
constexpr int MiracleMoveStep = 3;
constexpr int JumpStep = 1;
constexpr int StateDefeated = 5;
constexpr int StateWithdrawn = 7;

bool HasSp(const CUnitStatus& status, int cost) { return status.GetSp() >= cost; }
// Hurt means the current HP differs from the battle HP, in either direction.
bool IsHurt(const CUnitStatus& status) { return status.GetHp() != status.battle.hp; }

// Lifts a limit of move or jump: the reduction falls by the step, and a
// current value (base - reduction) below zero takes the reduction to base.
void LowerReduction(int& reduction, int base, int step)
{
    // The reduction may go below zero, which lifts the current value above base: reduction 2, step
    // 3, base 5 gives -1 and a current value of 6.
    reduction = SaturatedSum(reduction, -int64_t{step});
    // Reduction 2, step 1, base 0 gives 1 and a current value of -1, so the reduction becomes 0
    // and the current value 0; the 64-bit subtraction cannot overflow.
    if (int64_t{base} - reduction < 0) reduction = base;
}

// HP damage less 30 % of base HP, truncated toward zero.
void HealThirtyPercent(CUnitStatus& target)
{
    const int base = target.battle.hp;
    // Base 1000 with 500 damage: 1000 x -3 / 10 = -300, leaving 200. With 100 damage the sum is
    // -200 and clamps to 0. The bound max(base, 0) keeps damage within base, and 64-bit keeps base
    // x 3 from overflowing.
    target.consumption.hp = std::clamp(SaturatedSum(target.consumption.hp, int64_t{base} * -3 / 10), 0, std::max(base, 0));
}

// Every command asks the user for its SP; the default Apply does nothing.
class CSpSpirit : public CEffect {
public:
    // The last argument is ignored: the SP test is made on whichever unit is passed.
    bool CanUse(const CBattleUnitView& unit, int cost, CBattleView&, bool) const override
    {
        return HasSp(unit.GetStatus(), cost);
    }
};

// Raises its flag; refused while the flag is already set.
class CFlagSpirit : public CEffect {
public:
    explicit CFlagSpirit(int flag) : m_flag(flag) {}
    bool CanUse(const CBattleUnitView& unit, int cost, CBattleView&, bool) const override
    {
        const CUnitStatus& status = unit.GetStatus();
        // Commands that share a flag block each other: once HIT raises flag 6 on a unit, SYNC is
        // refused on that unit too.
        return !status.spiritFlags.flags[m_flag] && HasSp(status, cost);
    }
    void Apply(CUnitStatus& target, int) const override { target.spiritFlags.flags[m_flag] = true; }

private:
    int m_flag;
};

// JUMP raises flag 8, which no FlagCommands entry uses, and also lowers the jump reduction by one.
// It keeps CFlagSpirit's test, so it is refused once flag 8 is set, whether by JUMP or by MIRACLE.
class CJumpSpirit : public CFlagSpirit {
public:
    static constexpr int Flag = 8;
    CJumpSpirit() : CFlagSpirit(Flag) {}
    void Apply(CUnitStatus& target, int arg) const override
    {
        LowerReduction(target.consumption.jump, target.battle.jump, JumpStep);
        CFlagSpirit::Apply(target, arg);
    }
};

class CGutsSpirit : public CEffect {
public:
    bool CanUse(const CBattleUnitView& unit, int cost, CBattleView&, bool) const override
    {
        return IsHurt(unit.GetStatus()) && HasSp(unit.GetStatus(), cost);
    }
    void Apply(CUnitStatus& target, int) const override { HealThirtyPercent(target); }
};

// The same heal on an ally: the user needs only the SP, the target the wound.
class CTrustSpirit : public CGutsSpirit {
public:
    bool CanUse(const CBattleUnitView& unit, int cost, CBattleView&, bool user) const override
    {
        return user ? HasSp(unit.GetStatus(), cost) : IsHurt(unit.GetStatus());
    }
};

// Inherits CGutsSpirit's test, so wound and SP are both needed on the same unit whatever the last
// argument; it clears the damage fully instead of 30 %.
class CFullHealSpirit : public CGutsSpirit {
public:
    void Apply(CUnitStatus& target, int) const override { target.consumption.hp = 0; }
};

class CHopeSpirit : public CSpSpirit {
public:
    void Apply(CUnitStatus& target, int) const override
    {
        // boost.sp falls by 50 and stays within 0..fund.sp: 80 becomes 30, 20 becomes 0, and a
        // negative fund gives 0.
        target.boost.sp = std::clamp(SaturatedSum(target.boost.sp, -HopeSpRestored), 0, std::max(target.fund.sp, 0));
    }
};

class CMoraleSpirit : public CSpSpirit {
public:
    explicit CMoraleSpirit(int delta) : m_delta(delta) {}
    void Apply(CUnitStatus& target, int) const override { target.AddMorale(m_delta); }

private:
    int m_delta;
};

// Lowers an enemy's morale; a defeated or withdrawn unit is no target.
class CWeakSpirit : public CMoraleSpirit {
public:
    CWeakSpirit() : CMoraleSpirit(-MoraleStep) {}
    bool CanUse(const CBattleUnitView& unit, int cost, CBattleView&, bool user) const override
    {
        if (user) return HasSp(unit.GetStatus(), cost);
        // On the enemy side no SP is needed, only a state other than the two named.
        return unit.GetState() != StateDefeated && unit.GetState() != StateWithdrawn;
    }
};

class CMiracleSpirit : public CSpSpirit {
public:
    void Apply(CUnitStatus& target, int) const override
    {
        LowerReduction(target.consumption.move, target.battle.move, MiracleMoveStep);
        LowerReduction(target.consumption.jump, target.battle.jump, JumpStep);
        target.AddMorale(MoraleStep);
        // Each of these seven flags is also raised by a single-flag command or by JUMP. They are
        // set whether or not they already were, because only the SP test gates this command.
        for (int flag : {7, 2, 15, 0, 14, 6, 8}) target.spiritFlags.flags[flag] = true;
    }
};

class CPraySpirit : public CSpSpirit {
public:
    // Every status counter is set to 0, so no condition counts as running afterwards.
    void Apply(CUnitStatus& target, int) const override { target.statusCounters.counters.fill(0); }
};

// The commands that only raise a flag, and the flag each raises.
struct FlagCommand {
    int spiritId;
    int flag;
};
// Twenty entries over sixteen flags. HIT and SYNC, AWAKE and AGAIN, FORTUNE and BLESS, and EFFORT
// and CHEER each share one flag.
constexpr FlagCommand FlagCommands[] = {
    {Spirit::FIREBALL, 0}, {Spirit::SPIRIT, 1},  {Spirit::AVOID, 2},    {Spirit::TOUGH, 3},   {Spirit::DEFENCE, 4},
    {Spirit::CONCENT, 5},  {Spirit::HIT, 6},     {Spirit::SYNC, 6},     {Spirit::ACC, 7},     {Spirit::AWAKE, 9},
    {Spirit::AGAIN, 9},    {Spirit::SNIPE, 11},  {Spirit::DIRECT, 12},  {Spirit::CHARGE, 13}, {Spirit::EASYON, 10},
    {Spirit::FORTUNE, 14}, {Spirit::BLESS, 14},  {Spirit::EFFORT, 15},  {Spirit::CHEER, 15},  {Spirit::FAITH, 16},
};

// The 33 names follow the Spirit enum order, so a name's array position is its id. Key -1 holds
// the empty slot's text, and every text passes through Sjis.
std::map<int, std::string> MakeSpiritNames()
{
    const char* const names[] = {
        "熱血", "魂", "ひらめき", "不屈", "鉄壁", "集中", "必中", "感応", "加速", "跳躍", "覚醒",
        "再動", "根性", "ド根性", "信頼", "友情", "補給", "期待", "気合", "激励", "狙撃", "直撃",
        "突撃", "偵察", "脱力", "てかげん", "奇跡", "幸運", "祝福", "努力", "応援", "信念", "祈り",
    };
    std::map<int, std::string> table{{-1, Sjis("--------")}};
    int id = 0;
    for (const char* name : names) table.emplace(id++, Sjis(name));
    return table;
}

} // namespace

const std::map<int, std::string> SpiritNameTable = MakeSpiritNames();

void CSpiritRegistry::Build()
{
    Clear();
    std::map<int, std::shared_ptr<const CEffect>> byFlag;
    for (const FlagCommand& command : FlagCommands) {
        // operator[] yields an empty pointer the first time a flag is seen; later commands with
        // that flag reuse the object made then.
        auto& shared = byFlag[command.flag];
        if (!shared) shared = std::make_shared<CFlagSpirit>(command.flag);
        Add(command.spiritId, shared);
    }
    Add(Spirit::JUMP, std::make_shared<CJumpSpirit>());
    Add(Spirit::GUTS, std::make_shared<CGutsSpirit>());
    Add(Spirit::TRUST, std::make_shared<CTrustSpirit>());
    const auto fullHeal = std::make_shared<CFullHealSpirit>();
    Add(Spirit::VERYGUTS, fullHeal);
    Add(Spirit::FRIEND, fullHeal);
    // SUPPLY and SPY only test and cost SP; the default Apply leaves the target as it is.
    const auto spOnly = std::make_shared<CSpSpirit>();
    Add(Spirit::SUPPLY, spOnly);
    Add(Spirit::SPY, spOnly);
    Add(Spirit::HOPE, std::make_shared<CHopeSpirit>());
    const auto morale = std::make_shared<CMoraleSpirit>(MoraleStep);
    Add(Spirit::POWER, morale);
    Add(Spirit::ENCOURAGE, morale);
    Add(Spirit::WEAK, std::make_shared<CWeakSpirit>());
    Add(Spirit::MIRACLE, std::make_shared<CMiracleSpirit>());
    Add(Spirit::PRAY, std::make_shared<CPraySpirit>());
}

int CSpiritRegistry::GetTargetKind(int spiritId)
{
    switch (spiritId) {
    // These ten ids act on an ally: the shared heals, the SP and morale commands, PRAY, and the
    // flag commands SYNC, AGAIN, BLESS and CHEER.
    case Spirit::SYNC: case Spirit::AGAIN: case Spirit::TRUST: case Spirit::FRIEND: case Spirit::SUPPLY:
    case Spirit::HOPE: case Spirit::ENCOURAGE: case Spirit::BLESS: case Spirit::CHEER: case Spirit::PRAY:
        return Ally;
    case Spirit::SPY: case Spirit::WEAK:
        return Enemy;
    default:
        return Self;
    }
}

int ChargedSpiritCost(const CUnitStatus& user, int slotCost)
{
    // Any level of 0 or above counts as holding CONCENT. Cost 25 gives 100 / 5 = 20, and cost 23
    // gives 92 / 5 = 18, truncated; 64-bit keeps the product from overflowing.
    if (user.GetTalentLevel(Ability::CONCENT) < 0) return slotCost;
    return static_cast<int>(int64_t{slotCost} * 4 / 5);
}

} // namespace QLN
