// The world half of the suspend file: a demo battle stored, loaded into a
// fresh world, stored again to the same bytes and rebuilt to the same
// units; and damaged records refused without touching the world.
#include <gtest/gtest.h>

#include <cstring>
#include <typeinfo>
#include <string>
#include <vector>

#include "database/ability_effects.h"
#include "tactics/stage/train_grammar.h"
#include "tests/fuzz/world_record.h"
#include "tests/tactics/world/battle_game.h"

namespace QLN::SLG {
namespace {

using Bytes = std::vector<uint8_t>;
using Fuzz::LoadWorld;
using Fuzz::StoreWorld;
using Testing::BattleGame;

// The demo stage's training sets: soldiers, a gunner, the golem.
void FillDemoProgram(CStageProgram& program, int)
{
    // The int argument is ignored, so every call builds the same program.
    program.SetMapId(0);
    // Sets are numbered in parse order: the soldier is 0, the gunner 1 and the golem 2, matching
    // the trainingSet column of DemoUnits.
    ParseTrainingSet(program, "<train name=\"soldier\"><lv value=\"4\"/><exp value=\"0\"/><kill value=\"1\"/>"
                              "<battle hp=\"2\" en=\"0\" tough=\"1\" quick=\"0\"/><weapon value=\"3\"/>"
                              "<skill id=\"BACKUPATTACK\" attr=\"1\"/><item id=\"MEDI\" attr=\"0\"/></train>");
    ParseTrainingSet(program, "<train><lv value=\"6\"/><exp value=\"100\"/>"
                              "<fund strength=\"5\" magic=\"0\" hit=\"20\" avoid=\"0\" defence=\"0\" skill=\"10\" sp=\"0\"/>"
                              "<weapon value=\"5\"/><skill id=\"EN_RECOVER_S\" attr=\"0\"/></train>");
    ParseTrainingSet(program, "<train><lv value=\"8\"/><exp value=\"0\"/><battle hp=\"4\" en=\"4\" tough=\"4\" quick=\"0\"/>"
                              "</train>");
}

struct UnitRow {
    int id;
    const char* character;
    int side, trainingSet, aiType, aiParameter, cell;
};
// Player rows use trainingSet -1, so their records come from the campaign progress set up in
// BuildDemoBattle.
const UnitRow DemoUnits[] = {
    {0, "PLAYER_VESTOR", SidePlayer, -1, AIPlayer, 0, 78},  {1, "PLAYER_LIMERA", SidePlayer, -1, AIPlayer, 0, 79},
    {2, "ENEMY_SOLDIER", SideEnemy, 0, AINormal, 0, 20},    {3, "ENEMY_SOLDIER", SideEnemy, 0, AIWait, 2, 21},
    {4, "ENEMY_GUNNER", SideEnemy, 1, AIBattery, 0, 10},    {5, "NEUTRAL_GOLEM", SideNeutral, 2, AIWall, 0, 45},
};

// The demo battle after a few turns.
void BuildDemoBattle(BattleGame& game, CWorld& world)
{
    // The loader is kept for rebuilds after a load. The direct call fills the program this world
    // plays now.
    world.SetStageProgramLoader(FillDemoProgram);
    FillDemoProgram(world.GetStageProgram(), 1);
    CCampaign& campaign = game.Database().campaign;
    // Campaign progress gives VESTOR a weapon upgrade of 3 and LIMERA level 5 with SPRECOVER
    // trained, so the player records differ from fresh ones.
    campaign.GetProgress(CharaIdNames.Find("PLAYER_VESTOR"), true)->weaponUpgradeLevel = 3;
    CCharaProgress* limera = campaign.GetProgress(CharaIdNames.Find("PLAYER_LIMERA"), true);
    limera->level = 5;
    limera->trainedAbilities = {{Ability::SPRECOVER, 0}};
    for (const UnitRow& row : DemoUnits) {
        std::unique_ptr<CUnit> unit =
            game.MakeUnit(world, row.character, row.side, row.trainingSet, row.aiType, row.aiParameter);
        unit->id = row.id;
        unit->position.cell = row.cell;
        game.MakeWeaponObjects(world, *unit);
        world.AddUnit(row.id, std::move(unit));
    }
    CUnit& vestor = *world.GetUnit(0);
    // Each change below moves a stored field away from its default, so a field the record dropped
    // would show in the comparisons.
    vestor.status.consumption.hp = 700;
    vestor.status.AddMorale(12);
    vestor.status.spiritFlags.flags[3] = true;
    vestor.position.state = UnitDone;
    vestor.position.facing = FacingRight;
    vestor.position.revealed = true;
    world.GetUnit(2)->status.statusCounters.counters[0] = 1;
    world.GetUnit(2)->status.consumption.en = 5;
    // The gunner's first weapon object keeps one round left.
    world.GetWeapon(world.GetUnit(4)->status.weaponIds[0])->ammunitionLeft = 1;
    // Unit 3 is defeated and unit 1 is marked fallen, so both kinds of state reach the record.
    world.GetUnit(3)->position.state = UnitDefeated;
    world.GetFallenSet().insert(1);
    world.GetVariable(VarTurn) = 3;
    world.GetVariable(VarSide) = SideEnemy;
    world.GetVariable(VarStage) = 1;
    world.GetVariable(7) = 2;
}

std::vector<int> Statistics(const CUnitStatus& status)
{
    // Gathered into one vector so a mismatch prints every statistic of the unit at once.
    return {status.GetStrength(), status.GetMagic(), status.GetHit(),   status.GetAvoid(), status.GetDefence(),
            status.GetSkill(),    status.GetSp(),    status.GetHp(),    status.GetEn(),    status.GetTough(),
            status.GetQuick(),    status.GetMove(),  status.GetJump()};
}

void ExpectSameWeapon(const CWeaponAction& loaded, const CWeaponAction& original)
{
    // The loaded object must be of the same class as the stored one, not only carry the same
    // fields.
    EXPECT_EQ(typeid(loaded), typeid(original));
    EXPECT_EQ(loaded.weaponId, original.weaponId);
    EXPECT_EQ(loaded.ammunitionLeft, original.ammunitionLeft);
    const CWeapon& a = loaded.weapon;
    const CWeapon& b = original.weapon;
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ((std::vector<int>{a.kind, a.attack, a.minRange, a.maxRange, a.height, a.enCost, a.ammunition,
                                a.moraleNeeded, a.upgradeClass, a.hitCorrection, a.criticalCorrection}),
              (std::vector<int>{b.kind, b.attack, b.minRange, b.maxRange, b.height, b.enCost, b.ammunition,
                                b.moraleNeeded, b.upgradeClass, b.hitCorrection, b.criticalCorrection}));
}

TEST(WorldRecord, DemoBattleStoresLoadsAndRebuildsToTheSameUnits)
{
    BattleGame game;
    auto original = game.MakeWorld();
    BuildDemoBattle(game, *original);
    const Bytes stored = StoreWorld(*original);

    auto loaded = game.MakeWorld();
    // The loader must be set before RebuildAfterLoad, which refuses a world that has none.
    loaded->SetStageProgramLoader(FillDemoProgram);
    ASSERT_TRUE(LoadWorld(stored, *loaded));
    // A second store of the loaded world must match byte for byte, so nothing is lost or reordered
    // in the round trip.
    EXPECT_EQ(StoreWorld(*loaded), stored) << "stored again, the bytes differ";
    ASSERT_TRUE(loaded->RebuildAfterLoad());
    // The rebuild must leave every stored field as it was loaded.
    EXPECT_EQ(StoreWorld(*loaded), stored) << "the rebuild changed the record";

    EXPECT_EQ(loaded->GetSideList(SideEnemy), original->GetSideList(SideEnemy));
    EXPECT_EQ(loaded->GetFallenSet(), original->GetFallenSet());
    EXPECT_EQ(loaded->GetMusicNumber(), original->GetMusicNumber());
    ASSERT_EQ(loaded->GetUnits().size(), original->GetUnits().size());
    for (const auto& [id, before] : original->GetUnits()) {
        SCOPED_TRACE("unit " + std::to_string(id));
        const CUnit* after = loaded->GetUnit(id);
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(Statistics(after->status), Statistics(before->status));
        EXPECT_EQ(after->status.talents, before->status.talents);
        EXPECT_EQ(after->status.abilities, before->status.abilities);
        EXPECT_EQ(after->status.spiritSlots, before->status.spiritSlots);
        EXPECT_EQ(after->status.items, before->status.items);
        EXPECT_EQ(after->position, before->position);
        ASSERT_NE(after->GetAI(), nullptr);
        // The AI objects are compared by type and parameter, since they are distinct objects.
        EXPECT_EQ(after->GetAI()->GetType(), before->GetAI()->GetType());
        EXPECT_EQ(after->GetAI()->GetParameter(), before->GetAI()->GetParameter());
        // The weapon lists must match exactly before each object id is looked up in both worlds.
        ASSERT_EQ(after->status.weaponIds, before->status.weaponIds);
        for (int objectId : before->status.weaponIds)
            ExpectSameWeapon(*loaded->GetWeapon(objectId), *original->GetWeapon(objectId));
    }
}

TEST(WorldRecord, RebuildRefusesDataThatNoLongerFit)
{
    struct Case {
        const char* title;
        void (*damage)(CWorld& world);
    };
    // Each damage is applied after a good load, so only RebuildAfterLoad can refuse it: no loader,
    // a loader whose program has no training sets, character id 999 and weapon id 999.
    const Case cases[] = {
        {"no stage program", [](CWorld& world) { world.SetStageProgramLoader(nullptr); }},
        {"a training set the program lacks",
         [](CWorld& world) { world.SetStageProgramLoader([](CStageProgram& program, int) { program.SetMapId(0); }); }},
        {"an unknown character", [](CWorld& world) { world.GetUnit(0)->status.characterId = 999; }},
        {"an unknown weapon", [](CWorld& world) { world.GetWeapon(0)->weaponId = 999; }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.title);
        BattleGame game;
        auto original = game.MakeWorld();
        BuildDemoBattle(game, *original);
        auto loaded = game.MakeWorld();
        loaded->SetStageProgramLoader(FillDemoProgram);
        ASSERT_TRUE(LoadWorld(StoreWorld(*original), *loaded));
        test.damage(*loaded);
        EXPECT_FALSE(loaded->RebuildAfterLoad());
    }
}

// Where the fields of the played world's record lie.
struct RecordLayout {
    // Byte offsets into the record. The variable count sits after 4 leading bytes, and every count
    // is a 4-byte int.
    size_t variableCount = 4;
    size_t firstSideList = 0;
    size_t fallenCount = 0;
    size_t unitCount = 0;
    size_t firstUnit = 0;
    size_t secondUnit = 0;
    size_t weaponCount = 0;
};

RecordLayout LayoutOf(CWorld& world, size_t recordSize)
{
    RecordLayout layout;
    // Each variable takes 8 bytes after the 4 leading bytes and the 4-byte count. With 3 variables
    // the first side list's count starts at 8 + 24 = 32.
    layout.firstSideList = 8 + 8 * world.GetVariables().size();
    layout.fallenCount = layout.firstSideList;
    // Every side list is a 4-byte count plus 4 bytes per id, and the fallen set follows the last
    // side.
    for (int side = 0; side < SideCount; ++side) layout.fallenCount += 4 + 4 * world.GetSideList(side).size();
    layout.unitCount = layout.fallenCount + 4 + 4 * world.GetFallenSet().size();
    layout.firstUnit = layout.unitCount + 4;
    CSerializer unit;
    // The record is taken to store units in the map's order, so the first unit's serialized size
    // marks where the second unit starts.
    unit.SerializeObject(*world.GetUnits().begin()->second);
    layout.secondUnit = layout.firstUnit + unit.GetBuffer().size();
    // Weapons close the record: a 4-byte count and 16 bytes per object. So with n objects the
    // count lies 4 + 16n bytes before the end.
    layout.weaponCount = recordSize - 4 - 16 * world.GetWeapons().size();
    return layout;
}

// Takes the record by value, so each damaged case patches its own copy of the good bytes.
Bytes Patched(Bytes bytes, size_t offset, int32_t value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);   // little-endian, as the record
    return bytes;
}

// A world that shares nothing with the played one, so a partial load shows.
std::unique_ptr<CWorld> OtherWorld()
{
    auto world = std::make_unique<CWorld>();
    auto unit = std::make_unique<CUnit>();
    unit->id = 42;
    unit->side = SideNeutral;
    world->AddUnit(42, std::move(unit));
    world->AddWeapon(8, CreateWeaponAction(WeaponKind::MAGIC));
    world->GetVariable(8) = 8;
    world->SetMusicNumber(6);
    return world;
}

TEST(WorldRecord, DamagedRecordsAreRefusedAndLeaveTheWorldAlone)
{
    CWorld played;
    Fuzz::FillPlayedWorld(played);
    const Bytes good = StoreWorld(played);
    const RecordLayout at = LayoutOf(played, good.size());
    // The AI type sits 8 bytes before the end of the first unit's record.
    const size_t firstAiType = at.secondUnit - 8;
    // A weapon record opens with its object id, so the kind lies 4 bytes into the first one, 8
    // bytes past the count.
    const size_t firstWeaponKind = at.weaponCount + 8;

    std::vector<std::pair<std::string, Bytes>> damaged = {
        {"negative variable count", Patched(good, at.variableCount, -1)},
        {"huge variable count", Patched(good, at.variableCount, 0x7FFFFFFF)},
        {"negative side list", Patched(good, at.firstSideList, -2)},
        {"huge fallen set", Patched(good, at.fallenCount, 0x40000000)},
        {"negative unit count", Patched(good, at.unitCount, -1)},
        {"huge unit count", Patched(good, at.unitCount, 0x7FFFFFFF)},
        {"negative weapon count", Patched(good, at.weaponCount, -5)},
        {"huge weapon count", Patched(good, at.weaponCount, 0x10000000)},
        {"weapon kind 12", Patched(good, firstWeaponKind, 12)},
        {"weapon kind -1", Patched(good, firstWeaponKind, -1)},
        {"AI type 9", Patched(good, firstAiType, 9)},
        {"AI type -2", Patched(good, firstAiType, -2)},
    };
    // Every proper prefix, from no bytes up to one byte short of the whole, must be refused too.
    for (size_t length = 0; length < good.size(); ++length)
        damaged.emplace_back("cut at " + std::to_string(length), Bytes(good.begin(), good.begin() + length));

    for (const auto& [title, bytes] : damaged) {
        SCOPED_TRACE(title);
        auto world = OtherWorld();
        // The world is stored before and after each failed load; equal bytes show nothing was
        // partly applied.
        const Bytes before = StoreWorld(*world);
        EXPECT_FALSE(LoadWorld(bytes, *world));
        EXPECT_EQ(StoreWorld(*world), before);
    }
}

TEST(WorldRecord, BareUnitsAtTheEndOfTheRecordLoad)
{
    CWorld bare;
    for (int id : {3, 4}) {
        // These units carry no AI object. Stored last, they must still load and store back to the
        // same bytes.
        auto unit = std::make_unique<CUnit>();
        unit->id = id;
        bare.AddUnit(id, std::move(unit));
    }
    const Bytes stored = StoreWorld(bare);
    CWorld loaded;
    ASSERT_TRUE(LoadWorld(stored, loaded));
    EXPECT_EQ(loaded.GetUnits().size(), 2u);
    EXPECT_EQ(StoreWorld(loaded), stored);
}

TEST(WorldRecord, DuplicateIdsKeepTheFirstRecord)
{
    CWorld played;
    Fuzz::FillPlayedWorld(played);
    const Bytes good = StoreWorld(played);
    const RecordLayout at = LayoutOf(played, good.size());
    const int firstUnitId = played.GetUnits().begin()->first;
    // The second unit's id becomes the first unit's, and the second weapon record's object id, 16
    // bytes after the first, becomes 0.
    Bytes bytes = Patched(good, at.secondUnit, firstUnitId);
    bytes = Patched(bytes, at.weaponCount + 4 + 16, 0);

    CWorld loaded;
    ASSERT_TRUE(LoadWorld(bytes, loaded));
    // Duplicates are dropped rather than replacing, so there is one unit and one weapon fewer. The
    // kept unit and weapon 0 carry the first record's side, level and weaponId.
    EXPECT_EQ(loaded.GetUnits().size(), played.GetUnits().size() - 1);
    EXPECT_EQ(loaded.GetUnit(firstUnitId)->side, played.GetUnit(firstUnitId)->side);
    EXPECT_EQ(loaded.GetUnit(firstUnitId)->status.level, played.GetUnit(firstUnitId)->status.level);
    EXPECT_EQ(loaded.GetWeapons().size(), played.GetWeapons().size() - 1);
    EXPECT_EQ(loaded.GetWeapon(0)->weaponId, played.GetWeapon(0)->weaponId);
}

TEST(WorldRecord, LoadedVariablesOverrideAReset)
{
    CWorld played;
    Fuzz::FillPlayedWorld(played);
    CWorld loaded;
    loaded.GetVariable(VarFreshStart) = 1;
    loaded.GetVariable(VarTurn) = 12;
    ASSERT_TRUE(LoadWorld(StoreWorld(played), loaded));
    // The record's VarTurn of 4 replaces the 12 set before loading.
    EXPECT_EQ(loaded.ReadVariable(VarTurn), 4);
    EXPECT_EQ(loaded.ReadVariable(VarFreshStart), 1);   // the store is not emptied
    // These values come from the world FillPlayedWorld builds: variable 3, music 2, unit 9 without
    // an AI, and unit 5 whose CWaitAI has a wait count of 2.
    EXPECT_EQ(loaded.ReadVariable(3), 1);
    EXPECT_EQ(loaded.GetMusicNumber(), 2);
    EXPECT_EQ(loaded.GetUnit(9)->GetAI(), nullptr);
    EXPECT_EQ(dynamic_cast<CWaitAI*>(loaded.GetUnit(5)->GetAI())->waitCount, 2);
}

} // namespace
} // namespace QLN::SLG
