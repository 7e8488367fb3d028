// Any bytes as an adventure script: compiled, then run from MAIN in the
// adventure scene with Ctrl held, under a frame cap. The scene must end (or
// wait for the reader) without a crash, whatever the script.
#include <cstdint>
#include <memory>

#include "database/game_database.h"
#include "framework/config_table.h"
#include "framework/game_main.h"
#include "framework/input_node.h"
#include "framework/name_table.h"
#include "framework/scene_factory.h"
#include "framework/widgets/fade_layer.h"
#include "fuzz_folder.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "platform/silent_sound_device.h"
#include "story/adventure/adv_scene.h"

namespace {

using namespace QLN;

// The most frames one script's adventure scene may run; a scene still current after them is
// returned from, so every input finishes.
constexpr int FrameCap = 400;

// A headless game with a few of the demo's names and a background list, and
// a caller scene under which each script's adventure runs.
class CAdvFuzzWorld {
public:
    // Order matters: the files are written before the configuration is loaded from them, the
    // platform exists before the game and the game before the input node, and the caller scene
    // runs one frame before any adventure is called over it.
    CAdvFuzzWorld()
    {
        const Fuzz::CFuzzFolder& folder = Fuzz::Folder();
        // ADV_BACK names backlist.xml, holding one background ROOM with one sprite, so scripts
        // that show a background find an entry.
        folder.Put("config.xml", "<?xml?><config><confinfo id=\"ADV_BACK\" src=\"backlist.xml\"/></config>");
        folder.Put("backlist.xml", "<?xml?><back><spritedef src=\"NONE\"/><backinfo id=\"ROOM\" name=\"r\">"
                                   "<sprite name=\"R\"/></backinfo></back>");
        LoadConfigFile(ConfigTable, "config.xml");
        auto script = std::make_unique<CInputScript>();
        std::string error;
        // The only script line presses Ctrl at frame 1 and nothing releases it, so each adventure
        // runs with Ctrl held; the parse error is not looked at.
        script->Parse("1 press ctrl\n", error);
        platform_ = CreateHeadlessPlatform(std::move(script));
        CGameMain::RunOptions options;
        options.gameData = CSmartPointer<CGameData>(new CGameDatabase);
        game_ = std::make_unique<CGameMain>(*platform_, device_, options);
        input_ = std::make_unique<CInputNode>(*platform_, *game_);
        context_.game = CSmartPointer<CGameMain>::Link(game_.get());
        context_.input = input_.get();
        AddNames();
        // Type 1 always yields the same caller_, so the jump and every return from an adventure
        // land on one lasting scene.
        factory_->Register(1, [this] { return CSmartPointer<CCompositeNode>(caller_); });
        factory_->Register(SceneAdventure, [] { return CSmartPointer<CCompositeNode>(new CAdvScene); });
        scenes_.Jump(1);
        RunFrame();
    }

    void Run()
    {
        CScenario& scenario = GetGameDatabase(context_).scenarios.scenarios[0];
        scenario.stepFiles = {{0, "step.xml"}};
        context_.scenario = CSmartPointer<CScenario>::Link(&scenario);
        // Whatever the script leaves on the value stack is popped after it ends, so one input
        // leaves nothing for the next.
        context_.PushValue(0);
        scenes_.Call(SceneAdventure, true);
        for (int frame = 0; frame < FrameCap && scenes_.GetCurrentType() == SceneAdventure; ++frame) RunFrame();
        // Still current after FrameCap frames, as when the script waits for the reader, the
        // adventure is returned from by hand.
        if (scenes_.GetCurrentType() == SceneAdventure) scenes_.Return();
        RunFrame();
        while (context_.CountValues() > 0) context_.PopValue();
    }

private:
    class CCallerScene : public CNodeList {};

    void AddNames()
    {
        FaceNames.Add("PLAYER_VESTOR", 0);
        auto face = std::make_unique<CFace>();
        face->expressionNames.Add("DEFAULT", 0);
        face->expressionNames.Add("SMILE", 1);
        face->spriteSet.SetSpriteDef({-1, 0, 0, 128, 128, 0, 0}, 0);
        face->expressions[0] = {0, 0};
        face->expressions[1] = {0};
        CGameDatabase& database = GetGameDatabase(context_);
        database.faces.faces[0] = std::move(face);
        CharaIdNames.Add("ALLY_TOVA", 4);
        BgmNames.Add("EVENT", 0);
        SeNames.Add("CHIME", 0);
        database.scenarios.names.Add("01_C", 0);
    }

    // One frame as the game runs it: events pumped, the update pass set, input dispatched before
    // the scenes so they see this frame's keys, the fade layer last.
    void RunFrame()
    {
        platform_->PumpEvents();
        context_.pass = true;
        input_->Dispatch(context_);
        scenes_.Dispatch(context_);
        game_->GetFadeLayer()->Dispatch(context_);
    }

    // game_ and input_ are built from platform_ and device_ and, as members go in reverse order,
    // are destroyed before them.
    std::unique_ptr<IPlatform> platform_;
    CSilentSoundDevice device_{1};
    std::unique_ptr<CGameMain> game_;
    std::unique_ptr<CInputNode> input_;
    CSceneContext context_;
    CSmartPointer<CSceneFactory> factory_{new CSceneFactory};
    CSceneManager scenes_{factory_};
    CSmartPointer<CCallerScene> caller_{new CCallerScene};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built once and kept across inputs; only step.xml changes between runs.
    static CAdvFuzzWorld world;
    QLN::Fuzz::Folder().Put("step.xml", data, size);
    world.Run();
    return 0;
}
