// The game object: owns every piece of game data for the whole run, builds
// the shared objects in a fixed order, runs the frame loop and tears it all
// down again. CGameApp is the application object around it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/draw/gui_library.h"
#include "framework/game_data.h"
#include "framework/input_node.h"
#include "framework/scene_context.h"
#include "framework/scene_factory.h"
#include "framework/settings.h"
#include "framework/sound/bgm_list.h"
#include "framework/sound/bgm_manager.h"
#include "framework/sound/se_manager.h"
#include "framework/sound/sound_list_loader.h"
#include "framework/widgets/fade_layer.h"
#include "platform/application.h"
#include "platform/fast_draw.h"
#include "platform/frame_timer.h"
#include "platform/random_generator.h"
#include "platform/sound.h"
#include "platform/smart_pointer.h"

namespace QLN {

// The game's one random generator; seeded once at start-up.
extern CRandomGenerator GameRandom;
// The user folder's save folder and, in it, the suspend file.
extern const std::string SaveFolderName;
extern const std::string SuspendFileName;

class CGameMain : public CMainThreadBase, public ISystemKeys, public ISettingsTarget {
public:
    // How the executable runs the game; the defaults are a normal run.
    struct RunOptions {
        CSmartPointer<CSceneFactory> sceneFactory;
        // The database the scenes load and read; a plain one when not given.
        CSmartPointer<CGameData> gameData;
        std::optional<uint32_t> seed;   // replaces the tick count
        bool forceWindowed = false;      // this run only; the stored flag is kept
        // Called after every frame with its number (from 1): tooling such as
        // a frame limit or screenshots.
        std::function<void(int frame, CGameMain& game)> afterFrame;
        // Asked before every frame (from 1) when set: false takes the frame
        // loop's skip path, updating without drawing.
        std::function<bool(int frame)> drawFrame;
        // Told the grid setting whenever it is applied; the executable hands
        // it to the map, which the framework cannot see.
        std::function<void(bool shown)> gridShown;
        // The battle exchange, made by the executable, which knows the
        // battle's classes; the root context takes it over at start-up.
        CSmartPointer<CBattleExchange> exchange;
    };

    CGameMain(IPlatform& platform, CSoundFactory& soundFactory, RunOptions options);
    ~CGameMain() override;

    void Main() override;

    // The quit question, at once; the loop ends after the current frame on OK.
    void Quit() override;
    void ToggleFullScreen() override;
    void SetFrameRate(int framesPerSecond) override;
    void ApplyFrameSkipSetting();
    // Frame skipping allowed again after a stretch that must show every frame.
    void AllowFrameSkip() { frameSkipAllowed_ = true; }

    void SetMusicVolume(int hundredthsOfDecibel) override;
    void SetSoundEffectVolume(int hundredthsOfDecibel) override;
    void SetGridShown(bool shown) override;

    void SaveSettings();
    // Reads "config.ini" again; a missing or damaged file gives the defaults
    // and false.
    bool LoadSettings();
    CSettings& GetSettings() { return settings_; }

    CFastDraw& GetScreen() { return *screen_; }
    CInputNode* GetInputNode() { return inputNode_.get(); }
    CBgmManager* GetMusic() { return music_.get(); }
    CFadeLayer* GetFadeLayer() { return fadeLayer_.get(); }
    CSoundEffectListLoader& GetSoundEffects() { return soundEffects_; }
    GUI::CGuiLibrary& GetSystemLayout() { return systemLayout_; }
    CGameData& GetGameData() { return *options_.gameData; }
    // The root scenes; null before start-up. For tools that watch the game.
    const CSceneManager* GetRootScenes() const { return rootScenes_.get(); }
    // What the root scenes hand one another; null outside the frame loop.
    const CSceneContext* GetRootContext() const { return rootContext_; }

private:
    class CRootSceneManager;

    void StartUp(CFrameTimer& timer, CSceneContext& context, CSmartPointer<CFastPlane>& backBuffer);
    void SetUpSound(CSceneContext& context);
    void ReadSettings();
    void LoadConfiguration();
    void LoadSoundLists();
    void LoadSystemLayout();
    void RunFrame(CFrameTimer& timer, CSceneContext& context, int frame);
    bool DrawsFrame(const CFrameTimer& timer, int frame) const;
    void ShutDown();

    IPlatform& platform_;
    CSoundFactory& soundFactory_;
    RunOptions options_;
    CSmartPointer<CFastDraw> screen_;
    std::unique_ptr<CInputNode> inputNode_;
    std::unique_ptr<CBgmManager> music_;
    std::unique_ptr<CFadeLayer> fadeLayer_;
    CBgmList musicList_;
    CSoundEffectListLoader soundEffects_;
    CSeManager seManager_{soundEffects_};
    CSettings settings_;
    GUI::CGuiLibrary systemLayout_;   // the layout every window of the game uses
    CSpriteNode* cursorSprite_ = nullptr;   // owned by the input node
    bool frameSkipAllowed_ = true;
    CFrameTimer* frameTimer_ = nullptr;   // lives on Main's stack
    const CSceneContext* rootContext_ = nullptr;   // so does this
    std::unique_ptr<CSceneManager> rootScenes_;
};

class CGameApp : public CApplicationBase {
public:
    // The window's X11 class, which a second copy and the desktop know it by.
    static constexpr const char* WindowClass = "QLN_BY_VANTREO";

    CGameApp(IPlatform& platform, CSoundFactory& soundFactory, CGameMain::RunOptions options)
        : CApplicationBase(platform), soundFactory_(soundFactory), options_(std::move(options))
    {
    }

    void MainThread() override;
    void GetWindowOptions(WindowOptions& options) override;
    // Asks before quitting; never closes by itself (returns 1), an OK closes
    // through Close().
    int OnClose() override;

private:
    CSoundFactory& soundFactory_;
    CGameMain::RunOptions options_;
};

} // namespace QLN
