// The run of the game: folders, backend, the layers' wiring and the logs.
#include "app/game_run.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/exchange_file.h"
#include "app/name_tables.h"
#include "app/scene_registry.h"
#include "battle/battle_log.h"
#include "battle/battle_modes.h"
#include "framework/data_folder_check.h"
#include "framework/file/file_accessor.h"
#include "framework/campaign_log.h"
#include "framework/game_main.h"
#include "platform/app_startup.h"
#include "platform/application.h"
#include "platform/folders.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "platform/single_instance.h"
#include "platform/silent_sound_device.h"
#include "platform/sound.h"
#include "stages/stage_classes.h"
#include "tactics/stage/stage_log.h"
#include "tactics/map/map_switches.h"
#include "tactics/world/battle_exchange.h"

namespace QLN {
namespace {

using LogFile = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// The log file opened for writing; empty when no path was given.
LogFile OpenLogFile(const std::string& path)
{
    return LogFile(path.empty() ? nullptr : std::fopen(path.c_str(), "w"), std::fclose);
}

// A log sink writing "<frame> <line>", the frame being the one run.
std::function<void(const std::string&)> FrameLineWriter(std::FILE* file, const int& frame)
{
    return [file, &frame](const std::string& line) { std::fprintf(file, "%d %s\n", frame, line.c_str()); };
}

constexpr int ExitCannotStart = 1;

// 0, or the exit code when no platform could be made.
int MakePlatform(const CommandLine& options, std::unique_ptr<IInputSource> input, std::unique_ptr<IPlatform>& platform)
{
    if (!options.headless) {
        platform = CreateSdlPlatform(CGameApp::WindowClass);
        return platform ? 0 : ExitCannotStart;
    }
    if (!input) {
        auto script = std::make_unique<CInputScript>();
        std::string error;
        if (!options.inputFile.empty() && !script->LoadFile(options.inputFile, error)) {
            std::fprintf(stderr, "quelmarin: %s\n", error.c_str());
            return ExitBadCommandLine;
        }
        input = std::move(script);
    }
    platform = CreateHeadlessPlatform(std::move(input));
    return 0;
}

// The data and user folders, from the options or their defaults.
bool SetFolders(const CommandLine& options)
{
    CFileAccessor::SetBaseFolder(options.dataFolder.empty() ? ExecutableFolder() + "../demo" : options.dataFolder);
    const std::string userFolder = options.userFolder.empty() ? DefaultUserFolder() : options.userFolder;
    if (userFolder.empty()) {
        std::fputs("quelmarin: no folder for the settings: HOME is not set to an absolute path "
                   "(set HOME or XDG_DATA_HOME, or give --user-dir)\n",
                   stderr);
        return false;
    }
    CFileAccessor::SetUserFolder(userFolder);
    return true;
}

// False, after telling the player on standard error and in a message box,
// when the data folder cannot start the game.
bool CheckDataFolder(IPlatform& platform)
{
    const std::string fault = FindDataFolderFault();
    if (fault.empty()) return true;
    const std::string message = "cannot read the game data in " + CFileAccessor::GetBaseFolder() + ": " + fault;
    std::fprintf(stderr, "quelmarin: %s\n", message.c_str());
    platform.ShowErrorMessage(message);
    return false;
}

// Writes "frame type" for every root scene it makes.
class CLoggingSceneFactory : public CSceneFactory {
public:
    CLoggingSceneFactory(CSmartPointer<CSceneFactory> factory, std::FILE* log) : factory_(std::move(factory)), log_(log) {}

    void Create(CSmartPointer<CCompositeNode>& state, int type) override
    {
        factory_->Create(state, type);
        std::fprintf(log_, "%d %d\n", frame, type);
        std::fflush(log_);
    }

    int frame = 1;   // the frame being run

private:
    CSmartPointer<CSceneFactory> factory_;
    std::FILE* log_;
};

// Screenshots and the frame limit, after every frame.
void AfterFrame(const CommandLine& options, int frame, CGameMain& game)
{
    for (const Screenshot& shot : options.screenshots)
        if (shot.frame == frame && !SaveScreenshot(*game.GetScreen().GetSecondary(), shot.path))
            std::fprintf(stderr, "quelmarin: cannot write %s\n", shot.path.c_str());
    if (options.frames > 0 && frame >= options.frames) game.CloseApp();
}

// What --exchange prints once the game has ended; the exit code.
int ReportExchangePreview(const CExchangePreviewResult& preview)
{
    if (!preview.error.empty()) {
        std::fprintf(stderr, "quelmarin: %s\n", preview.error.c_str());
        return ExitBadCommandLine;
    }
    if (preview.frames >= 0) std::printf("battle demo: %d frames\n", preview.frames);
    return 0;
}

// The sound calls of a headless run, one a line, for tests to read.
void WriteSoundLog(const CSilentSoundDevice& sound, const std::string& path)
{
    const LogFile log = OpenLogFile(path);
    if (!log) {
        std::fprintf(stderr, "quelmarin: cannot write %s\n", path.c_str());
        return;
    }
    for (const std::string& line : sound.Journal()) std::fprintf(log.get(), "%s\n", line.c_str());
}

// The logs the options ask for, open for the run; their sinks go with them.
class CRunLogs {
public:
    explicit CRunLogs(const CommandLine& options)
        : scenes_(OpenLogFile(options.sceneLogFile)), battle_(OpenLogFile(options.battleLogFile)),
          stage_(OpenLogFile(options.stageLogFile)), campaign_(OpenLogFile(options.campaignLogFile))
    {
        if (battle_) Battle::SetBattleLogSink(FrameLineWriter(battle_.get(), frame_));
        if (stage_) SLG::SetStageLogSink(FrameLineWriter(stage_.get(), frame_));
        if (campaign_) SetCampaignLogSink(FrameLineWriter(campaign_.get(), frame_));
    }
    ~CRunLogs()
    {
        Battle::SetBattleLogSink({});
        SLG::SetStageLogSink({});
        SetCampaignLogSink({});
    }
    CRunLogs(const CRunLogs&) = delete;
    CRunLogs& operator=(const CRunLogs&) = delete;

