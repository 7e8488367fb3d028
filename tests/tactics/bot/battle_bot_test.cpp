// The test player on the demo's field map: the hero walks up to a weakened
// soldier and strikes it, in the first turn or, when the soldier stands out
// of reach, after ending the phase once; the recording of what the bot
// pressed wins the same battle again on its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tactics/modes/mode_id.h"
#include "tactics/world/battle_exchange.h"
#include "tests/tactics/bot/battle_bot.h"
#include "tests/tactics/bot/battle_hints.h"
#include "tests/tactics/modes/field_battle.h"
#include "tests/tactics/stage/exchange_doubles.h"

namespace QLN::SLG {
namespace {

using Testing::FieldBattle;

constexpr int Hero = 0;
constexpr int Ally = 1;
constexpr int Soldier = 10;
constexpr int HeroCell = 78;
constexpr int AllyCell = 80;

struct BotBattle {
    BotBattle(const std::string& script, int soldierCell, int heroCell = HeroCell, int allyCell = AllyCell)
        : battle(script), world(*battle.world)
    {
        world.exchange = exchange;
        battle.AddUnit(Hero, "PLAYER_VESTOR", SidePlayer, heroCell, AIPlayer);
        battle.AddUnit(Ally, "PLAYER_LIMERA", SidePlayer, allyCell, AIPlayer);
        world.GetStageProgram().RegisterUnitName("ALLY", Ally);
        CUnit& soldier = battle.AddUnit(Soldier, "ENEMY_SOLDIER", SideEnemy, soldierCell, AIWall);
        soldier.status.consumption.hp = soldier.status.battle.hp - 1;
        Testing::AddExchangeDoubles(*battle.stage, world, exchangeScript);
        battle.modeStack->Jump(ModeBattleSequence);
    }

    bool Ended() const { return battle.owner.GetState() == CBattleOwner::StateLeaveRequest; }

