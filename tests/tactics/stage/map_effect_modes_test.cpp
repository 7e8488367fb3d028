// The map-effect modes on the demo's field map, with the empty clips of
// tests/fixtures/movie/map_effect.xml: arrivals with and without their clip,
// the free-cell search, exits of both ways and the cut-ins.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "framework/file/file_accessor.h"
#include "tactics/map/map.h"
#include "tactics/modes/map_effect_modes.h"
#include "tactics/stage/map_message_panel.h"
#include "tactics/stage/stage_events.h"
#include "tests/tactics/modes/field_battle.h"
#include "tests/tactics/stage/stage_function.h"

namespace QLN::SLG {
namespace {

using Testing::FieldBattle;

// The arrival point for these tests; the arrival test expects it to be free on the field map at
// the start.
constexpr int HeroCell = 78;

// A field battle whose modes were made with the fixture's map effects and
// whose world links a message panel.
struct EffectBattle {
    EffectBattle() : battle("")
    {
        // The effects load from the movie fixture folder; the base folder then goes back to the
        // demo tree so later loads find the demo data. The common states are built only after the
        // effects are loaded.
        CFileAccessor::SetBaseFolder(QLN_FIXTURES "/movie");
        LoadSymbolFile(battle.world->GetEffects(), "map_effect.xml");
        CFileAccessor::SetBaseFolder(DemoData::TreeFolder(DemoData::LooseTree).string());
        // Each named effect must create a movie clip, so a missing or mistyped clip fails here and
        // not inside a scenario.
        for (const char* name : {"ARIVE", "BOM", "EXIT", "FANTAZM_INTRO", "FANTAZM_UP"})
            EXPECT_NE(dynamic_cast<CMovieClip*>(battle.world->GetEffects().CreateByName(name).get()), nullptr) << name;
        battle.stage->BuildCommonStates(*battle.world);
        panel.Build(*battle.world);
        // The panel is linked without being owned. The destructor unlinks it in its body, which
        // runs before the panel member is destroyed.
        battle.world->SetMessagePanel(CSmartPointer<CMapMessagePanel>::Link(&panel));
    }
    ~EffectBattle() { battle.world->SetMessagePanel({}); }

    // watch, when given, goes to RunStageFunction; the arrival test uses it to look at the figure
    // while the run goes on.
    bool Run(const std::shared_ptr<CCommandBlock>& block, const std::function<void()>& watch = {})
    {
        return Testing::RunStageFunction(battle, block, watch);
    }

    // A unit of the cast made off the map, as mode 49 leaves it.
    CUnit& Spawn(int id, const char* character, int side)
    {
        // Cell -1 keeps the unit off the map. The reference is taken before the unique_ptr moves
        // into the world, which then owns the unit.
        std::unique_ptr<CUnit> unit = battle.game.MakeUnit(*battle.world, character, side, -1, AINormal);
        unit->id = id;
        CUnit& made = *unit;
        battle.world->AddUnit(id, std::move(unit));
        return made;
    }

