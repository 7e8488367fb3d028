// CTurnEndCheck: the stage's end-of-turn check. It decides whether the
// battle is lost (1), won (0), won with the bonus (2) or goes on (-1),
// pushes exactly that one verdict and returns. Which rule decides is the
// stage's: each stage type names one rule and its turn limit or boss.
#pragma once

#include "tactics/stage/condition_hooks.h"

namespace QLN::SLG {

enum Verdict : int { VerdictGoOn = -1, VerdictVictory = 0, VerdictDefeat = 1, VerdictBonus = 2 };

enum class TurnEndRule {
    // Defeat when the player side is wiped out; victory when the enemy side
    // is, with the bonus up to the turn limit.
    Standard,
    // The standard rule, but any player unit down loses.
    AnyAllyDown,
    // Any player unit down loses; the boss down wins, with the bonus when
    // the enemy side is wiped out with it.
    Boss,
    // Any player unit down loses; the enemy side wiped out wins, with the
    // bonus only when that happens at the check that first sees the boss
    // down.
    BossLast,
};

struct TurnEndDescription {
    TurnEndRule rule = TurnEndRule::Standard;
    int turnLimit = 0;            // the standard and any-ally-down rules
    const char* bossName = "";    // the boss rules: a name of the unit-name table
};

// The verdict of the rule for the world as it stands; writes -9 := -1 where
// the bonus is earned or forfeited.
int DecideVerdict(const TurnEndDescription& description, CWorld& world);

class CTurnEndCheck : public CMode {
public:
    explicit CTurnEndCheck(const TurnEndDescription& description) : description_(description) {}
    void Update(CSceneContext& context) override;

private:
    const TurnEndDescription& description_;
};

} // namespace QLN::SLG
