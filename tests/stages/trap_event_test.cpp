// The trap on a field battle: one clip over every player unit on the map,
// a wait no longer than the clips, the map centred on the hero, and the
// figures left as they were.
#include <gtest/gtest.h>

#include <string>

#include "database/game_database.h"
#include "framework/file/file_accessor.h"
#include "framework/movie/symbol_library.h"
#include "stages/trap_event.h"
#include "tactics/map/map.h"
#include "tactics/map/map_cell.h"
#include "tests/tactics/modes/field_battle.h"

namespace QLN::SLG {
namespace {

using Testing::CCallerMode;
using Testing::FieldBattle;

constexpr int TrapNumber = 40;
constexpr int FirstCell = 20;
// The fixture's clip: four keyframes, then its end.
constexpr int ClipFrames = 5;

struct TrapBench {
    // `players` units of the player side on cells 20 on, the first of them
    // the hero VESTOR, the second LIMERA; one enemy beside them.
    TrapBench(int players, int hero) : battle("")
    {
        CWorld& world = *battle.world;
        CFileAccessor::SetBaseFolder(QLN_FIXTURES "/movie");
        LoadSymbolFile(world.GetStageProgram().GetEffects(), "trap_effect.xml");
        CFileAccessor::SetBaseFolder(DemoData::TreeFolder(DemoData::LooseTree).string());
        const char* characters[] = {"PLAYER_VESTOR", "PLAYER_LIMERA", "ALLY_OSKEL", "ALLY_ISOLD", "ALLY_TOVA"};
        for (int index = 0; index < players; ++index) {
            battle.AddUnit(index, characters[index % 5], SidePlayer, FirstCell + index, AIPlayer);
        }
        battle.AddUnit(50, "ENEMY_SOLDIER", SideEnemy, FirstCell + players, AINormal);
        battle.game.Database().campaign.summary.hero = hero;
        battle.stage->AddMode(TrapNumber, std::make_unique<CTrapEvent>(), world);
    }
    // A player unit off the map: no cell, no figure.
    void TakeOffTheMap(int unitId)
    {
        CUnit& unit = *battle.world->GetUnit(unitId);
        battle.world->GetCell(unit.position.cell)->DetachChild(Map::CMapCell::FigureKey);
        unit.position.cell = -1;
    }
    CNode* ClipOn(int cell)
    {
        auto* holder = dynamic_cast<CNodeList*>(battle.world->GetCell(cell)->FindChild(Map::CMapCell::FigureKey));
        return holder != nullptr ? holder->FindChild(CTrapEvent::ClipKey) : nullptr;
    }
    void Start()
    {
        auto driver = std::make_unique<CCallerMode>(TrapNumber);
        caller = driver.get();
        battle.Start(std::move(driver));
    }
    // Frames until the trap returned; -1 past the cap.
    int FramesToReturn(int cap)
    {
        for (int frame = 0; frame <= cap; ++frame) {
            if (!caller->resumedBy.empty()) return frame;
            battle.game.RunFrame(*battle.world, battle.root);
        }
        return -1;
    }

    FieldBattle battle;
    CCallerMode* caller = nullptr;
};

TEST(TrapEvent, EveryPlayerUnitOnTheMapShowsTheTrapAndTheWaitEndsWithTheClips)
{
    struct Case {
        int players;
        int offTheMap;   // unit id, -1 for none
    };
    for (Case c : {Case{3, -1}, Case{7, -1}, Case{9, -1}, Case{7, 4}}) {
        SCOPED_TRACE("players " + std::to_string(c.players) + " off " + std::to_string(c.offTheMap));
        TrapBench bench(c.players, 0);
        if (c.offTheMap >= 0) bench.TakeOffTheMap(c.offTheMap);
        bench.Start();
        // Two frames: the driver opens the trap, which attaches its clips.
        ASSERT_EQ(bench.FramesToReturn(1), -1);
        for (int index = 0; index < c.players; ++index) {
            if (index == c.offTheMap) continue;
            EXPECT_NE(bench.ClipOn(FirstCell + index), nullptr) << "unit " << index;
        }
        EXPECT_EQ(bench.ClipOn(FirstCell + c.players), nullptr) << "the enemy gets none";
        const int frames = bench.FramesToReturn(ClipFrames + 4);
        EXPECT_GE(frames, 0) << "the wait ends with the attached clips";
        for (int index = 0; index <= c.players; ++index) {
            if (index == c.offTheMap) continue;
            EXPECT_EQ(bench.ClipOn(FirstCell + index), nullptr) << "taken back " << index;
        }
    }
}

TEST(TrapEvent, TheMapEndsCentredOnTheHerosUnit)
{
    for (int hero : {0, 1}) {
        TrapBench bench(3, hero);
        Map::CMap& map = *bench.battle.world->GetMap();
        map.SetPosition(0, 0);
        bench.Start();
        ASSERT_GE(bench.FramesToReturn(ClipFrames + 6), 0);
        const int x = map.GetX();
        const int y = map.GetY();
        map.CenterOnCell(FirstCell + hero);
        EXPECT_EQ(map.GetX(), x) << "hero " << hero;
        EXPECT_EQ(map.GetY(), y) << "hero " << hero;
        map.CenterOnCell(FirstCell + 1 - hero);
        EXPECT_NE(map.GetX() * 10000 + map.GetY(), x * 10000 + y) << "the other hero's cell lies elsewhere";
    }
}

TEST(TrapEvent, AStageWithoutTheClipStillReturns)
{
    FieldBattle battle("");
    battle.AddUnit(0, "PLAYER_VESTOR", SidePlayer, FirstCell, AIPlayer);
    battle.stage->AddMode(TrapNumber, std::make_unique<CTrapEvent>(), *battle.world);
    auto driver = std::make_unique<CCallerMode>(TrapNumber);
    CCallerMode* caller = driver.get();
    battle.Start(std::move(driver));
    EXPECT_TRUE(battle.RunUntil([caller] { return !caller->resumedBy.empty(); }, 5));
}

} // namespace
} // namespace QLN::SLG
