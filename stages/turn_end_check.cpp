// The end-of-turn rules. They read the world only through the condition
// hooks; the neutral side is never tested.
#include "stages/turn_end_check.h"

#include "tactics/stage/stage_log.h"

namespace QLN::SLG {
namespace {

bool IsBonusOpen(CWorld& world)
{
    return GetVariable(VarBonusState, world) >= 0;
}

int TakeBonus(CWorld& world)
{
    SetVariable(-1, VarBonusState, world);
    return VerdictBonus;
}

// The standard rule and, with `anyAllyDown`, H_04's.
int DecideByTurnLimit(const TurnEndDescription& description, bool anyAllyDown, CWorld& world)
{
    const bool lost = anyAllyDown ? IsSideDown(SidePlayer, world) : IsSideWipedOut(SidePlayer, world);
    if (lost) return VerdictDefeat;
    if (!IsSideWipedOut(SideEnemy, world)) return VerdictGoOn;
    if (IsBonusOpen(world) && GetVariable(VarTurn, world) <= description.turnLimit) return TakeBonus(world);
    return VerdictVictory;
}

int DecideByBoss(const TurnEndDescription& description, CWorld& world)
{
    if (IsSideDown(SidePlayer, world)) return VerdictDefeat;
    if (!IsUnitDown(description.bossName, world)) return VerdictGoOn;
    if (IsBonusOpen(world) && IsSideWipedOut(SideEnemy, world)) return TakeBonus(world);
    return VerdictVictory;
}

// The bonus is settled at the first check that sees the boss down: taken
// when the enemy side falls with it, else forfeited, and a later wipe-out
// is a plain victory.
int DecideByBossLast(const TurnEndDescription& description, CWorld& world)
{
    if (IsSideDown(SidePlayer, world)) return VerdictDefeat;
    if (IsBonusOpen(world) && IsUnitDown(description.bossName, world)) {
        SetVariable(-1, VarBonusState, world);
        return IsSideWipedOut(SideEnemy, world) ? TakeBonus(world) : VerdictGoOn;
    }
    return IsSideWipedOut(SideEnemy, world) ? VerdictVictory : VerdictGoOn;
}

} // namespace

int DecideVerdict(const TurnEndDescription& description, CWorld& world)
{
    switch (description.rule) {
    case TurnEndRule::Standard: return DecideByTurnLimit(description, false, world);
    case TurnEndRule::AnyAllyDown: return DecideByTurnLimit(description, true, world);
    case TurnEndRule::Boss: return DecideByBoss(description, world);
    case TurnEndRule::BossLast: return DecideByBossLast(description, world);
    }
    return VerdictGoOn;
}

void CTurnEndCheck::Update(CSceneContext& context)
{
    CWorld& world = ToWorld(context);
    const int verdict = DecideVerdict(description_, world);
    world.PushValue(verdict);
    LogStageVerdict(verdict);
    GetManager()->Return();
}

} // namespace QLN::SLG