    FieldBattle battle;
    CMapMessagePanel panel;
};

// The node standing on the cell's figure key; null when none.
CNode* HolderOn(CWorld& world, int cell)
{
    // GetCell is dereferenced without a check, so cell must be a valid cell of the map.
    return world.GetCell(cell)->FindChild(Map::CMapCell::FigureKey);
}

TEST(StageEventModes, ArrivalsPlaceTheUnitWithOrWithoutTheirClip)
{
    // A non-negative effect plays the arrival clip and -1 arrives without one; each case builds a
    // fresh scene.
    for (int effect : {0, -1}) {
        EffectBattle scene;
        CWorld& world = *scene.battle.world;
        CUnit& hero = scene.Spawn(0, "PLAYER_VESTOR", SidePlayer);
        CUnit& second = scene.Spawn(1, "PLAYER_LIMERA", SidePlayer);
        // Clears the recorded ids so the check at the end sees only these two arrivals.
        scene.battle.game.Game().GetSettings().recordedIds.clear();
        auto block = std::make_shared<CCommandBlock>();
        EmitAddToMap(0, HeroCell, FacingLeft, effect, *block);
        EmitAddToMap(1, HeroCell, FacingRight, effect, *block);   // occupied: a neighbour
        int hiddenFrames = 0;
        // Counts the frames in which the hero's figure exists but is hidden: at least one with a
        // clip, none without.
        auto watchHero = [&] {
            CNode* holder = HolderOn(world, HeroCell);
            CNode* figure = holder ? static_cast<CNodeList*>(holder)->FindChild(Map::CUnitFigureNode::FigureKey) : nullptr;
            if (figure != nullptr && !figure->IsVisible()) ++hiddenFrames;
        };
        ASSERT_TRUE(scene.Run(block, watchHero)) << "effect " << effect;
        EXPECT_EQ(hiddenFrames > 0, effect >= 0) << "the clip hides the unit until its show state";

        EXPECT_EQ(hero.position.cell, HeroCell);
        EXPECT_EQ(hero.position.facing, FacingLeft);
        EXPECT_TRUE(hero.position.revealed);
        const int* neighbours = world.GetCell(HeroCell)->terrain.neighbours;
        // HeroCell is taken by the hero, so the second unit's cell must be one of its neighbours.
        EXPECT_NE(std::find(neighbours, neighbours + Map::DirectionCount, second.position.cell),
                  neighbours + Map::DirectionCount)
            << "the second unit lands next to the first";
        for (const CUnit* unit : {&hero, &second}) {
            CNode* holder = HolderOn(world, unit->position.cell);
            ASSERT_NE(holder, nullptr);
            EXPECT_EQ(holder->GetState(), Map::CUnitFigureNode::StateIdle);
            EXPECT_EQ(static_cast<Map::CUnitFigureNode*>(holder)->GetUnitId(), unit->id);
            CNode* figure = static_cast<CNodeList*>(holder)->FindChild(Map::CUnitFigureNode::FigureKey);
            ASSERT_NE(figure, nullptr);
            EXPECT_TRUE(figure->IsVisible()) << "effect " << effect << ": a second arrival shows its unit too";
        }
        EXPECT_EQ(scene.battle.game.Game().GetSettings().recordedIds,
                  (std::set<int>{hero.status.characterId, second.status.characterId}));
        // After the arrivals the target and cursor variables are back at -1 and the value stack is
        // empty.
        EXPECT_EQ(world.ReadVariable(VarTargetUnit), -1);
        EXPECT_EQ(world.ReadVariable(VarCursorCell), -1);
        EXPECT_EQ(world.CountValues(), 0);
    }
}

TEST(StageEventModes, FreeCellSearchGoesOnPastTakenNeighboursAndGivesUpOnAFullMap)
{
    EffectBattle scene;
    CWorld& world = *scene.battle.world;
    auto occupy = [&](int cell) { world.GetCell(cell)->AddChild(std::make_unique<CNodeList>(), Map::CMapCell::FigureKey); };
    // A free cell is its own answer, and a negative start cell finds nothing (-1).
    EXPECT_EQ(FindFreeCell(world, HeroCell), HeroCell);
    EXPECT_EQ(FindFreeCell(world, -5), -1);
    occupy(HeroCell);
    std::set<int> ring;
    // Fills every neighbour that is a real cell; neighbour entries with no cell behind them are
    // skipped.
    for (int neighbour : world.GetCell(HeroCell)->terrain.neighbours) {
        if (world.GetCell(neighbour) == nullptr) continue;
        occupy(neighbour);
        ring.insert(neighbour);
    }
    const int found = FindFreeCell(world, HeroCell);
    ASSERT_GE(found, 0);
    // The search must reach one ring further out: the result is neither the start nor the ring,
    // but a neighbour of a ring cell.
    EXPECT_FALSE(ring.contains(found) || found == HeroCell);
    bool nextToRing = false;
    for (int cell : ring)
        for (int neighbour : world.GetCell(cell)->terrain.neighbours) nextToRing = nextToRing || neighbour == found;
    EXPECT_TRUE(nextToRing) << found;

    // Fills every cell still empty, after which the search has nothing left to find.
    for (int cell = 0; cell < world.GetMap()->GetCellCount(); ++cell)
        if (world.GetCell(cell) != nullptr && HolderOn(world, cell) == nullptr) occupy(cell);
    EXPECT_EQ(FindFreeCell(world, HeroCell), -1);

    CUnit& hero = scene.Spawn(0, "PLAYER_VESTOR", SidePlayer);
    auto block = std::make_shared<CCommandBlock>();
    // An arrival with no free cell must still let the run finish, and must leave the unit off the
    // map.
    EmitAddToMap(0, HeroCell, FacingLeft, 0, *block);
    ASSERT_TRUE(scene.Run(block)) << "an arrival without room must end";
    EXPECT_EQ(hero.position.cell, -1);
}

TEST(StageEventModes, ExitsTakeTheFigureOffAndLeaveTheSideList)
{
    // Both exit ways are checked, each on a fresh scene.
    for (int way : {0, 1}) {
        EffectBattle scene;
        CWorld& world = *scene.battle.world;
        scene.battle.AddUnit(3, "ENEMY_SOLDIER", SideEnemy, HeroCell, AINormal);
        auto block = std::make_shared<CCommandBlock>();
        EmitExitUnit(3, way, *block);
        EmitExitUnit(3, way, *block);    // already off the map
        EmitExitUnit(40, way, *block);   // no such unit
        ASSERT_TRUE(scene.Run(block)) << "way " << way;
        EXPECT_EQ(world.GetUnit(3)->position.cell, -1);
        EXPECT_EQ(HolderOn(world, HeroCell), nullptr) << "way " << way;
        // After exiting, the unit is still in the enemy side list; only its cell and figure are
        // gone.
        EXPECT_EQ(world.GetSideList(SideEnemy), (CWorld::SideList{3}));
        EXPECT_EQ(world.CountValues(), 0);
    }
}

TEST(StageEventModes, CutInsAttachOnceAndComeOffTogether)
{
    struct Case {
        std::vector<int> numbers;
        std::vector<int> attached;   // keys on the cut-in layer afterwards
    };
    // Numbers 0 and 1 attach a cut-in under their own key, and a repeat attaches nothing new. 2
    // takes every cut-in off, and 3 alone attaches nothing. For example, 0, 2, 0 ends with only
    // key 0.
    const std::vector<Case> cases = {
        {{0}, {0}},
        {{0, 0}, {0}},
        {{0, 1}, {0, 1}},
        {{0, 1, 2}, {}},
        {{2}, {}},
        {{3}, {}},
        {{0, 2, 0}, {0}},
    };
    for (const Case& c : cases) {
        EffectBattle scene;
        auto block = std::make_shared<CCommandBlock>();
        for (int number : c.numbers) EmitCutIn(number, *block);
        ASSERT_TRUE(scene.Run(block));
        CNodeList& layer = scene.panel.GetCutInLayer();
        std::vector<int> attached;
        for (int key : {0, 1})
            if (layer.FindChild(key) != nullptr) attached.push_back(key);
        EXPECT_EQ(attached, c.attached) << "cut-ins " << c.numbers.size();
        // The child count also rules out any key other than 0 and 1 being attached.
        EXPECT_EQ(layer.CountChildren(), static_cast<int>(c.attached.size()));
    }
}

} // namespace
} // namespace QLN::SLG
