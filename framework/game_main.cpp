#include "framework/game_main.h"

#include <climits>

#include "framework/config_table.h"
#include "framework/draw/sprite_node.h"
#include "framework/scenes/data_load_scene.h"
#include "framework/sound/se_manager.h"
#include "framework/sound/sound_lists.h"
#include "platform/text_codec.h"

namespace QLN {

CRandomGenerator GameRandom;
const std::string SaveFolderName = "savedata";
const std::string SuspendFileName = "data.con";

namespace {

constexpr int DefaultFramesPerSecond = 30;

// A run given no database (the framework's own tests): no tables, no steps.
class CNoGameData : public CGameData {
public:
    void Load() override {}
    std::string GetStepFile(const CSceneContext&, int) const override { return {}; }
};

} // namespace

// The root stack asks the quit question when it runs empty or is told to exit.
class CGameMain::CRootSceneManager : public CSceneManager {
public:
    CRootSceneManager(CGameMain& game, CSmartPointer<CStateFactory> factory)
        : CSceneManager(std::move(factory)), game_(game)
    {
    }
    void OnEmpty(CSceneContext&) override { game_.Quit(); }

private:
    CGameMain& game_;
};

CGameMain::CGameMain(IPlatform& platform, CSoundFactory& soundFactory, RunOptions options)
    : platform_(platform), soundFactory_(soundFactory), options_(std::move(options)), screen_(new CFastDraw(platform)),
      // Made with the game so that scenes can be run without the frame loop.
      fadeLayer_(std::make_unique<CFadeLayer>())
{
    if (!options_.gameData) options_.gameData = CSmartPointer<CGameData>(new CNoGameData);
}

CGameMain::~CGameMain() = default;

void CGameMain::Main()
{
    CFrameTimer timer(platform_.GetClock());
    CSceneContext context;
    CSmartPointer<CFastPlane> backBuffer;
    StartUp(timer, context, backBuffer);
    for (int frame = 1; IsRunning(); ++frame) {
        RunFrame(timer, context, frame);
        if (options_.afterFrame) options_.afterFrame(frame, *this);
    }
    ShutDown();
    frameTimer_ = nullptr;
    rootContext_ = nullptr;
}

void CGameMain::StartUp(CFrameTimer& timer, CSceneContext& context, CSmartPointer<CFastPlane>& backBuffer)
{
    // The Ogg decoder is linked in, so there is no stream class to register.
    ReadSettings();
    screen_->ChangeDisplayMode(settings_.fullScreen && !options_.forceWindowed, 0, 0, settings_.colorDepth);
    platform_.ShowCursor(false);
    timer.SetFPS(DefaultFramesPerSecond);
    SetQuitOnDestroy(true);
    frameTimer_ = &timer;
    rootContext_ = &context;
    GameRandom.SetSeed(options_.seed.value_or(GetTickCount()));

    context.game = CSmartPointer<CGameMain>::Link(this);
    context.exchange = std::move(options_.exchange);
    backBuffer = CSmartPointer<CFastPlane>::Link(screen_->GetSecondary());
    context.screen = &backBuffer;
    auto cursorSprite = std::make_unique<CSpriteNode>();
    cursorSprite_ = cursorSprite.get();
    inputNode_ = std::make_unique<CInputNode>(platform_, *this, std::move(cursorSprite));
    context.input = inputNode_.get();
    SetUpSound(context);
    settings_.Apply(*this);

    rootScenes_ = std::make_unique<CRootSceneManager>(*this, options_.sceneFactory);
    // The first scene starts on the first frame.
    rootScenes_->Jump(SceneDataLoad);

    LoadConfiguration();
    LoadSoundLists();
    LoadSystemLayout();
    inputNode_->SetCursorVisible(false);
    inputNode_->SetLocked(true);
}

void CGameMain::ReadSettings() { settings_.LoadAtStart(); }

void CGameMain::SaveSettings() { settings_.Save(); }

bool CGameMain::LoadSettings() { return settings_.Load(); }

void CGameMain::LoadConfiguration() { LoadConfigFile(ConfigTable, ConfigXmlFileName); }

void CGameMain::SetUpSound(CSceneContext& context)
{
    musicList_.SetSoundFactory(&soundFactory_);
    music_ = std::make_unique<CBgmManager>(CSmartPointer<CBgmList>::Link(&musicList_));
    context.music = music_.get();
    BgmVolume = 0;
    soundEffects_.SetLoadCounter(CLoadCounter(INT_MAX));
    soundEffects_.SetSoundFactory(&soundFactory_);
    context.soundEffects = &seManager_;
    SeVolume = 0;
}

void CGameMain::LoadSoundLists()
{
    LoadBgmLists(musicList_, ConfigTable.GetFileName("BGM"), ConfigTable.GetFileName("BGM_ID"));
    LoadSeLists(soundEffects_, ConfigTable.GetFileName("SE"), ConfigTable.GetFileName("SE_ID"));
    soundEffects_.SetMute(false);
}

void CGameMain::LoadSystemLayout()
{
    constexpr int CursorGraphic = 1;
    GUI::LoadGuiFile(systemLayout_, ConfigTable.GetFileName("GUI"));
    systemLayout_.AttachSprite(*cursorSprite_, CursorGraphic, 0, 0);
}

bool CGameMain::DrawsFrame(const CFrameTimer& timer, int frame) const
{
    if (options_.drawFrame) return options_.drawFrame(frame);
    return !(frameSkipAllowed_ && timer.ToBeSkip());
}

void CGameMain::RunFrame(CFrameTimer& timer, CSceneContext& context, int frame)
{
    context.pass = true;
    inputNode_->Dispatch(context);
    rootScenes_->Dispatch(context);
    fadeLayer_->Dispatch(context);

    if (DrawsFrame(timer, frame)) {
        context.pass = false;
        rootScenes_->Dispatch(context);
        // Above every scene; the cursor stays above the fade.
        fadeLayer_->Dispatch(context);
        inputNode_->Dispatch(context);
        screen_->Present();
    }
    // Music, sound effects and pacing run every frame, drawn or not.
    music_->Update();
    soundEffects_.Tick();
    soundFactory_.AdvanceFrame();
    timer.WaitFrame();
}

void CGameMain::ShutDown()
{
    SaveSettings();
    // The scenes still link to the input node and the other services, so the
    // stack goes first.
    rootScenes_.reset();
    DeleteUnitBadges();
    inputNode_.reset();
    cursorSprite_ = nullptr;
    music_.reset();
    fadeLayer_.reset();
}

// A game that is not running (one a test drives by hand) has nobody to ask.
void CGameMain::Quit()
{
    if (CApplicationBase* application = GetApplication()) application->SendClose();
}

void CGameMain::ToggleFullScreen()
{
    // The stored flag stays as it is: the next start uses the saved choice.
    if (screen_->IsFullScreen())
        screen_->ChangeDisplayMode(false, 0, 0, 0);
    else
        screen_->ChangeDisplayMode(true, 0, 0, settings_.colorDepth);
    platform_.ShowCursor(false);
}

void CGameMain::SetFrameRate(int framesPerSecond)
{
    if (frameTimer_) frameTimer_->SetFPS(framesPerSecond);
}

void CGameMain::ApplyFrameSkipSetting() { frameSkipAllowed_ = settings_.frameSkip; }

void CGameMain::SetMusicVolume(int hundredthsOfDecibel)
{
    // Settings applied before the sound is set up (a headless test) only
    // change the stored values.
    if (music_) music_->SetVolume(hundredthsOfDecibel);
}

void CGameMain::SetSoundEffectVolume(int hundredthsOfDecibel) { SeVolume = hundredthsOfDecibel; }

void CGameMain::SetGridShown(bool shown)
{
    if (options_.gridShown) options_.gridShown(shown);
}

void CGameApp::MainThread()
{
    CGameMain game(GetPlatform(), soundFactory_, options_);
    game.Run(*this);
}

void CGameApp::GetWindowOptions(WindowOptions& options)
{
    options.caption = "Quelmarin";
    options.className = WindowClass;
    options.width = 640;
    options.height = 480;
    options.style = 0xCA0000;
}

int CGameApp::OnClose()
{
    static const std::string question = Sjis("本当に終了してよろしいですか？");
    GetPlatform().ShowCursor(true);
    if (GetPlatform().AskOkCancel("Quelmarin", question)) Close();
    GetPlatform().ShowCursor(false);
    return 1;
}

} // namespace QLN
