// The end of an action (mode 32): done, or ready once more under the spirit
// effect that grants another action.
#include <gtest/gtest.h>

#include <memory>

#include "tactics/modes/end_action_mode.h"
#include "tactics/modes/mode_id.h"
#include "tests/tactics/modes/field_battle.h"

namespace QLN::SLG {
namespace {

using Testing::CCallerMode;
using Testing::FieldBattle;

// Each case sets the state before the action and the act-again spirit flag, and expects the mode
// to answer 2. Flag 0 is also set, to show that only the act-again effect is cleared.
TEST(EndAction, TheActingUnitIsDoneUnlessItMayActAgainOnce)
{
    struct Case {
        const char* name;
        bool actAgain;
        int stateBefore;
        int stateAfter;
    };
    const Case cases[] = {
        {"after moving", false, UnitMoved, UnitDone},
        {"after acting", false, UnitActedAndMoved, UnitDone},
        {"with another action", true, UnitActedAndMoved, UnitReady},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        FieldBattle battle("");
        CUnit& hero = battle.AddUnit(0, "PLAYER_VESTOR", SidePlayer, 78, AIPlayer);
        hero.position.state = test.stateBefore;
        hero.status.spiritFlags.flags[CEndActionMode::SpiritActAgain] = test.actAgain;
        hero.status.spiritFlags.flags[0] = true;
        // VarActingUnit selects the unit the mode ends, here the hero with id 0.
        battle.world->GetVariable(VarActingUnit) = 0;
        auto driver = std::make_unique<CCallerMode>(ModeEndAction);
        CCallerMode& caller = *driver;
        battle.Start(std::move(driver));
        ASSERT_TRUE(battle.RunUntil([&] { return !caller.resumedBy.empty(); }, 10));
        EXPECT_EQ(hero.position.state, test.stateAfter);
        EXPECT_FALSE(hero.status.spiritFlags.flags[CEndActionMode::SpiritActAgain]) << "used up";
        EXPECT_TRUE(hero.status.spiritFlags.flags[0]) << "other effects stay";
        EXPECT_EQ(battle.world->TopValue(), 2);
        // The answer 2 is the only value left for the caller.
        EXPECT_EQ(battle.world->CountValues(), 1);
    }
}

// No unit has id 9, yet the mode still returns and leaves its answer of 2.
TEST(EndAction, WithoutAnActingUnitItStillLeavesItsAnswer)
{
    FieldBattle battle("");
    battle.world->GetVariable(VarActingUnit) = 9;
    auto driver = std::make_unique<CCallerMode>(ModeEndAction);
    CCallerMode& caller = *driver;
    battle.Start(std::move(driver));
    ASSERT_TRUE(battle.RunUntil([&] { return !caller.resumedBy.empty(); }, 10));
    EXPECT_EQ(battle.world->TopValue(), 2);
    EXPECT_EQ(battle.world->CountValues(), 1);
}

} // namespace
} // namespace QLN::SLG
