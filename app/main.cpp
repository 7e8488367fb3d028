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

// Screenshots and the frame limit, after every frame.
void AfterFrame(const CommandLine& options, int frame, CGameMain& game)
{
    for (const Screenshot& shot : options.screenshots)
        if (shot.frame == frame && !SaveScreenshot(*game.GetScreen().GetSecondary(), shot.path))
            std::fprintf(stderr, "quelmarin: cannot write %s\n", shot.path.c_str());
    if (options.frames > 0 && frame >= options.frames) game.CloseApp();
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
    run.seed = options.seed;
    run.forceWindowed = options.windowed;
    run.afterFrame = [&options](int frame, CGameMain& game) { AfterFrame(options, frame, game); };
    // The sound goes before the platform: the display's shut-down ends SDL.
    std::unique_ptr<CSoundFactory> sound =
        options.headless ? std::unique_ptr<CSoundFactory>(CreateSilentSoundDevice()) : CreateMixerSoundDevice();
    CGameApp app(*platform, *sound, run);
    RunApplication(app);
    sound.reset();
    return 0;
}
