// The program's entry: reads the options, makes sure only one copy runs,
// picks the platform backend and wires the layers' scenes into the game.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/name_tables.h"
#include "app/options.h"
#include "app/scene_registry.h"
#include "framework/file/file_accessor.h"
#include "framework/game_main.h"
#include "platform/application.h"
#include "platform/folders.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "platform/single_instance.h"
#include "platform/silent_sound_device.h"
#include "platform/sound.h"
#include "tactics/map/map_switches.h"

namespace {

using namespace QLN;

std::unique_ptr<IPlatform> MakePlatform(const CommandLine& options)
{
    if (!options.headless) return CreateSdlPlatform();
    auto script = std::make_unique<CInputScript>();
    std::string error;
    if (!options.inputFile.empty() && !script->LoadFile(options.inputFile, error)) {
        std::fprintf(stderr, "quelmarin: %s\n", error.c_str());
        return nullptr;
    }
    return CreateHeadlessPlatform(std::move(script));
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

// The sound calls of a headless run, one a line, for tests to read.
void WriteSoundLog(const CSilentSoundDevice& sound, const std::string& path)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> log(std::fopen(path.c_str(), "w"), std::fclose);
    if (!log) {
        std::fprintf(stderr, "quelmarin: cannot write %s\n", path.c_str());
        return;
    }
    for (const std::string& line : sound.Journal()) std::fprintf(log.get(), "%s\n", line.c_str());
}

} // namespace

int main(int argc, char** argv)
{
    CommandLine options;
    std::string error;
    if (!ParseCommandLine(argc, argv, options, error)) {
        std::fprintf(stderr, "quelmarin: %s\n%s", error.c_str(), Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(Usage(), stdout);
        return 0;
    }
    if (!CheckSingleInstance()) return 0;

    CFileAccessor::SetBaseFolder(options.dataFolder.empty() ? ExecutableFolder() + "../demo" : options.dataFolder);
    CFileAccessor::SetUserFolder(options.userFolder.empty() ? DefaultUserFolder() : options.userFolder);

    std::unique_ptr<IPlatform> platform = MakePlatform(options);
    if (!platform) return 2;
    InstallQuitSignalHandlers();

    HandNameTablesToLabels();
    CGameMain::RunOptions run;
    run.sceneFactory = MakeSceneFactory();
    run.gameData = MakeGameData();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> sceneLog(
        options.sceneLogFile.empty() ? nullptr : std::fopen(options.sceneLogFile.c_str(), "w"), std::fclose);
    CSmartPointer<CLoggingSceneFactory> loggingFactory;
    if (sceneLog) {
        loggingFactory = CSmartPointer<CLoggingSceneFactory>(new CLoggingSceneFactory(run.sceneFactory, sceneLog.get()));
        run.sceneFactory = loggingFactory;
    }
    run.seed = options.seed;
    run.forceWindowed = options.windowed;
    run.gridShown = [](bool shown) { SLG::Map::ShowGrid = shown; };
    run.afterFrame = [&options, loggingFactory](int frame, CGameMain& game) {
        if (loggingFactory) loggingFactory->frame = frame + 1;
        AfterFrame(options, frame, game);
    };
    // The sound goes before the platform: the display's shut-down ends SDL.
    std::unique_ptr<CSilentSoundDevice> silentSound = options.headless ? CreateSilentSoundDevice() : nullptr;
    std::unique_ptr<CSoundFactory> sound = silentSound ? nullptr : CreateMixerSoundDevice();
    CGameApp app(*platform, silentSound ? *silentSound : *sound, run);
    RunApplication(app);
    if (silentSound && !options.soundLogFile.empty()) WriteSoundLog(*silentSound, options.soundLogFile);
    silentSound.reset();
    sound.reset();
    return 0;
}
