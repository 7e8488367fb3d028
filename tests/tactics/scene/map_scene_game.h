// A headless game that runs the map scene as the chapter driver calls it:
// the demo database with its first chapter current, the test stage for
// every stage type, the demo's music and sound effects over the silent
// device (its journal is the sound log), a user folder of the test's own,
// and a root stack whose bottom scene calls scene 7 with the test's values
// and keeps what the map scene leaves. Scene 9 is a stand-in that counts
// its openings and returns after a few frames.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "database/game_database.h"
#include "framework/file/file_accessor.h"
#include "framework/scene_factory.h"
#include "framework/sound/bgm_list.h"
#include "framework/sound/bgm_manager.h"
#include "framework/sound/se_manager.h"
#include "framework/sound/sound_lists.h"
#include "framework/widgets/fade_layer.h"
#include "platform/silent_sound_device.h"
#include "tactics/map_scene.h"
#include "tactics/modes/mode_id.h"
#include "tactics/world/battle_exchange.h"
#include "tactics/world/mode_stack.h"
#include "tests/support/test_folder.h"
#include "tests/tactics/stage/test_stage.h"
#include "tests/tactics/world/battle_game.h"

namespace QLN::SLG::Testing {

// The chapter driver's part: pushes the values (bottom first), calls the map
// scene once and keeps the values it finds on return, bottom first.
class CCallingScene : public CNodeList {
public:
    explicit CCallingScene(std::vector<int> values) : values_(std::move(values)) {}
    void Update(CSceneContext& context) override
    {
        if (GetState() != 0) return;
        SetState(1);
        for (int value : values_) context.PushValue(value);
        GetManager()->Call(SceneMap, true);
    }
    int OnResume(int returnedType, CSceneContext& context) override
    {
        returned = true;
        while (context.CountValues() > 0) {
            left.insert(left.begin(), context.TopValue());
            context.PopValue();
        }
        return 0;
    }

    bool returned = false;
    std::vector<int> left;

private:
    std::vector<int> values_;
};

// The battle demo's stand-in: returns on its fifth update.
class CBattleDemoStandIn : public CNodeList {
public:
    static constexpr int Updates = 5;
    void Update(CSceneContext& context) override
    {
        if (++updates_ == Updates) GetManager()->Return();
    }

private:
    int updates_ = 0;
};

using TestModeMaker = std::function<std::unique_ptr<CCompositeNode>()>;

// The test stage with the test's own modes over its hooks.
class CMapSceneTestStage : public CTestStage {
public:
    explicit CMapSceneTestStage(const std::map<int, TestModeMaker>& modes) : modes_(modes) {}
    void BuildStageStates(CWorld& world) override
    {
        CTestStage::BuildStageStates(world);
        for (const auto& [number, make] : modes_) AddMode(number, make(), world);
    }

private:
    const std::map<int, TestModeMaker>& modes_;
};

// A phase that never ends: the battle stays where START left it.
class CHoldMode : public CCompositeNode {};

class MapSceneGame {
public:
    // The chapter's battle step (data1/stage/c01.xml).
    static constexpr int FirstBattleStep = 1;

    MapSceneGame()
    {
        CFileAccessor::SetUserFolder(userFolder_.Path().string());
        CGameDatabase& database = battle_.Database();
        CScenario* chapter = database.scenarios.Find(database.scenarios.names.Find("01_C"));
        EXPECT_NE(chapter, nullptr);
        if (chapter != nullptr) root.scenario = CSmartPointer<CScenario>::Link(chapter);
        LoadSounds();
        backBuffer_ = CSmartPointer<CFastPlane>::Link(&battle_.Screen());
        root.game = CSmartPointer<CGameMain>::Link(&battle_.Game());
        root.input = &battle_.Input();
        root.screen = &backBuffer_;
        root.music = &music_;
        root.soundEffects = &soundEffects_;
        root.exchange = exchange;
        factory_->Register(SceneMap, [] { return CSmartPointer<CCompositeNode>(new CMapScene); });
        factory_->Register(SceneBattleDemo, [this] {
            demoOpenedAt.push_back(frame);
            return CSmartPointer<CCompositeNode>(new CBattleDemoStandIn);
        });
        scenes = std::make_unique<CSceneManager>(factory_);
        for (int type = 0; type < 10; ++type)
            RegisterStageClass(type, [this] { return std::make_unique<CMapSceneTestStage>(modes); });
    }
    // The scenes go while the game they point into is still there.
    ~MapSceneGame()
    {
        scenes.reset();
        ClearStageClasses();
    }

