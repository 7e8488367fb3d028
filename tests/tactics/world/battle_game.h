// A headless game for the battle tests: the demo database loaded from the
// loose demo tree, an input node over scripted input, and a world linked to
// the game as the map scene links it. Units and weapon objects are made as
// the spawn mode and the weapon-object mode will make them.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "database/game_database.h"
#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "framework/game_main.h"
#include "framework/name_table.h"
#include "framework/scenes/data_load_scene.h"
#include "framework/widgets/fade_layer.h"
#include "tactics/map/map_switches.h"
#include "tactics/modes/mode_id.h"
#include "tactics/world/mode_stack.h"
#include "tactics/world/world.h"
#include "tests/data/demo_folders.h"
#include "tests/support/database_start.h"
#include "tests/support/headless_game.h"

namespace QLN::SLG::Testing {

class BattleGame {
public:
    // `tree`: the loose or the packed demo tree.
    explicit BattleGame(const std::string& inputScript = "", const char* tree = DemoData::LooseTree)
        : headless_(inputScript)
    {
        LoadDemoDatabase(tree);
        MakeUnitBadges();
        backBuffer_ = CSmartPointer<CFastPlane>::Link(Game().GetScreen().GetSecondary());
        // No test depends on another's switches.
        Map::MapCursorEnabled = Map::ShowMoveRange = Map::ShowAttackRange = Map::ShowGrid = false;
    }
    ~BattleGame() { DeleteUnitBadges(); }

    // A world linked to the game as the map scene links its own.
    std::unique_ptr<CWorld> MakeWorld()
    {
        auto world = std::make_unique<CWorld>();
        world->game = CSmartPointer<CGameMain>::Link(&Game());
        world->input = &Input();
        world->screen = &backBuffer_;
        return world;
    }

    // A unit of the character built as the spawn mode builds it: from its
    // training set or, without one, from the campaign's record, at its level.
    std::unique_ptr<CUnit> MakeUnit(CWorld& world, const char* character, int side, int trainingSet, int aiType,
                                    int aiParameter = 0)
    {
        auto unit = std::make_unique<CUnit>();
        unit->side = side;
        unit->trainingSet = trainingSet;
        const int characterId = CharaIdNames.Find(character);
        const CCharaProgress* record = trainingSet >= 0 ? world.GetStageProgram().FindTrainingSet(trainingSet)
                                                        : Database().campaign.GetProgress(characterId, true);
        EXPECT_NE(record, nullptr) << character;
        if (record != nullptr) {
            EXPECT_TRUE(Database().charas.SetupUnit(unit->status, characterId, *record, 0)) << character;
        }
        unit->SetAI(CreateUnitAI(aiType, aiParameter));
        return unit;
    }

    // The unit's weapon ids turned into weapon objects of the world, each
    // under the next weapon-object id, upgraded by the unit's own record.
    void MakeWeaponObjects(CWorld& world, CUnit& unit)
    {
        const CCharaProgress* ownProgress =
            unit.trainingSet >= 0 ? world.GetStageProgram().FindTrainingSet(unit.trainingSet) : nullptr;
        for (int& weaponId : unit.status.weaponIds) {
            const CWeapon* record = Database().weapons.Find(weaponId);
            ASSERT_NE(record, nullptr) << weaponId;
            std::unique_ptr<CWeaponAction> object = CreateWeaponAction(record->kind);
            object->weaponId = weaponId;
            object->weapon.CopyFrom(*record);
            ApplyWeaponUpgrade(*object, unit.status, Database().campaign, ownProgress, false);
            const int objectId = world.GetVariable(VarNextWeaponId)++;
            world.AddWeapon(objectId, std::move(object));
            weaponId = objectId;
        }
    }

    // The frame's input, as the frame loop reads it before the scenes.
    void ReadInput(CSceneContext& context) { headless_.ReadInput(context); }

    // One frame as the frame loop runs it, with the world as the context:
    // input first, then the update pass and the draw pass over `root` and
    // the fade layer above it.
    void RunFrame(CWorld& world, CNode& root)
    {
        headless_.ReadInput(world);
        for (bool update : {true, false}) {
            world.pass = update;
            root.Dispatch(world);
            Game().GetFadeLayer()->Dispatch(world);
        }
    }

    // A player reading the battle's messages: when the world's top mode
    // waits for input, one left click in the next frame, and none again
    // until the wait has taken it.
    void ClickThroughWait(const CWorld& world)
    {
        const CSmartPointer<CModeStack>& stack = world.GetModeStack();
        if (headless_.FramesRead() <= clickedAt_ || !stack || stack->IsEmpty() ||
            stack->GetCurrentType() != ModeWaitInput)
            return;
        clickedAt_ = headless_.FramesRead() + 1;
        std::string error;
        EXPECT_TRUE(Script().Parse(std::to_string(clickedAt_) + " tap left\n", error)) << error;
    }

    // The small map tree of tests/fixtures/map instead of the demo's files.
    static void UseMapFixtures()
    {
        CFileAccessor::SetBaseFolder(QLN_FIXTURES "/map/");
        ConfigTable = CConfigTable();
        LoadConfigFile(ConfigTable, ConfigXmlFileName);
    }

    CGameDatabase& Database() { return dynamic_cast<CGameDatabase&>(Game().GetGameData()); }
    CInputNode& Input() { return headless_.Input(); }
    CInputScript& Script() { return headless_.Script(); }
    int FramesRead() const { return headless_.FramesRead(); }
    CGameMain& Game() { return headless_.Game(); }
    IPlatform& Platform() { return headless_.Platform(); }
    CFastPlane& Screen() { return *Game().GetScreen().GetSecondary(); }

private:
    void LoadDemoDatabase(const char* tree)
    {
        CFileAccessor::SetBaseFolder(DemoData::TreeFolder(tree).string());
        QLN::Testing::PrepareDatabaseLoad();
        Database().Load();
    }

    // The overlays of the demo's system layout, as the data load makes them.
    void MakeUnitBadges()
    {
        GUI::LoadGuiFile(Game().GetSystemLayout(), ConfigTable.GetFileName("GUI"));
        constexpr int FirstBadgeGraphic = 201;
        for (int badge = 0; badge < UnitBadgeCount; ++badge)
            UnitBadges[badge] = MakeLayoutSprite(Game().GetSystemLayout(), FirstBadgeGraphic + badge, 0, 0);
    }

    QLN::Testing::CHeadlessGame headless_;
    CSmartPointer<CFastPlane> backBuffer_;
    int clickedAt_ = 0;   // the frame of the last click through a wait
};

} // namespace QLN::SLG::Testing
