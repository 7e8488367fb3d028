// The game object: owns every piece of game data for the whole run, builds
// the shared objects in a fixed order, runs the frame loop and tears it all
// down again. CGameApp is the application object around it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "framework/input_node.h"
#include "framework/scene_context.h"
#include "framework/scene_factory.h"
#include "platform/application.h"
#include "platform/fast_draw.h"
#include "platform/frame_timer.h"
#include "platform/random_generator.h"
#include "platform/smart_pointer.h"

namespace QLN {

// The game's one random generator; seeded once at start-up.
extern CRandomGenerator GameRandom;

class CGameMain : public CMainThreadBase, public ISystemKeys {
public:
    // How the executable runs the game; the defaults are a normal run.
    struct RunOptions {
        CSmartPointer<CSceneFactory> sceneFactory;
        std::optional<uint32_t> seed;   // replaces the tick count
        bool forceWindowed = false;      // this run only; the stored flag is kept
        // Called after every frame with its number (from 1): tooling such as
        // a frame limit or screenshots.
        std::function<void(int frame, CGameMain& game)> afterFrame;
    };

    CGameMain(IPlatform& platform, RunOptions options);
    ~CGameMain() override;

    void Main() override;

    // The quit question, at once; the loop ends after the current frame on OK.
    void Quit() override;
    void ToggleFullScreen() override;
    void SetFrameRate(int framesPerSecond) override;
    void ApplyFrameSkipSetting();

    CFastDraw& GetScreen() { return *screen_; }
    CInputNode* GetInputNode() { return inputNode_.get(); }

private:
    class CRootSceneManager;

    void StartUp(CFrameTimer& timer, CSceneContext& context, CSmartPointer<CFastPlane>& backBuffer);
    void ReadSettings();
    void LoadConfiguration();
    void LoadSoundLists();
    void LoadSystemLayout();
    void RunFrame(CFrameTimer& timer, CSceneContext& context);
    void ShutDown();

    IPlatform& platform_;
    RunOptions options_;
    CSmartPointer<CFastDraw> screen_;
    std::unique_ptr<CInputNode> inputNode_;
    bool storedFullScreen_ = false;   // the settings' flag
    bool frameSkipAllowed_ = true;
    bool frameSkipSetting_ = true;
    CFrameTimer* frameTimer_ = nullptr;   // lives on Main's stack
    std::unique_ptr<CSceneManager> rootScenes_;
};

class CGameApp : public CApplicationBase {
public:
    CGameApp(IPlatform& platform, CGameMain::RunOptions options)
        : CApplicationBase(platform), options_(std::move(options))
    {
    }

    void MainThread() override;
    void GetWindowOptions(WindowOptions& options) override;
    // Asks before quitting; never closes by itself (returns 1), an OK closes
    // through Close().
    int OnClose() override;

private:
    CGameMain::RunOptions options_;
};

} // namespace QLN
