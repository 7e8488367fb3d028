// Any bytes as a stage file, played as a battle the way --stage plays one:
// a one-battle chapter of a new campaign on the demo's database, which is
// loaded once; the map scene builds the map, the stage class and its rules
// from the file, and the battle bot plays the player's side against the
// computer's for two turns. So the stage's events and rules run, units come,
// fight, withdraw and leave, and the map draws them, whatever the text.
// Exchanges stay on the map, pictures are small and only some frames are
// drawn, to keep each run short.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "app/name_tables.h"
#include "app/scene_registry.h"
#include "battle/battle_modes.h"
#include "framework/config_table.h"
#include "framework/draw/gui_library.h"
#include "framework/file/file_accessor.h"
#include "framework/game_main.h"
#include "framework/input_node.h"
#include "framework/scene_manager.h"
#include "framework/scenes/data_load_scene.h"
#include "framework/sound/sound_lists.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "platform/random_generator.h"
#include "platform/silent_sound_device.h"
#include "stages/stage_classes.h"
#include "story/stage_trial_scene.h"
#include "tactics/map/map_switches.h"
#include "tactics/map_scene.h"
#include "tactics/world/battle_exchange.h"
#include "tactics/world/world.h"
#include "tests/platform/image_bytes.h"
#include "tests/support/database_start.h"
#include "tests/support/watched_scene.h"
#include "tests/tactics/bot/battle_bot.h"
#include "fuzz_folder.h"

namespace {

using namespace QLN;

// The input's place, beside links to the demo tree's files.
constexpr const char* StageFile = "data1/fuzz.xml";
constexpr const char* SmallBmp = "picture.bmp";
// On the demo's stages: the start event, the first turn's player and enemy
// phases with their exchanges on the map, and the next turn's player phase
// up to the enemy's, whose start removes the enemies that withdrew.
constexpr int FrameCap = 1200;
// The bot reads the world, not the screen: every fourth frame is drawn,
// enough to draw whatever the map holds.
constexpr int DrawnFrameEvery = 4;

// The platform's input source, which lives as long as the game: each battle
// plays a script of its own, its frames counted from the battle's first.
class CBattleInput : public IInputSource {
public:
    CInputScript& Start(int framesBefore)
    {
        script_ = std::make_unique<CInputScript>();
        framesBefore_ = framesBefore;
        return *script_;
    }
    bool Apply(int frame, CInputLatch& latch) override
    {
        return script_ != nullptr && script_->Apply(frame - framesBefore_, latch);
    }
    bool TakeAnswer() override { return script_ == nullptr || script_->TakeAnswer(); }
    void Stop() { script_.reset(); }

private:
    std::unique_ptr<CInputScript> script_;
    int framesBefore_ = 0;
};

// The map scene being played; the scene stack makes it when the battle starts.
using CWatchedMapScene = Testing::CWatchedScene<SLG::CMapScene>;

// In the battle demo's place: an exchange the stage wants animated goes
// back to the map at once.
class CSkippedDemoScene : public CNodeList {
public:
    void Update(CSceneContext&) override { GetManager()->Return(); }
};

// Where the trial goes when the battle is over.
class CBattleOverScene : public CNodeList {};

// The game as start-up and the data load leave it, made once: the demo
// database, the sound names, the system layout and the unit badges.
class CBattleGame {
public:
    CBattleGame()
    {
        LinkDemoTree();
        auto input = std::make_unique<CBattleInput>();
        input_ = input.get();
        platform_ = CreateHeadlessPlatform(std::move(input));
        HandNameTablesToLabels();
        Battle::RegisterBattleModes();
        SLG::RegisterStageClasses();
        CGameMain::RunOptions options;
        options.gameData = MakeGameData();
        game_ = std::make_unique<CGameMain>(*platform_, sound_, options);
        inputNode_ = std::make_unique<CInputNode>(*platform_, *game_);
        backBuffer_ = CSmartPointer<CFastPlane>::Link(game_->GetScreen().GetSecondary());

        Testing::PrepareDatabaseLoad();
        LoadSeLists(game_->GetSoundEffects(), ConfigTable.GetFileName("SE"), ConfigTable.GetFileName("SE_ID"));
        GUI::LoadGuiFile(game_->GetSystemLayout(), ConfigTable.GetFileName("GUI"));
        game_->GetGameData().Load();
        constexpr int FirstBadgeGraphic = 201;
        for (int badge = 0; badge < UnitBadgeCount; ++badge)
            UnitBadges[badge] = MakeLayoutSprite(game_->GetSystemLayout(), FirstBadgeGraphic + badge, 0, 0);

        scenes_ = MakeSceneFactory();
        RegisterStageTrial(*scenes_, StageFile);
        scenes_->Register(SceneMap, [] { return CSmartPointer<CCompositeNode>(new CWatchedMapScene); });
        scenes_->Register(SceneBattleDemo, [] { return CSmartPointer<CCompositeNode>(new CSkippedDemoScene); });
        scenes_->Register(SceneTitle, [] { return CSmartPointer<CCompositeNode>(new CBattleOverScene); });
    }