    // A caller that enters the map scene with these values (bottom first),
    // run until the map scene is current.
    void Enter(std::vector<int> values)
    {
        auto* caller = new CCallingScene(std::move(values));
        caller_ = caller;
        factory_->Register(SceneScenario, [caller] { return CSmartPointer<CCompositeNode>(caller); });
        scenes->Jump(SceneScenario);
        RunFrame();
    }
    // The bonus state below the stage, as a fresh battle is entered.
    void EnterFresh(int bonusState = 0) { Enter({bonusState, FirstBattleStep}); }

    // One frame as the game loop runs it: input, then the scenes and the
    // fade layer in the update and the draw pass, then the sound lists' tick.
    void RunFrame()
    {
        battle_.ReadInput(root);
        for (bool update : {true, false}) {
            root.pass = update;
            scenes->Dispatch(root);
            Game().GetFadeLayer()->Dispatch(root);
        }
        music_.Update();
        Game().GetSoundEffects().Tick();
        device_.AdvanceFrame();
        ++frame;
        if (clicksThroughWaits && Scene() != nullptr) battle_.ClickThroughWait(World());
    }

    // Frames until `done` holds; false when the cap came first.
    bool RunUntil(const std::function<bool()>& done, int cap = 2000)
    {
        for (int count = 0; count < cap; ++count) {
            if (done()) return true;
            RunFrame();
        }
        return done();
    }

    // Frames until the battle sequence has asked for the phase, that is
    // until START has returned; false when the scene left or the cap came.
    bool RunThroughStart()
    {
        const bool asked = RunUntil([this] {
            if (Scene() == nullptr) return true;
            const std::vector<int>& numbers = Stage().requested;
            return std::find(numbers.begin(), numbers.end(), ModePhase) != numbers.end();
        });
        return asked && Scene() != nullptr;
    }

    // Null once the map scene has left.
    CMapScene* Scene() { return dynamic_cast<CMapScene*>(scenes->GetCurrentScene().get()); }
    CWorld& World() { return Scene()->GetWorld(); }
    CTestStage& Stage() { return dynamic_cast<CTestStage&>(*World().GetModeStack()->GetFactory()); }
    const CCallingScene& Caller() const { return *caller_; }
    bool Returned() const { return caller_ != nullptr && caller_->returned; }

    // The sound log: "file call" lines without their frame numbers.
    std::vector<std::string> SoundLog() const
    {
        std::vector<std::string> log;
        for (const std::string& line : device_.Journal()) log.push_back(line.substr(line.find(' ') + 1));
        return log;
    }

    std::filesystem::path SuspendFile() const { return userFolder_.Path() / "savedata" / "data.con"; }
    std::filesystem::path DamagedSuspendFile() const { return userFolder_.Path() / "savedata" / "data.con.bad"; }
    CGameDatabase& Database() { return battle_.Database(); }
    CGameMain& Game() { return battle_.Game(); }
    CInputScript& Script() { return battle_.Script(); }

private:
    void LoadSounds()
    {
        BgmNames = CNameTable();
        SeNames = CNameTable();
        musicList_->SetSoundFactory(&device_);
        LoadBgmLists(*musicList_, ConfigTable.GetFileName("BGM"), ConfigTable.GetFileName("BGM_ID"));
        CSoundEffectListLoader& effects = Game().GetSoundEffects();
        effects.SetSoundFactory(&device_);
        LoadSeLists(effects, ConfigTable.GetFileName("SE"), ConfigTable.GetFileName("SE_ID"));
    }

    QLN::Testing::CTestFolder userFolder_;
    BattleGame battle_;
    CSilentSoundDevice device_{4};
    CSmartPointer<CBgmList> musicList_{new CBgmList};
    CBgmManager music_{musicList_};
    CSeManager soundEffects_{Game().GetSoundEffects()};
    CSmartPointer<CFastPlane> backBuffer_;
    CSmartPointer<CSceneFactory> factory_{new CSceneFactory};
    CCallingScene* caller_ = nullptr;

public:
    CSceneContext root;
    CSmartPointer<CBattleExchange> exchange{new CBattleExchange};
    std::unique_ptr<CSceneManager> scenes;
    // Modes every battle's stage gets, by number (the phase, for a start).
    std::map<int, TestModeMaker> modes;
    // The frames at which the battle demo was called.
    std::vector<int> demoOpenedAt;
    int frame = 0;
    // Events' waits for input are clicked through, as a player reads on.
    bool clicksThroughWaits = true;
};

} // namespace QLN::SLG::Testing
