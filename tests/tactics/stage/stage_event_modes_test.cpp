// The stage events on the demo's field map: the emitters' command
// sequences, and the script-driven modes they call run from a compiled
// stage function, as a stage file's START runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/name_table.h"
#include "database/game_database.h"
#include "framework/script/call_command.h"
#include "platform/text_codec.h"
#include "tactics/modes/mode_id.h"
#include "tactics/stage/advance_phase.h"
#include "tactics/stage/map_message_panel.h"
#include "tactics/stage/stage_event_commands.h"
#include "tactics/stage/stage_events.h"
#include "tests/tactics/modes/field_battle.h"
#include "tests/tactics/stage/stage_function.h"

namespace QLN::SLG {
namespace {

using Testing::RunStageFunction;
using Testing::FieldBattle;

// "PUSH 7, POP 0, CALL 51" for the block's commands.
std::string Dump(const CCommandBlock& block)
{
    std::string out;
    for (int index = 0; index < block.GetCommandCount(); ++index) {
        const CCommand* command = block.GetCommand(index);
        // Names each command by its dynamic type. Any other type shows as "?", so an unexpected
        // command makes the comparison fail in a readable way.
        const char* name = dynamic_cast<const CPushCommand*>(command)          ? "PUSH"
                           : dynamic_cast<const CPopVariableCommand*>(command) ? "POP"
                           : dynamic_cast<const CCallCommand*>(command)        ? "CALL"
                           : dynamic_cast<const CMapMessageCommand*>(command)  ? "MSG"
                                                                               : "?";
        if (!out.empty()) out += ", ";
        // Each command prints as its name and operand; for POP the operand is the variable slot.
        out += std::string(name) + " " + std::to_string(command->GetOperand());
    }
    return out;
}

TEST(StageEventModes, EmittersAppendTheirExactSequences)
{
    FieldBattle battle("");
    CWorld& world = *battle.world;
    // Registers S1 as unit 3, so the by-name emitters resolve it, while the unknown S9 resolves to
    // -1.
    world.GetStageProgram().RegisterUnitName("S1", 3);
    const int soldier = CharaIdNames.Find("ENEMY_SOLDIER");
    ASSERT_GE(soldier, 0);
    const std::string soldierText = std::to_string(soldier);
    struct Case {
        const char* name;
        std::function<void(CCommandBlock&)> emit;
        std::string expected;
    };
    // For add to map, the unit goes into slot 0 and the cell into slot 1, then facing and effect
    // are pushed before CALL 51. For addchara, index -1 lets the name supply the id (3), and index
    // 5 wins over the name.
    const std::vector<Case> cases = {
        {"add to map", [](CCommandBlock& b) { EmitAddToMap(7, 12, 2, 0, b); },
         "PUSH 7, POP 0, PUSH 12, POP 1, PUSH 2, PUSH 0, CALL 51"},
        {"delete", [](CCommandBlock& b) { EmitDeleteUnit(3, b); }, "PUSH 3, POP 0, CALL 50"},
        {"exit", [](CCommandBlock& b) { EmitExitUnit(3, 1, b); }, "PUSH 3, POP 0, PUSH 1, CALL 52"},
        {"cut-in", [](CCommandBlock& b) { EmitCutIn(2, b); }, "PUSH 2, CALL 59"},
        {"spawn", [](CCommandBlock& b) { EmitSpawnUnit(1, 2, 3, 4, 5, 6, b); },
         "PUSH 1, PUSH 2, PUSH 3, PUSH 4, PUSH 5, PUSH 6, CALL 49"},
        {"equip", [](CCommandBlock& b) { EmitEquipWeapons(4, b); }, "PUSH 4, POP 0, CALL 53"},
        {"map message", [](CCommandBlock& b) { EmitMapMessage(1, 2, 3, 4, 5, true, b); },
         "PUSH 1, PUSH 2, PUSH 3, PUSH 4, PUSH 5, PUSH 1, MSG 0"},
        {"delete by name", [&](CCommandBlock& b) { EmitDeleteUnitByName("S1", world, b); }, "PUSH 3, POP 0, CALL 50"},
        {"equip by unknown name", [&](CCommandBlock& b) { EmitEquipWeaponsByName("S9", world, b); },
         "PUSH -1, POP 0, CALL 53"},
        {"addchara by name",
         [&](CCommandBlock& b) { OnAddCharaElement({-1, "S1", CharaIdNames.Find("ENEMY_SOLDIER"), 0, 1, AINormal, 0}, world, b);
         },
         "PUSH 3, PUSH 0, PUSH " + soldierText + ", PUSH 1, PUSH 1, PUSH 0, CALL 49"},
        {"addchara by index, unknown character",
         [&](CCommandBlock& b) { OnAddCharaElement({5, "S1", -1, -1, 0, AIPlayer, 0}, world, b); },
         "PUSH 5, PUSH -1, PUSH -1, PUSH 0, PUSH 0, PUSH 0, CALL 49"},
        {"addmap by name", [&](CCommandBlock& b) { OnAddMapElement({-1, "S1", 40, 3, -1}, world, b); },
         "PUSH 3, POP 0, PUSH 40, POP 1, PUSH 3, PUSH -1, CALL 51"},
        {"delmap by unknown name", [&](CCommandBlock& b) { OnExitElement({-1, "S9", 1}, world, b); },
         "PUSH -1, POP 0, PUSH 1, CALL 52"},
    };
    for (const Case& c : cases) {
        CCommandBlock block;
        // Each case emits into a fresh block, so no sequence follows another's.
        c.emit(block);
        EXPECT_EQ(Dump(block), c.expected) << c.name;
    }
}

TEST(StageEventModes, SpawnedUnitsWithoutIdSkipTheIdsInUse)
{
    struct Case {
        std::vector<int> idsInUse;
        std::vector<int> expected;
    };
    // Ids of -1 take the next free id counting up from 1000, and the explicit 5 is kept. With 1000
    // and 1002 taken, the spawns -1, 5, -1 get 1001, 5 and 1003.
    const std::vector<Case> cases = {
        {{}, {1000, 5, 1001}},
        {{1000, 1002}, {1001, 5, 1003}},   // a resumed battle holds stored units
    };
    for (const Case& c : cases) {
        FieldBattle battle("");
        for (int id : c.idsInUse) battle.AddUnit(id, "ENEMY_SOLDIER", SideEnemy, -1, AINormal);
        const int soldier = CharaIdNames.Find("ENEMY_SOLDIER");
        auto block = std::make_shared<CCommandBlock>();
        for (int id : {-1, 5, -1}) EmitSpawnUnit(id, -1, soldier, SideEnemy, AINormal, 0, *block);
        ASSERT_TRUE(RunStageFunction(battle, block));
        std::vector<int> spawned;
        // Collects only the ids not set up in advance; the expectation is sorted because spawned
        // takes ids in the order GetUnits yields them.
        for (const auto& [id, unit] : battle.world->GetUnits()) {
            if (std::find(c.idsInUse.begin(), c.idsInUse.end(), id) == c.idsInUse.end()) spawned.push_back(id);
        }
        std::vector<int> expected = c.expected;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(spawned, expected) << "ids in use: " << c.idsInUse.size();
        // Every spawn joins the enemy side list, three beyond the units already there.
        EXPECT_EQ(battle.world->GetSideList(SideEnemy).size(), c.idsInUse.size() + 3);
    }
}

TEST(StageEventModes, SpawnTakesItsRecordByTrainingSetAndSide)
{
    struct Case {
        const char* name;
        const char* character;
        int side;
        int trainingSet;
        bool made;
        int level;               // the unit's level when made
        int keptSet;             // the unit's training-set index
        bool campaignRecord;     // the character has a campaign record afterwards
        int campaignLevel;       // its level, when it has one
    };
    // Training set 0 exists with level 7, while set 9 is missing and gives level 1. A player keeps
    // no set index but gets a campaign record at its level. An enemy from a set keeps index 0 and
    // gets no record. An unknown character makes no unit.
    const std::vector<Case> cases = {
        {"player from a set", "ALLY_RECRUIT", SidePlayer, 0, true, 7, -1, true, 7},
        {"enemy from a set", "ENEMY_SOLDIER", SideEnemy, 0, true, 7, 0, false, 0},
        {"enemy, missing set", "ENEMY_SOLDIER", SideEnemy, 9, true, 1, -1, false, 0},
        {"player, missing set", "ALLY_RECRUIT", SidePlayer, 9, true, 1, -1, true, 1},
        {"unknown character", "NOBODY", SideEnemy, 0, false, 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        FieldBattle battle("");
        CWorld& world = *battle.world;
        CCharaProgress set;
        set.level = 7;
        world.GetStageProgram().AddTrainingSet(set);
        const int character = CharaIdNames.Find(c.character);
        CCampaign& campaign = battle.game.Database().campaign;
        // Erasing the character's campaign entry first means the later check sees only what this
        // spawn made.
        campaign.progress.erase(character);
        auto block = std::make_shared<CCommandBlock>();
        EmitSpawnUnit(4, c.trainingSet, character, c.side, AINormal, 0, *block);
        ASSERT_TRUE(RunStageFunction(battle, block)) << c.name;
        const CUnit* unit = world.GetUnit(4);
        ASSERT_EQ(unit != nullptr, c.made) << c.name;
        EXPECT_EQ(world.CountValues(), 0) << c.name;
        // No unit was made for an unknown character, so there is nothing more to check.
        if (unit == nullptr) continue;
        EXPECT_EQ(unit->status.level, c.level) << c.name;
        EXPECT_EQ(unit->trainingSet, c.keptSet) << c.name;
        EXPECT_EQ(unit->side, c.side) << c.name;
        ASSERT_NE(unit->GetAI(), nullptr) << c.name;
        EXPECT_EQ(unit->position.cell, -1) << c.name;
        // The campaign record is expected only in the player cases, at the unit's level.
        const CCharaProgress* record = campaign.GetProgress(character, false);
        ASSERT_EQ(record != nullptr, c.campaignRecord) << c.name;
        if (record != nullptr) {
            EXPECT_EQ(record->level, c.campaignLevel) << c.name;
        }
    }
}

TEST(StageEventModes, DeleteRemovesTheUnitAndSkipsAMissingOne)
{
    FieldBattle battle("");
    battle.AddUnit(2, "ENEMY_SOLDIER", SideEnemy, -1, AINormal);
    battle.AddUnit(3, "ENEMY_GUNNER", SideEnemy, -1, AINormal);
    auto block = std::make_shared<CCommandBlock>();
    EmitDeleteUnit(2, *block);
    // Id 77 has no unit; deleting it must be skipped without leaving a value on the stack.
    EmitDeleteUnit(77, *block);
    ASSERT_TRUE(RunStageFunction(battle, block));
    EXPECT_EQ(battle.world->GetUnit(2), nullptr);
    EXPECT_NE(battle.world->GetUnit(3), nullptr);
    EXPECT_EQ(battle.world->CountValues(), 0);
}

// The first weapon id of the kind in the demo's weapon file; -1 when none.
int WeaponOfKind(FieldBattle& battle, int kind)
{
    // Returns the first match in the weapons container's iteration order.
    for (const auto& [id, weapon] : battle.game.Database().weapons.weapons)
        if (weapon.kind == kind) return id;
    return -1;
}

TEST(StageEventModes, EquipNumbersEveryWeaponOnceAndOnlyOnce)
{
    FieldBattle battle("");
    CWorld& world = *battle.world;
    std::vector<int> weaponIds;
    for (int kind : {WeaponKind::FIGHT, WeaponKind::FIGHT_COLLAB, WeaponKind::CURE}) {
        weaponIds.push_back(WeaponOfKind(battle, kind));
        ASSERT_GE(weaponIds.back(), 0) << "no weapon of kind " << kind;
    }
    weaponIds.push_back(99999);   // no record: no number, left out
    std::unique_ptr<CUnit> made = battle.game.MakeUnit(world, "PLAYER_VESTOR", SidePlayer, -1, AIPlayer);
    made->id = 0;
    made->status.weaponIds = weaponIds;
    CUnit& unit = *made;
    world.AddUnit(0, std::move(made));
    constexpr int First = 40;
    // Weapon object numbers are handed out from VarNextWeaponId, here starting at 40.
    world.GetVariable(VarNextWeaponId) = First;

    auto block = std::make_shared<CCommandBlock>();
    EmitEquipWeapons(0, *block);
    EmitEquipWeapons(0, *block);   // a second run must not read object ids as weapon ids
    EmitEquipWeapons(55, *block);  // no such unit
    ASSERT_TRUE(RunStageFunction(battle, block));

    // The unknown 99999 is dropped and the three known weapons become 40, 41 and 42, leaving the
    // counter at 43. The second equip run numbers nothing again.
    EXPECT_EQ(unit.status.weaponIds, (std::vector<int>{First, First + 1, First + 2}));
    EXPECT_EQ(world.ReadVariable(VarNextWeaponId), First + 3);
    ASSERT_NE(world.GetWeapon(First), nullptr);
    EXPECT_EQ(world.GetWeapon(First)->weaponId, weaponIds[0]);
    // The collaboration weapon takes a number (41) but no object, so only two weapon objects
    // exist.
    EXPECT_EQ(world.GetWeapon(First + 1), nullptr) << "a collaboration weapon has no object";
    ASSERT_NE(world.GetWeapon(First + 2), nullptr);
    // The cure weapon's object number becomes the unit's heal weapon id.
    EXPECT_EQ(unit.status.healWeaponId, First + 2);
    EXPECT_EQ(world.GetWeapons().size(), 2u);
    EXPECT_EQ(world.CountValues(), 0);
}

TEST(StageEventModes, ALoadedUnitWithWeaponsCountsAsEquipped)
{
    FieldBattle battle("");
    CWorld& world = *battle.world;
    battle.AddUnit(1, "PLAYER_VESTOR", SidePlayer, -1, AIPlayer);
    CSerializer serializer;
    // Stores the world, then loads it into a freshly made world. The unit loaded with its weapons
    // counts as equipped, but the same unit added by code does not.
    serializer.SerializeObject(world);
    std::unique_ptr<CWorld> loaded = battle.game.MakeWorld();
    serializer.SetStoring(false);
    serializer.SerializeObject(*loaded);
    ASSERT_FALSE(serializer.Failed());
    EXPECT_TRUE(loaded->IsUnitEquipped(1));
    EXPECT_FALSE(world.IsUnitEquipped(1)) << "units made by code were not equipped by the mode";
}

// A battle whose world links a built message panel.
struct PanelBattle {
    PanelBattle() : battle("")
    {
        panel.Build(*battle.world);
        // The panel is linked without being owned, and the destructor unlinks it before the panel
        // member is destroyed.
        battle.world->SetMessagePanel(CSmartPointer<CMapMessagePanel>::Link(&panel));
    }
    ~PanelBattle() { battle.world->SetMessagePanel({}); }

    FieldBattle battle;
    CMapMessagePanel panel;
};

TEST(StageEventModes, ThePanelStartsHiddenWithOneWindowPerSide)
{
    PanelBattle scene;
    CStateSwitchOf<CMessageWindow>& windows = scene.panel.GetWindows();
    // The window switch starts hidden, while each side's window inside it is visible.
    EXPECT_FALSE(windows.IsVisible());
    for (int side : {0, 1}) {
        const CMessageWindow* window = windows.GetChild(side);
        ASSERT_NE(window, nullptr) << side;
        EXPECT_EQ(window->GetSide(), side);
        // Both windows sit at the same place, (20, 365).
        EXPECT_EQ(window->GetX(), 20);
        EXPECT_EQ(window->GetY(), 365);
        EXPECT_TRUE(window->IsVisible());
    }
}

TEST(StageEventModes, MessagesShowInTheSpeakersWindowAndCentreOnTheSpeaker)
{
    constexpr int HeroCell = 78;
    // The view starts at x FarView, so an unchanged x shows that no centring happened.
    constexpr int FarView = 12345;
    struct Case {
        const char* name;
        MapMessageElement element;   // its face from faceName
        const char* faceName;
        const char* shownName;   // UTF-8
        bool centred;
    };
    // A speaker found by index, by name, or through a face whose character is on the map centres
    // the view on that unit. A face with no unit shows its name without centring. A masked message
    // shows ？？？. An unknown name or face shows an empty name.
    const std::vector<Case> cases = {
        {"unit by index", {1, 0, "", -1, "SMILE", "A\\nB", false}, "", "ヴェスター", true},
        {"unit by name", {0, -1, "VESTOR", -1, "DEFAULT", "A\\nB", false}, "", "ヴェスター", true},
        {"face with its unit on the map", {0, -1, "", -1, "DEFAULT", "A\\nB", false}, "PLAYER_VESTOR", "ヴェスター", true},
        {"face without a unit", {1, -1, "", -1, "DEFAULT", "A\\nB", false}, "PLAYER_LIMERA", "リメラ", false},
        {"masked", {0, -1, "", -1, "DEFAULT", "A\\nB", true}, "PLAYER_LIMERA", "？？？", false},
        {"unknown unit name", {0, -1, "NOBODY", -1, "DEFAULT", "A\\nB", false}, "", "", false},
        {"unknown face", {1, -1, "", -1, "DEFAULT", "A\\nB", false}, "NOBODY", "", false},
    };
    for (const Case& c : cases) {
        PanelBattle scene;
        MapMessageElement element = c.element;
        // The face is looked up from faceName, and an unknown name gives whatever FaceNames.Find
        // returns for a miss.
        element.face = FaceNames.Find(c.faceName);
        CWorld& world = *scene.battle.world;
        scene.battle.AddUnit(0, "PLAYER_VESTOR", SidePlayer, HeroCell, AIPlayer);
        world.GetStageProgram().RegisterUnitName("VESTOR", 0);
        Map::CMap& map = *world.GetMap();
        map.SetPosition(FarView, 0);
        auto block = std::make_shared<CCommandBlock>();
        // Shows the panel first so the window switch can be checked as visible afterwards.
        EmitMessagePanelVisible(true, *block);
        OnMapMessageElement(element, world, *block);
        ASSERT_TRUE(RunStageFunction(scene.battle, block)) << c.name;

        CStateSwitchOf<CMessageWindow>& windows = scene.panel.GetWindows();
        EXPECT_TRUE(windows.IsVisible()) << c.name;
        // The window shown follows the element's side.
        EXPECT_EQ(windows.GetState(), c.element.side) << c.name;
        CMessageWindow& window = *windows.GetChild(c.element.side);
        EXPECT_EQ(window.GetNameLabel().GetFont().GetText(), Sjis(c.shownName)) << c.name;
        // The \\n escape in the text becomes a real line break in the body label.
        EXPECT_EQ(window.GetBodyLabel().GetFont().GetText(), "A\nB") << c.name;
        EXPECT_EQ(world.CountValues(), 0) << c.name;
        const int viewX = map.GetX();
        const int viewY = map.GetY();
        // Centring is checked by centring on HeroCell again: if the message already centred there,
        // the view does not move.
        if (c.centred) {
            map.CenterOnCell(HeroCell);
            EXPECT_EQ(viewX, map.GetX()) << c.name;
            EXPECT_EQ(viewY, map.GetY()) << c.name;
        } else {
            EXPECT_EQ(viewX, FarView) << c.name;
        }
    }
}

TEST(StageEventModes, OnlyTheValueOneMasksAMessage)
{
    for (int maskValue : {0, 1, 2}) {
        PanelBattle scene;
        CWorld& world = *scene.battle.world;
        const int text = world.AddText("A");
        auto block = std::make_shared<CCommandBlock>();
        // Pushes the six message operands by hand, so the last one, the mask, can take values a
        // bool could not give; the third is Limera's character id.
        for (int value : {0, -1, CharaIdNames.Find("PLAYER_LIMERA"), 0, text, maskValue})
            block->AddCommand(std::make_unique<CPushCommand>(value));
        block->AddCommand(std::make_unique<CMapMessageCommand>());
        ASSERT_TRUE(RunStageFunction(scene.battle, block));
        const std::string shown = scene.panel.GetWindows().GetChild(0)->GetNameLabel().GetFont().GetText();
        // Only 1 masks; both 0 and 2 show the name.
        EXPECT_EQ(shown, Sjis(maskValue == 1 ? "？？？" : "リメラ")) << "mask value " << maskValue;
    }
}

TEST(StageEventModes, ThePhaseCommandAdvancesTheSideAndTheTurn)
{
    struct Case {
        int side, turn;
        int expectedSide, expectedTurn;
    };
    // The side goes 0 to 1 to 2 and back to 0, and the turn grows only when it wraps from 2. An
    // out-of-range side 7 goes to 1, the same as 0.
    const std::vector<Case> cases = {{0, 3, 1, 3}, {1, 3, 2, 3}, {2, 3, 0, 4}, {7, 3, 1, 3}};
    for (const Case& c : cases) {
        FieldBattle battle("");
        CWorld& world = *battle.world;
        CUnit& fallen = battle.AddUnit(2, "ENEMY_SOLDIER", SideEnemy, -1, AINormal);
        fallen.position.state = UnitDefeated;
        world.GetVariable(VarSide) = c.side;
        world.GetVariable(VarTurn) = c.turn;
        auto block = std::make_shared<CCommandBlock>();
        block->AddCommand(std::make_unique<CAdvancePhaseCommand>());
        block->AddCommand(std::make_unique<CPushCommand>(9));   // the function goes on after it
        ASSERT_TRUE(RunStageFunction(battle, block));
        EXPECT_EQ(world.ReadVariable(VarSide), c.expectedSide) << "from side " << c.side;
        EXPECT_EQ(world.ReadVariable(VarTurn), c.expectedTurn) << "from side " << c.side;
        EXPECT_EQ(world.GetUnit(2), nullptr) << "the purge deletes the defeated enemy";
        // 9 on top shows the function went on after the phase command.
        EXPECT_EQ(world.TopValue(), 9);
    }
}

TEST(StageEventModes, AFunctionThatCallsItselfNeverHangsTheBattle)
{
    struct Case {
        const char* what;
        int selfCalls;
        bool callerResumed;   // else the battle ends
    };
    const Case cases[] = {
        {"calls itself once: the deepest call is answered at once", 1, true},
        {"calls itself twice: the answers would never end", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldBattle battle("");
        CStageProgram& program = battle.world->GetStageProgram();
        program.DeclareStageFunction("TEST");   // the name RunStageFunction registers the block under
        const int loopId = program.FindFunctionId("TEST");
        auto block = std::make_shared<CCommandBlock>();
        // The block calls itself selfCalls times, then pushes 9.
        for (int call = 0; call < c.selfCalls; ++call) block->AddCommand(std::make_unique<CCallCommand>(loopId));
        block->AddCommand(std::make_unique<CPushCommand>(9));   // the function goes on after its calls
        // With one self-call, each run returns and its caller resumes. With two, the calls never
        // run out, and the run reports false.
        EXPECT_EQ(RunStageFunction(battle, block, {}, 20), c.callerResumed);
        // The owner's leave request shows that the battle was ended rather than left hanging.
        const bool ended = battle.owner.GetState() == CBattleOwner::StateLeaveRequest;
        EXPECT_EQ(ended, !c.callerResumed);
        if (c.callerResumed) {
            // Each level that resumed pushed its 9, giving one value per level, one short of the
            // mode stack's maximum depth.
            EXPECT_EQ(battle.world->CountValues(), CModeStack::MaxModeDepth - 1) << "each of the function's runs went on";
        }
    }
}

} // namespace
} // namespace QLN::SLG