    // The scene log wraps the factory the scenes come from.
    CSmartPointer<CSceneFactory> WatchScenes(CSmartPointer<CSceneFactory> factory)
    {
        if (!scenes_) return factory;
        sceneLogger_ = CSmartPointer<CLoggingSceneFactory>(new CLoggingSceneFactory(std::move(factory), scenes_.get()));
        return sceneLogger_;
    }
    // The frame being run.
    int Frame() const { return frame_; }
    // After frame `frame`: the lines that follow belong to the next one.
    void FrameDone(int frame)
    {
        frame_ = frame + 1;
        if (sceneLogger_) sceneLogger_->frame = frame_;
    }

private:
    int frame_ = 1;   // the frame being run
    LogFile scenes_;
    LogFile battle_;
    LogFile stage_;
    LogFile campaign_;
    CSmartPointer<CLoggingSceneFactory> sceneLogger_;
};

// --draw-every, the screenshots' frames and the frames a tool must see:
// which frames are drawn. Empty: the frame loop decides.
std::function<bool(int)> DrawnFrames(const CommandLine& options, std::function<bool(int)> mustDraw)
{
    if (!options.drawEvery && !mustDraw) return {};
    return [&options, mustDraw = std::move(mustDraw)](int frame) {
        if (mustDraw && mustDraw(frame)) return true;
        for (const Screenshot& shot : options.screenshots)
            if (shot.frame == frame) return true;
        const int every = options.drawEvery.value_or(1);
        return every > 0 && frame % every == 0;
    };
}

void RegisterLayers()
{
    HandNameTablesToLabels();
    Battle::RegisterBattleModes();
    SLG::RegisterStageClasses();
}

} // namespace

int RunGame(const CommandLine& options, GameRunHooks hooks)
{
    CExchangeFile exchangeFile;
    std::string error;
    if (!options.exchangeFile.empty() && !ReadExchangeFile(options.exchangeFile, exchangeFile, error)) {
        std::fprintf(stderr, "quelmarin: %s\n", error.c_str());
        return ExitBadCommandLine;
    }
    if (!CheckSingleInstance()) {
        // Not a failure: the player's game is already up, and comes to the
        // front.
        AskRunningCopyToComeForward();
        std::fputs("quelmarin is already running\n", stderr);
        return 0;
    }
    CAppStartup::Init();
    if (!SetFolders(options)) return ExitCannotStart;
    std::unique_ptr<IPlatform> platform;
    if (int exitCode = MakePlatform(options, std::move(hooks.input), platform)) return exitCode;
    if (!CheckDataFolder(*platform)) return ExitCannotStart;
    InstallQuitSignalHandlers();
    RegisterLayers();

    CGameMain::RunOptions run;
    CSmartPointer<CSceneFactory> scenes = MakeSceneFactory();
    if (!options.stageFile.empty()) RegisterStageTrial(*scenes, options.stageFile);
    CRunLogs logs(options);
    CExchangePreviewResult preview;
    if (!options.exchangeFile.empty())
        RegisterExchangePreview(*scenes, exchangeFile, [&logs] { return logs.Frame(); }, preview);
    run.sceneFactory = logs.WatchScenes(scenes);
    run.gameData = MakeGameData();
    run.exchange = CSmartPointer<CBattleExchange>(new CBattleExchange);
    run.seed = options.seed;
    run.forceWindowed = options.windowed;
    run.gridShown = [](bool shown) { SLG::Map::ShowGrid = shown; };
    run.drawFrame = DrawnFrames(options, std::move(hooks.mustDraw));
    run.afterFrame = [&options, &logs, &hooks](int frame, CGameMain& game) {
        logs.FrameDone(frame);
        AfterFrame(options, frame, game);
        if (hooks.afterFrame) hooks.afterFrame(frame, game);
    };
    // The sound goes before the platform: the display's shut-down ends SDL.
    std::unique_ptr<CSilentSoundDevice> silentSound = options.headless ? CreateSilentSoundDevice() : nullptr;
    std::unique_ptr<CSoundFactory> sound = silentSound ? nullptr : CreateMixerSoundDevice();
    {
        CGameApp app(*platform, silentSound ? *silentSound : *sound, run);
        RunApplication(app);
    }
    if (silentSound && !options.soundLogFile.empty()) WriteSoundLog(*silentSound, options.soundLogFile);
    return ReportExchangePreview(preview);
}

} // namespace QLN
