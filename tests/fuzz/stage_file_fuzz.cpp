// Any bytes as a stage file, played as the game plays --stage: a copy of
// the demo tree holds the input as a stage file, the game starts a new
// campaign with it as a one-battle chapter, and the battle bot plays the
// player's side against the computer's, frame by frame up to a cap. So the
// stage's events and rules run, units come, fight, withdraw and leave, and
// the map draws them, whatever the text. Battle demos are switched off and
// most frames go undrawn to keep each run short.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "app/scene_registry.h"
#include "framework/file/file_accessor.h"
#include "platform/application.h"
#include "platform/input_script.h"
#include "platform/silent_sound_device.h"
#include "stages/stage_classes.h"
#include "tactics/map_scene.h"
#include "tactics/world/world.h"
#include "tests/app/headless_game.h"
#include "tests/tactics/bot/battle_bot.h"
#include "fuzz_folder.h"

namespace {

using namespace QLN;

constexpr const char* StageFile = "data1/stage/fuzz.xml";
// Enough for the start event, a player phase and an enemy phase on the
// demo's stages without battle demos.
constexpr int FrameCap = 1200;
// The bot reads the world, not the screen: every fourth frame is drawn,
// enough to draw whatever the map holds.
constexpr int DrawnFrameEvery = 4;

// The map scene the run looks at; the game makes it when the battle starts.
class CWatchedMapScene : public SLG::CMapScene {
public:
    static inline CWatchedMapScene* current = nullptr;
    CWatchedMapScene() { current = this; }
    ~CWatchedMapScene() override
    {
        if (current == this) current = nullptr;
    }
};

void PlayStage()
{
    auto owned = std::make_unique<CInputScript>();
    CInputScript& script = *owned;
    CGameMain::RunOptions run;
    std::unique_ptr<IPlatform> platform = Testing::PrepareHeadlessGame(std::move(owned), run);
    RegisterStageTrial(*run.sceneFactory, StageFile);
    run.sceneFactory->Register(SceneMap, [] { return CSmartPointer<CCompositeNode>(new CWatchedMapScene); });
    SLG::Testing::CBattleBot bot(script, {});
    bool began = false;
    run.drawFrame = [](int frame) { return frame % DrawnFrameEvery == 0; };
    run.afterFrame = [&](int frame, CGameMain& game) {
        CWatchedMapScene* scene = CWatchedMapScene::current;
        if (frame >= FrameCap || (began && scene == nullptr)) game.CloseApp();
        if (scene == nullptr) return;
        began = true;
        SLG::CWorld& world = scene->GetWorld();
        world.GetVariable(SLG::VarBattleAnimation) = 0;
        bot.AfterFrame(frame, world);
    };
    std::unique_ptr<CSilentSoundDevice> sound = CreateSilentSoundDevice();
    {
        CGameApp app(*platform, *sound, run);
        RunApplication(app);
    }
    SLG::ClearStageClasses();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool copied = [] {
        std::filesystem::copy(QLN_DEMO_TREE, Fuzz::Folder().Path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        return true;
    }();
    (void)copied;
    Fuzz::Folder().Put(StageFile, data, size);
    CFileAccessor::SetBaseFolder(Fuzz::Folder().Path().string());
    CFileAccessor::SetUserFolder((Fuzz::Folder().Path() / "user").string());
    PlayStage();
    return 0;
}