    FieldBattle battle;
    CWorld& world;
    CSmartPointer<CBattleExchange> exchange{new CBattleExchange};
    Testing::ExchangeScript exchangeScript;
};

TEST(BattleBot, WalksUpToTheWeakenedSoldierAndWinsThenItsRecordingWinsAgain)
{
    struct Case {
        int soldierCell;
        int winningTurn;
        int moves;
    } const cases[] = {
        {45, 1, 1},
        // Out of reach at first: the phase ends and the hero walks on.
        {2, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.soldierCell);
        BotBattle played("", c.soldierCell);
        // The ally is left alone, as a stage's hint would have it.
        const Testing::HintParse hints = Testing::ParseHints("stage FIELD\nhold ALLY\n");
        ASSERT_EQ(hints.error, "");
        Testing::CBattleBot bot(played.battle.game.Script(), hints.file.For("FIELD", Testing::HintRoute::T));
        int frame = 0;
        while (!played.Ended() && frame < 2000) {
            played.battle.game.RunFrame(played.world, played.battle.root);
            bot.AfterFrame(++frame, played.world);
        }
        ASSERT_TRUE(played.Ended()) << "no victory within the frame cap; pressed:\n" << bot.Recording();
        EXPECT_EQ(bot.errors, std::vector<std::string>{});
        EXPECT_EQ(played.world.CountValues(), 1);
        EXPECT_EQ(played.world.TopValue(), 0) << "victory";
        EXPECT_EQ(bot.moves, c.moves);
        EXPECT_EQ(bot.attacks, 1);
        EXPECT_EQ(bot.phaseEnds, c.winningTurn - 1);
        EXPECT_EQ(played.world.GetUnit(Ally)->position.cell, AllyCell) << "left alone";
        EXPECT_EQ(played.world.ReadVariable(VarTurn), c.winningTurn);

        BotBattle replayed(bot.Recording(), c.soldierCell);
        int replayFrame = 0;
        while (!replayed.Ended() && replayFrame < frame) {
            replayed.battle.game.RunFrame(replayed.world, replayed.battle.root);
            ++replayFrame;
        }
        EXPECT_TRUE(replayed.Ended());
        EXPECT_EQ(replayFrame, frame) << "the replay ends in the same frame";
        EXPECT_EQ(replayed.world.TopValue(), 0);
    }
}

// The battle is won in the first turn while the held ally never acts: each
// of its commands, and a suspend for a later turn, is named as never due.
TEST(BattleBot, HintedCommandsThatNeverCameDueAreNamedWithTheirLines)
{
    BotBattle played("", 45);
    played.world.GetStageProgram().RegisterUnitName("HERO", Hero);
    const Testing::HintParse hints = Testing::ParseHints(
        "stage FIELD\nhold ALLY\nitem ALLY\nspirit ALLY TRUST HERO\nsupply ALLY HERO\nsuspend 3 1\n");
    ASSERT_EQ(hints.error, "");
    Testing::CBattleBot bot(played.battle.game.Script(), hints.file.For("FIELD", Testing::HintRoute::T));
    for (int frame = 1; frame < 2000 && !played.Ended(); ++frame) {
        played.battle.game.RunFrame(played.world, played.battle.root);
        bot.AfterFrame(frame, played.world);
    }
    ASSERT_TRUE(played.Ended()) << "pressed:\n" << bot.Recording();
    EXPECT_EQ(bot.MissedCommands(), (std::vector<std::string>{"item ALLY (line 3)", "spirit ALLY TRUST HERO (line 4)",
                                                              "supply ALLY HERO (line 5)", "suspend 3 1 (line 6)"}));
}

// Careful, a unit below 40 % of its HP does not attack: it uses the item it
// holds first, and with none it keeps away from the enemy.
TEST(BattleBot, CarefulUnitLowOnHpUsesItsItemElseKeepsAway)
{
    constexpr int CarinBeans = 0;
    struct Case {
        const char* what;
        std::vector<CIdValue> items;
    } const cases[] = {
        {"a bean held", {{CarinBeans, 0}}},
        {"nothing held", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BotBattle played("", 45);
        CUnit& hero = *played.world.GetUnit(Hero);
        hero.status.items = c.items;
        hero.status.consumption.hp = hero.status.battle.hp * 7 / 10;
        played.battle.game.Database().campaign.itemCounts[CarinBeans] = 1;
        const int hurt = hero.status.consumption.hp;
        const Testing::HintParse hints = Testing::ParseHints("stage FIELD\ncareful\nhold ALLY\n");
        ASSERT_EQ(hints.error, "");
        Testing::CBattleBot bot(played.battle.game.Script(), hints.file.For("FIELD", Testing::HintRoute::T));
        // Until the bean is gone or, with none, the phase is over.
        const auto acted = [&] { return c.items.empty() ? bot.phaseEnds > 0 : hero.status.items.empty(); };
        for (int frame = 1; frame < 2000 && !acted(); ++frame) {
            played.battle.game.RunFrame(played.world, played.battle.root);
            bot.AfterFrame(frame, played.world);
        }
        ASSERT_TRUE(acted()) << "pressed:\n" << bot.Recording();
        EXPECT_EQ(bot.attacks, 0);
        if (c.items.empty()) {
            EXPECT_EQ(hero.status.consumption.hp, hurt);
            EXPECT_NE(hero.position.cell, HeroCell) << "it keeps away";
        } else {
            EXPECT_LT(hero.status.consumption.hp, hurt) << "the bean heals";
        }
    }
}

// Only the finisher may deal the soldier its last blow. The hero beside the
// soldier steps off when the finisher finds every other cell beside it
// taken, and stays while one is free.
TEST(BattleBot, UnitInTheFinishersWayStepsAside)
{
    constexpr int Finisher = 2;
    constexpr int Guard = 3;
    constexpr int SecondGuard = 4;
    // The soldier's cell and the four beside it.
    constexpr int SoldierCell = 45;
    constexpr int Below = 57;
    constexpr int Above = 33;
    constexpr int Left = 44;
    constexpr int Right = 46;
    constexpr int FarCell = 0;
    constexpr int OtherFarCell = 90;
    for (const bool hemmed : {true, false}) {
        SCOPED_TRACE(hemmed ? "every cell beside taken" : "a cell beside free");
        BotBattle played("", SoldierCell, Below, Above);
        played.battle.AddUnit(Finisher, "ALLY_OSKEL", SidePlayer, FarCell, AIPlayer);
        played.battle.AddUnit(Guard, "ALLY_ISOLD", SidePlayer, Left, AIPlayer);
        played.battle.AddUnit(SecondGuard, "ALLY_TOVA", SidePlayer, hemmed ? Right : OtherFarCell, AIPlayer);
        CStageProgram& program = played.world.GetStageProgram();
        program.RegisterUnitName("FOE", Soldier);
        program.RegisterUnitName("OSKEL", Finisher);
        program.RegisterUnitName("GUARD", Guard);
        program.RegisterUnitName("GUARD2", SecondGuard);
        const Testing::HintParse hints =
            Testing::ParseHints("stage FIELD\nfinisher FOE OSKEL\nhold ALLY\nhold GUARD\nhold GUARD2\n");
        ASSERT_EQ(hints.error, "");
        Testing::CBattleBot bot(played.battle.game.Script(), hints.file.For("FIELD", Testing::HintRoute::T));
        for (int frame = 1; frame < 3000 && bot.phaseEnds == 0; ++frame) {
            played.battle.game.RunFrame(played.world, played.battle.root);
            bot.AfterFrame(frame, played.world);
        }
        ASSERT_EQ(bot.phaseEnds, 1) << "pressed:\n" << bot.Recording();
        EXPECT_EQ(bot.attacks, 0) << "the soldier's last blow is the finisher's";
        EXPECT_EQ(played.world.GetUnit(Hero)->position.cell != Below, hemmed) << "pressed:\n" << bot.Recording();
    }
}

} // namespace
} // namespace QLN::SLG
