// The map scene over the demo's first battle with the test stage: what a
// fresh start builds and START leaves on the map, the values it takes and
// leaves on the caller's stack, the battle demo between fades, and battles
// whose stage file cannot run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/game_main.h"
#include "framework/name_table.h"
#include "tactics/map/map.h"
#include "tactics/modes/mode_id.h"
#include "tactics/stage/stage.h"
#include "tactics/world/mode_stack.h"
#include "tests/tactics/scene/map_scene_game.h"

namespace QLN::SLG {
namespace {

using Testing::CHoldMode;
using Testing::MapSceneGame;

// Linear search over the unit's weapon ids, used below to check that a unit's healing weapon is
// one of its listed weapons.
bool Contains(const std::vector<int>& numbers, int number)
{
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// A phase that leaves a verdict (none for a negative one) and returns.
class CVerdictPhase : public CCompositeNode {
public:
    explicit CVerdictPhase(int verdict) : verdict_(verdict) {}
    // Runs in the phase's first update: a verdict of zero or more is pushed onto the context's
    // value stack before the phase returns, so the map scene finds it when the phase ends.
    void Update(CSceneContext& context) override
    {
        if (verdict_ >= 0) context.PushValue(verdict_);
        // Return is called on every update, so the phase ends in the same frame it is first
        // updated.
        GetManager()->Return();
    }

private:
    // Pushed as it is when zero or above; -1 pushes nothing, and the leaving test expects the
    // scene to turn that into ResultToTitle.
    int verdict_;
};

// A phase that asks the map scene for the battle demo once, noting the
// frame, then stays.
class CDemoRequestPhase : public CCompositeNode {
public:
    // Both are references: askedAt writes back into the test's variable and frame is read live
    // from the game, so both must outlive the phase.
    CDemoRequestPhase(int& askedAt, const int& frame) : askedAt_(askedAt), frame_(frame) {}
    void Update(CSceneContext& context) override
    {
        // The test starts askedAt at -1, and once it is set every later update returns here, so
        // the demo is asked for once while the phase keeps being updated.
        if (askedAt_ >= 0) return;
        askedAt_ = frame_;
        // A reference dynamic_cast throws std::bad_cast if the context is not a CWorld, so this
        // phase only works under a map scene's world.
        dynamic_cast<CWorld&>(context).GetOwnerScene()->RequestDemo();
    }

private:
    int& askedAt_;
    const int& frame_;
};

TEST(MapScene, StartPlacesTheStageFilesUnitsWithTheirWeaponsAndSounds)
{
    MapSceneGame game;
    // The phase mode is served by CHoldMode, so after START the battle stays where it is and the
    // world can be inspected.
    game.modes[ModePhase] = [] { return std::make_unique<CHoldMode>(); };
    // Set in the campaign before entry; the VarMoney check below expects START to have carried
    // this 1200 into the world.
    game.Database().campaign.summary.money = 1200;
    game.EnterFresh();
    ASSERT_NE(game.Scene(), nullptr);
    // Asserted because everything after it reads the world as START left it.
    ASSERT_TRUE(game.RunThroughStart());
    CWorld& world = game.World();

    // One row per stage unit: its name in the stage program, its character name, side, cell, AI
    // type, whether it starts revealed and whether it heals.
    struct Expected {
        const char* name;
        const char* character;
        int side;
        int cell;
        int aiType;
        bool revealed;
        bool heals;   // holds a healing weapon
    };
    // R1 was sent to VESTOR's cell and stepped to the free cell above it.
    const Expected units[] = {
        {"VESTOR", "PLAYER_VESTOR", SidePlayer, 61, AIPlayer, true, false},
        {"LIMERA", "PLAYER_LIMERA", SidePlayer, 73, AIPlayer, true, true},
        {"R1", "ALLY_RECRUIT", SidePlayer, 49, AIPlayer, true, false},
        {"S1", "ENEMY_SOLDIER", SideEnemy, 44, AINormal, false, false},
        {"S2", "ENEMY_SOLDIER", SideEnemy, 57, AIWait, false, false},
        {"G1", "ENEMY_GUNNER", SideEnemy, 22, AIBattery, false, false},
        {"N1", "NEUTRAL_GOLEM", SideNeutral, 29, AIWall, false, false},
    };
    // The count must match, so no unit beyond the seven rows may be placed.
    EXPECT_EQ(world.GetUnits().size(), std::size(units));
    for (const Expected& expected : units) {
        // Units are found by their stage name, so their ids need not follow the row order.
        const int id = world.GetStageProgram().FindUnitId(expected.name);
        const CUnit* unit = world.GetUnit(id);
        ASSERT_NE(unit, nullptr) << expected.name;
        EXPECT_EQ(unit->status.characterId, CharaIdNames.Find(expected.character)) << expected.name;
        EXPECT_EQ(world.GetUnitSide(id), expected.side) << expected.name;
        EXPECT_EQ(unit->position.cell, expected.cell) << expected.name;
        // The cell must name the unit back, so the unit's position and the map's figure agree both
        // ways.
        EXPECT_EQ(world.GetCell(expected.cell)->GetFigureUnitId(), id) << expected.name;
        ASSERT_NE(unit->GetAI(), nullptr) << expected.name;
        EXPECT_EQ(unit->GetAI()->GetType(), expected.aiType) << expected.name;
        EXPECT_EQ(unit->position.revealed, expected.revealed) << expected.name;
        EXPECT_FALSE(unit->status.weaponIds.empty()) << expected.name;
        for (int objectId : unit->status.weaponIds) {
            // Collaboration weapons have a number and no object.
            const CWeaponAction* object = world.GetWeapon(objectId);
            // A null object is allowed here; only weapons that have an object must carry a weapon
            // id of zero or more.
            if (object != nullptr) {
                EXPECT_GE(object->weaponId, 0) << expected.name;
            }
        }
        // A healWeaponId below zero means no healing weapon; LIMERA is the only row that expects
        // one.
        const int heal = unit->status.healWeaponId;
        EXPECT_EQ(heal >= 0, expected.heals) << expected.name;
        if (expected.heals) {
            // The healing weapon must be both among the unit's weapon ids and backed by a weapon
            // object.
            EXPECT_TRUE(Contains(unit->status.weaponIds, heal) && world.GetWeapon(heal) != nullptr) << expected.name;
        }
        // Each placed character must also appear in the settings' recordedIds.
        EXPECT_TRUE(game.Game().GetSettings().recordedIds.contains(unit->status.characterId)) << expected.name;
    }
    EXPECT_EQ(world.CountValues(), 0) << "START leaves nothing on the world's stack";
    EXPECT_EQ(world.ReadVariable(VarFreshStart), 1);
    EXPECT_EQ(world.ReadVariable(VarMoney), 1200);
    // This flag is set by the test stage's START, so reading 1 shows that START ran.
    EXPECT_EQ(world.ReadVariable(Testing::CTestStage::StartEventFlag), 1);

    // Sound log entries read as a path followed by " Play"; each listed entry must appear at least
    // once, in any order.
    const std::vector<std::string> log = game.SoundLog();
    for (const char* played : {"data1\\bgm\\map.wav Play", "data1\\se\\arrive.wav Play", "data1\\se\\phase.wav Play",
                               "data1\\se\\cutin.wav Play"}) {
        EXPECT_TRUE(std::find(log.begin(), log.end(), played) != log.end()) << played;
    }
}

TEST(MapScene, EntryTakesTheStageAndTheBonusState)
{
    struct Case {
        const char* name;
        std::vector<int> values;   // bottom first
        int bonusState;
        int valuesLeftBelow;       // the caller's own values under the two popped
    };
    // Each case puts the caller's own 77 under the bonus state and the stage; entry pops the top
    // two and leaves the 77, hence one value left below.
    const std::vector<Case> cases = {
        {"first try", {77, 0, MapSceneGame::FirstBattleStep}, 0, 1},
        {"retry after a defeat", {77, -1, MapSceneGame::FirstBattleStep}, -1, 1},
    };
    for (const Case& c : cases) {
        MapSceneGame game;
        game.modes[ModePhase] = [] { return std::make_unique<CHoldMode>(); };
        game.Enter(c.values);
        ASSERT_NE(game.Scene(), nullptr) << c.name;
        EXPECT_EQ(game.World().ReadVariable(VarStage), MapSceneGame::FirstBattleStep) << c.name;
        EXPECT_EQ(game.World().ReadVariable(VarBonusState), c.bonusState) << c.name;
        EXPECT_EQ(game.World().ReadVariable(VarFreshStart), 1) << c.name;
        // Only the caller's 77 may remain on the root's stack after entry.
        EXPECT_EQ(game.root.CountValues(), c.valuesLeftBelow) << c.name;
        EXPECT_EQ(game.Scene()->GetState(), CMapScene::StateFreshStart) << c.name;
    }
}

TEST(MapScene, LeavingLeavesTheResultUnderTheStage)
{
    struct Case {
        const char* name;
        int verdict;   // -1: the phase leaves none
        int result;
    };
    const std::vector<Case> cases = {
        {"victory", 0, 0},
        {"defeat", 1, 1},
        {"no verdict goes to the title", -1, CMapScene::ResultToTitle},
    };
    for (const Case& c : cases) {
        MapSceneGame game;
        // The verdict is captured by value, so each game's factory keeps the verdict of its own
        // case.
        game.modes[ModePhase] = [verdict = c.verdict] { return std::make_unique<CVerdictPhase>(verdict); };
        game.EnterFresh();
        ASSERT_TRUE(game.RunUntil([&game] { return game.Returned(); })) << c.name;
        // The scene leaves its result under the stage number it was entered with; a victory leaves
        // {0, FirstBattleStep}, no verdict leaves {ResultToTitle, FirstBattleStep}.
        EXPECT_EQ(game.Caller().left, (std::vector<int>{c.result, MapSceneGame::FirstBattleStep})) << c.name;
    }
}

TEST(MapScene, BattleDemoIsCalledBetweenAFadeOutAndAFadeIn)
{
    MapSceneGame game;
    int askedAt = -1;
    // Captured by reference, so the phase writes askedAt and reads game.frame as they change.
    game.modes[ModePhase] = [&] { return std::make_unique<CDemoRequestPhase>(askedAt, game.frame); };
    game.EnterFresh();
    ASSERT_TRUE(game.RunUntil([&] { return !game.demoOpenedAt.empty(); }));
    // Frames from the request to the demo opening: asked at frame 5 and opened at 5 + FadeFrames +
    // 1 gives FadeFrames + 1, inside the allowed two extra frames.
    const int fadeOutFrames = game.demoOpenedAt[0] - askedAt;
    EXPECT_GE(fadeOutFrames, CMapScene::FadeFrames);
    EXPECT_LE(fadeOutFrames, CMapScene::FadeFrames + 2);

    // The demo returns; the battle goes on once the picture has faded in.
    ASSERT_TRUE(game.RunUntil([&] { return game.Scene() != nullptr; }));
    const int backAt = game.frame;
    // Right after the demo returns, the scene is fading back in rather than running the battle.
    EXPECT_EQ(game.Scene()->GetState(), CMapScene::StateDemoFadeIn);
    EXPECT_TRUE(game.Game().GetFadeLayer()->IsFading());
    ASSERT_TRUE(game.RunUntil([&] { return game.Scene()->GetState() == CMapScene::StateRunning; }));
    // The fade-in takes FadeFrames, with the same allowance of two extra frames as the fade-out.
    EXPECT_GE(game.frame - backAt, CMapScene::FadeFrames);
    EXPECT_LE(game.frame - backAt, CMapScene::FadeFrames + 2);
    // The demo opens only once even though the phase stays after asking.
    EXPECT_EQ(game.demoOpenedAt.size(), 1U);
}

TEST(MapScene, ABattleThatCannotStartLeavesForTheTitle)
{
    struct Case {
        const char* name;
        int stage;
        bool stageClasses;
    };
    const std::vector<Case> cases = {
        {"no class for the stage type", MapSceneGame::FirstBattleStep, false},
        {"an adventure step", 0, true},
        {"a step the chapter lacks", 9, true},
    };
    for (const Case& c : cases) {
        MapSceneGame game;
        // Only the first case clears the stage classes, so its valid step has no class to build
        // the stage with.
        if (!c.stageClasses) ClearStageClasses();
        // Standard error is captured so the test can count the error lines one failed start
        // writes.
        testing::internal::CaptureStderr();
        // Values go bottom first: bonus state 0, then the stage step.
        game.Enter({0, c.stage});
        // At most 10 frames: a battle that cannot start must leave almost at once.
        ASSERT_TRUE(game.RunUntil([&game] { return game.Returned(); }, 10)) << c.name;
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(game.Caller().left, (std::vector<int>{CMapScene::ResultToTitle, c.stage})) << c.name;
        // Exactly one newline on standard error, so each failed start reports one line.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << c.name << ": " << errors;
    }
}

TEST(MapScene, TheExchangeForgetsTheBattleWhenTheSceneEnds)
{
    MapSceneGame game;
    game.modes[ModePhase] = [] { return std::make_unique<CHoldMode>(); };
    game.EnterFresh();
    ASSERT_TRUE(game.RunThroughStart());
    CWorld& world = game.World();
    CUnit* unit = world.GetUnit(0);
    ASSERT_NE(unit, nullptr);
    ASSERT_FALSE(unit->status.weaponIds.empty());
    // The first exchange record is linked to a live unit and its first weapon, so the test can see
    // the scene drop both links when it ends.
    game.exchange->records[0].unit = CSmartPointer<CUnit>::Link(unit);
    game.exchange->records[0].action.weapon = CSmartPointer<CWeaponAction>::Link(world.GetWeapon(unit->status.weaponIds[0]));
    // Exiting the mode stack ends the battle, which makes the scene return to its caller.
    world.GetModeStack()->Exit();
    ASSERT_TRUE(game.RunUntil([&game] { return game.Returned(); }));
    // The smart pointers test false once the scene's end has cleared them.
    EXPECT_FALSE(game.exchange->records[0].unit);
    EXPECT_FALSE(game.exchange->records[0].action.weapon);
}

} // namespace
} // namespace QLN::SLG
