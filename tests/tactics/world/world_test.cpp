// The battle state: system variables, side lists, purges, morale
// notifications, lookups and the base record of a unit.
#include <gtest/gtest.h>

#include <vector>

#include "tactics/stage/train_grammar.h"
#include "tactics/world/mode_stack.h"
#include "tests/tactics/modes/grid_map.h"
#include "tests/tactics/world/battle_game.h"

namespace QLN::SLG {
namespace {

using Testing::BattleGame;

// A unit with only what the side lists and purges read.
std::unique_ptr<CUnit> PlainUnit(int id, int side, int state = UnitReady)
{
    auto unit = std::make_unique<CUnit>();
    unit->id = id;
    unit->side = side;
    unit->position.state = state;
    unit->SetAI(CreateUnitAI(AINormal, 0));
    return unit;
}

TEST(World, ResetSystemVariablesWritesTheBattleDefaults)
{
    CWorld world;
    // A fresh world already holds the defaults below; key -5, VarFreshStart and VarListSlot are
    // not among them.
    EXPECT_FALSE(world.GetVariables().contains(-5));
    EXPECT_FALSE(world.GetVariables().contains(VarFreshStart));
    EXPECT_FALSE(world.GetVariables().contains(VarListSlot));
    const std::vector<std::pair<int, int>> defaults = {
        {-18, -1}, {-17, 1}, {-16, 0}, {-15, 0}, {-14, 0}, {-13, 0}, {-12, 0}, {-11, 0},
        {-10, 0},  {-9, 0},  {-8, 1},  {-7, 0},  {-6, -1}, {-4, -1}, {-3, -1}, {-2, -1},
    };
    for (auto [key, value] : defaults) EXPECT_EQ(world.ReadVariable(key), value) << key;

    world.GetVariable(3) = 7;
    world.GetVariable(VarFreshStart) = 1;
    world.GetVariable(VarListSlot) = 4;
    world.GetVariable(VarTurn) = 9;
    // Reset rewrites only the default keys: variable 3, VarFreshStart and VarListSlot keep their
    // values, while VarTurn returns to 1.
    world.ResetSystemVariables();
    EXPECT_EQ(world.ReadVariable(3), 7);
    EXPECT_EQ(world.ReadVariable(VarFreshStart), 1);
    EXPECT_EQ(world.ReadVariable(VarListSlot), 4);
    EXPECT_EQ(world.ReadVariable(VarTurn), 1);
}

TEST(World, AddUnitRefusesATakenIdAndNeverListsAnIdTwice)
{
    CWorld world;
    EXPECT_TRUE(world.AddUnit(1, PlainUnit(1, SideEnemy)));
    // A taken id is refused, and the first unit, on the enemy side, is kept.
    EXPECT_FALSE(world.AddUnit(1, PlainUnit(1, SidePlayer)));
    EXPECT_EQ(world.GetUnit(1)->side, SideEnemy);
    EXPECT_EQ(world.GetSideList(SideEnemy), std::vector<int>{1});
    EXPECT_TRUE(world.GetSideList(SidePlayer).empty());

    // Deleted and spawned again under its id: still listed once.
    world.DeleteUnit(1);
    // Deleting leaves the id in the side list, so adding it again must not append it a second
    // time.
    EXPECT_TRUE(world.AddUnit(1, PlainUnit(1, SideEnemy)));
    EXPECT_EQ(world.GetSideList(SideEnemy), std::vector<int>{1});

    // Side 7 has no list, so the unit is stored but GetUnitSide finds it nowhere.
    EXPECT_TRUE(world.AddUnit(2, PlainUnit(2, 7)));
    EXPECT_EQ(world.GetUnitSide(2), -1);
    EXPECT_NE(world.GetUnit(2), nullptr);
}

TEST(World, GetUnitSideSearchesPlayerEnemyNeutralInOrder)
{
    CWorld world;
    world.AddUnit(4, PlainUnit(4, SideNeutral));
    world.GetSideList(SideEnemy).push_back(4);
    // AddUnit put unit 4 in the neutral list. Each list searched ahead of it wins, first enemy and
    // then player.
    EXPECT_EQ(world.GetUnitSide(4), SideEnemy);
    world.GetSideList(SidePlayer).push_back(4);
    EXPECT_EQ(world.GetUnitSide(4), SidePlayer);
    EXPECT_EQ(world.GetUnitSide(5), -1);

    // Side -1 takes the id off the first list that holds it, the player list, and returns that
    // list's end. The enemy list then answers.
    const auto after = world.RemoveFromSide(4, -1);
    EXPECT_EQ(after, world.GetSideList(SidePlayer).end());
    EXPECT_EQ(world.GetUnitSide(4), SideEnemy);
}

TEST(World, PurgeSideDropsTheFallenAndReadiesTheRest)
{
    struct Case {
        const char* title;
        int side;
        int state;            // -1: the listed unit is missing
        bool stillListed;
        bool stillInUnitMap;
    };
    // Fallen player units leave their list but stay in the unit map and the fallen set. Fallen
    // enemies and neutrals leave both. A listed id without a unit is dropped. Units still standing
    // stay listed and are set back to UnitReady.
    const Case cases[] = {
        {"missing unit", SideEnemy, -1, false, false},
        {"defeated player unit", SidePlayer, UnitDefeated, false, true},
        {"withdrawn player unit", SidePlayer, UnitWithdrawn, false, true},
        {"defeated enemy", SideEnemy, UnitDefeated, false, false},
        {"defeated and withdrawn neutral", SideNeutral, UnitDefeatedWithdrawn, false, false},
        {"done enemy", SideEnemy, UnitDone, true, true},
        {"moved player unit", SidePlayer, UnitMoved, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.title);
        CWorld world;
        constexpr int Id = 3;
        if (test.state >= 0) {
            world.AddUnit(Id, PlainUnit(Id, test.side, test.state));
            // Every added unit is marked fallen, so the check below shows which units keep that
            // mark.
            world.GetFallenSet().insert(Id);
        } else {
            world.GetSideList(test.side).push_back(Id);
        }
        world.PurgeAllSides();
        // A unit kept in the map but dropped from its list reads another side, or -1, here.
        EXPECT_EQ(world.GetUnitSide(Id) == test.side, test.stillListed);
        ASSERT_EQ(world.GetUnit(Id) != nullptr, test.stillInUnitMap);
        if (test.stillListed) {
            EXPECT_EQ(world.GetUnit(Id)->position.state, UnitReady);
        }
        if (test.stillInUnitMap) {
            EXPECT_TRUE(world.GetFallenSet().contains(Id));
        }
    }
}

TEST(World, DeleteUnitTakesItsWeaponObjectsAndLeavesTheSideLists)
{
    CWorld world;
    auto unit = PlainUnit(1, SidePlayer);
    unit->status.weaponIds = {10, 11};
    world.AddUnit(1, std::move(unit));
    for (int id : {10, 11, 12}) world.AddWeapon(id, CreateWeaponAction(WeaponKind::FIGHT));
    world.GetFallenSet().insert(1);
    // Deleting takes the unit's weapon objects 10 and 11 and its fallen mark, but leaves object 12
    // and the entry in the player list.
    world.DeleteUnit(1);
    EXPECT_EQ(world.GetUnit(1), nullptr);
    EXPECT_EQ(world.GetWeapon(10), nullptr);
    EXPECT_EQ(world.GetWeapon(11), nullptr);
    EXPECT_NE(world.GetWeapon(12), nullptr);
    EXPECT_FALSE(world.GetFallenSet().contains(1));
    EXPECT_EQ(world.GetSideList(SidePlayer), std::vector<int>{1});
    // Deleting again, with no unit left under the id, is exercised as well.
    world.DeleteUnit(1);
}

TEST(World, NotifySideMoraleSkipsTheFallenAndTheExcluded)
{
    CWorld world;
    const int states[] = {UnitReady, UnitDefeated, UnitDefeatedWithdrawn, UnitWithdrawn, UnitDone};
    for (int id = 0; id < 5; ++id) {
        auto unit = PlainUnit(id, SideEnemy, states[id]);
        unit->status.nature = 0;   // weak: -3 when an ally falls
        world.AddUnit(id, std::move(unit));
    }
    world.GetSideList(SideEnemy).push_back(9);   // a listed id without a unit
    world.NotifySideMorale(SideEnemy, MoraleAllyDestroyed, 4);
    // Id 4 is excluded, and Defeated (1) and Withdrawn (3) are skipped. Ready (0) and
    // DefeatedWithdrawn (2) each lose 3, 100 to 97.
    const int expected[] = {97, 100, 97, 100, 100};
    for (int id = 0; id < 5; ++id) EXPECT_EQ(world.GetUnit(id)->status.morale, expected[id]) << id;
}

TEST(World, FindUnitIdByCharaSearchesTheSideListsInOrder)
{
    CWorld world;
    auto enemy = PlainUnit(5, SideEnemy);
    enemy->status.characterId = 8;
    enemy->status.faceId = 2;
    world.AddUnit(5, std::move(enemy));
    auto player = PlainUnit(9, SidePlayer);
    player->status.characterId = 8;
    world.AddUnit(9, std::move(player));
    // Both units have character 8. The player list is searched first, so 9 is found before the
    // enemy unit 5.
    EXPECT_EQ(world.FindUnitIdByCharaId(8), 9);
    // FindUnitIdByChara matches the face id, which only unit 5 holds as 2.
    EXPECT_EQ(world.FindUnitIdByChara(2), 5);
    EXPECT_EQ(world.FindUnitIdByCharaId(3), -1);
}

TEST(World, LookupsOfUnknownIdsAnswerNull)
{
    CWorld world;
    EXPECT_EQ(world.GetCell(0), nullptr);   // no map
    EXPECT_EQ(world.GetCursorCell(), nullptr);
    EXPECT_EQ(world.GetUnit(-1), nullptr);
    EXPECT_EQ(world.GetWeapon(3), nullptr);
    EXPECT_EQ(world.GetActingUnit(), nullptr);
    EXPECT_EQ(world.FindUnit(4), nullptr);
    // The battle view's reads leave the store as it was.
    const size_t keys = world.GetVariables().size();
    EXPECT_EQ(world.GetSideInTurn(), 0);
    world.GetVariable(VarActingUnit) = 1;
    world.AddUnit(1, PlainUnit(1, SidePlayer));
    EXPECT_EQ(world.GetActingUnitId(), 1);
    EXPECT_EQ(world.GetActingUnit(), world.GetUnit(1));
    EXPECT_EQ(world.FindUnit(1), world.GetUnit(1));
    // The size check spans all the calls above, including the write through GetVariable, so none
    // of them may add a key.
    EXPECT_EQ(world.GetVariables().size(), keys);
}

// The cursor cell's marker is drawn as not pointed at; a cell of a map cut
// short has no marker, and no cursor cell has nothing to clear.
TEST(World, ClearingTheCursorCellsHoverSkipsACellWithoutAMarker)
{
    CWorld world;
    Testing::GridMap grid(world, {"111"});
    auto cutCell = std::make_unique<Map::CMapCell>();
    // Cell (2, 0) is replaced by a bare cell, which has no marker.
    cutCell->index = grid.Cell(2, 0);
    grid.GetMap().PutCell(std::move(cutCell));
    Map::CMapCellMarker& marker = *world.GetCell(grid.Cell(0, 0))->GetMarker();
    marker.SetState(CButton::StateHover);
    // The cursor visits the cut cell, no cell (-1), then cell (0, 0). Only the last clear has a
    // marker to reset.
    for (int cursor : {grid.Cell(2, 0), -1, grid.Cell(0, 0)}) {
        world.SetCursorCellIndex(cursor);
        world.ClearCursorCellHover();
    }
    EXPECT_EQ(marker.GetState(), CButton::StateNormal);
}

TEST(World, MakeCharaRecordStartsFromTheSetTheCampaignOrAFreshRecord)
{
    BattleGame game;
    auto world = game.MakeWorld();
    ParseTrainingSet(world->GetStageProgram(),
                     "<train><lv value=\"9\"/><exp value=\"0\"/><weapon value=\"4\"/><item id=\"MEDI\" attr=\"0\"/></train>");
    CUnit unit;
    unit.status.characterId = CharaIdNames.Find("ENEMY_SOLDIER");
    unit.status.level = 11;
    unit.status.experience = 40;
    unit.status.kills = 2;
    CCharaProgress record;

    unit.trainingSet = 0;
    // Set 0 gives weaponUpgradeLevel 4 from its weapon value. Level and kills come from the unit,
    // and the set's items are not copied.
    ASSERT_TRUE(world->MakeCharaRecord(record, unit));
    EXPECT_EQ(record.weaponUpgradeLevel, 4);
    EXPECT_EQ(record.level, 11);
    EXPECT_EQ(record.kills, 2);
    EXPECT_TRUE(record.items.empty());

    unit.trainingSet = 1;
    // Only one set was parsed, so set 1 is refused.
    EXPECT_FALSE(world->MakeCharaRecord(record, unit));

    unit.trainingSet = -1;
    // With -1 and no campaign progress, a fresh record takes the unit's character and experience
    // with upgrade 0, and no progress entry is created.
    ASSERT_TRUE(world->MakeCharaRecord(record, unit));
    EXPECT_EQ(record.characterId, unit.status.characterId);
    EXPECT_EQ(record.weaponUpgradeLevel, 0);
    EXPECT_EQ(record.experience, 40);
    EXPECT_EQ(game.Database().campaign.GetProgress(unit.status.characterId, false), nullptr);

    game.Database().campaign.GetProgress(unit.status.characterId, true)->weaponUpgradeLevel = 6;
    // Once progress exists, its upgrade level of 6 is used.
    ASSERT_TRUE(world->MakeCharaRecord(record, unit));
    EXPECT_EQ(record.weaponUpgradeLevel, 6);
}

TEST(World, TheEmptyModeStackEndsTheOwnerScene)
{
    CWorld world;
    CModeStack stack;
    stack.OnEmpty(world);   // no owner: nothing
    CBattleOwner scene;
    world.SetOwnerScene(CSmartPointer<CBattleOwner>::Link(&scene));
    // With an owner linked, an empty stack moves the scene to StateLeaveRequest.
    stack.OnEmpty(world);
    EXPECT_EQ(scene.GetState(), CBattleOwner::StateLeaveRequest);
}

} // namespace
} // namespace QLN::SLG