    void Play(const uint8_t* data, size_t size)
    {
        Fuzz::Folder().Put(StageFile, data, size);
        GameRandom.SetSeed(1);
        ClearFade();
        CSceneContext context;
        context.game = CSmartPointer<CGameMain>::Link(game_.get());
        context.input = inputNode_.get();
        context.screen = &backBuffer_;
        context.exchange = CSmartPointer<CBattleExchange>(new CBattleExchange);
        SLG::Testing::CBattleBot bot(input_->Start(framesRun_), {});
        {
            CSceneManager scenes(CSmartPointer<CStateFactory>::Link(scenes_.get()));
            scenes.Jump(SceneLogo);
            for (int frame = 1; frame <= FrameCap && scenes.GetCurrentType() != SceneTitle; ++frame) {
                RunFrame(scenes, context, frame % DrawnFrameEvery == 0);
                if (CWatchedMapScene* map = CWatchedMapScene::current) {
                    SLG::CWorld& world = map->GetWorld();
                    world.GetVariable(SLG::VarBattleAnimation) = 0;
                    bot.AfterFrame(frame, world);
                }
            }
        }
        input_->Stop();
        SLG::Map::MapCursorEnabled = SLG::Map::ShowMoveRange = SLG::Map::ShowAttackRange = false;
    }

private:
    // The demo tree's files, linked into the scratch folder the game reads,
    // every picture replaced by a small one of its kind: the battle's logic
    // and its drawing walk are what this target is for, while decoding and
    // blitting whole pictures would take most of each run (the picture
    // readers have targets of their own).
    static void LinkDemoTree()
    {
        namespace fs = std::filesystem;
        const fs::path folder = Fuzz::Folder().Path();
        constexpr int Side = 8;
        const std::vector<uint32_t> pixels(Side * Side, 0x336699);
        const std::vector<uint8_t> bmp = TestImages::Bmp24(Side, Side, pixels);
        Fuzz::Folder().Put(SmallBmp, bmp.data(), bmp.size());
        Fuzz::Folder().PutPicture();
        const fs::path tree = QLN_DEMO_TREE;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(tree)) {
            const fs::path link = folder / entry.path().lexically_relative(tree);
            const fs::path extension = entry.path().extension();
            if (entry.is_directory())
                fs::create_directories(link);
            else if (extension == ".bmp")
                fs::create_symlink(folder / SmallBmp, link);
            else if (extension == ".yga")
                fs::create_symlink(folder / Fuzz::PictureName, link);
            else
                fs::create_symlink(entry.path(), link);
        }
    }

    // A battle cut off by the cap may leave a fade running.
    void ClearFade()
    {
        CFadeLayer& fade = *game_->GetFadeLayer();
        fade.SetState(CFadeLayer::StateIdle);
        fade.SetVisible(false);
    }

    // As the frame loop runs a frame.
    void RunFrame(CSceneManager& scenes, CSceneContext& context, bool drawn)
    {
        platform_->PumpEvents();
        ++framesRun_;
        context.pass = true;
        inputNode_->Dispatch(context);
        scenes.Dispatch(context);
        game_->GetFadeLayer()->Dispatch(context);
        if (!drawn) return;
        context.pass = false;
        scenes.Dispatch(context);
        game_->GetFadeLayer()->Dispatch(context);
    }

    CBattleInput* input_ = nullptr;   // owned by the platform
    std::unique_ptr<IPlatform> platform_;
    CSilentSoundDevice sound_{1};
    std::unique_ptr<CGameMain> game_;
    std::unique_ptr<CInputNode> inputNode_;
    CSmartPointer<CFastPlane> backBuffer_;
    CSmartPointer<CSceneFactory> scenes_;
    int framesRun_ = 0;
};

CBattleGame* Game = nullptr;

} // namespace

// The game is made, and plays one of the demo's battles so that whatever it
// loads on first use is loaded, before the first input: libFuzzer's time
// limit counts the inputs' battles alone.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static CBattleGame game;
    Game = &game;
    std::ifstream file(std::filesystem::path(QLN_DEMO_TREE) / "data1/stage/t02.xml", std::ios::binary);
    const std::vector<uint8_t> stage{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    game.Play(stage.data(), stage.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Game->Play(data, size);
    return 0;
}
