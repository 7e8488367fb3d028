// A headless game over the demo data for the benchmarks: the configuration,
// the music and sound names, the system layout and the database loaded as at
// start, an input node driven by a script, and a context linked to them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "database/game_database.h"
#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "framework/game_main.h"
#include "framework/input_node.h"
#include "framework/name_table.h"
#include "platform/folders.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "platform/silent_sound_device.h"
#include "tests/support/database_start.h"

namespace QLN::Bench {

class CDemoBenchGame {
public:
    explicit CDemoBenchGame(const std::string& inputScript = "")
    {
        CFileAccessor::SetBaseFolder(DemoFolder().string());
        // The name tables as a start holds them, however many games the
        // benchmarks made before.
        Testing::PrepareDatabaseLoad();
        SeNames = CNameTable();
        SeNames.LoadIdFile(ConfigTable.GetFileName("SE_ID"));
        auto script = std::make_unique<CInputScript>();
        std::string error;
        script->Parse(inputScript, error);
        platform_ = CreateHeadlessPlatform(std::move(script));
        CGameMain::RunOptions options;
        options.gameData = CSmartPointer<CGameData>(new CGameDatabase);
        game_ = std::make_unique<CGameMain>(*platform_, device_, options);
        GUI::LoadGuiFile(game_->GetSystemLayout(), ConfigTable.GetFileName("GUI"));
        input_ = std::make_unique<CInputNode>(*platform_, *game_);
        backBuffer_ = CSmartPointer<CFastPlane>::Link(game_->GetScreen().GetSecondary());
        context.game = CSmartPointer<CGameMain>::Link(game_.get());
        context.input = input_.get();
        context.screen = &backBuffer_;
        GetGameDatabase(context).Load();
    }

    // Links another context (a world, the intermission's party) to this
    // game as the scenes link theirs, so it reaches the game's database.
    void Link(CSceneContext& other) const
    {
        other.game = context.game;
        other.input = context.input;
        other.screen = context.screen;
    }

    static std::filesystem::path DemoFolder() { return std::filesystem::path(ExecutableFolder()) / "../demo"; }

    // The frame's input, as the frame loop reads it before the scenes.
    void ReadInput()
    {
        platform_->PumpEvents();
        context.pass = true;
        input_->Dispatch(context);
    }
    CGameMain& Game() { return *game_; }

    CSceneContext context;

private:
    std::unique_ptr<IPlatform> platform_;
    CSilentSoundDevice device_{1};
    std::unique_ptr<CGameMain> game_;
    std::unique_ptr<CInputNode> input_;
    CSmartPointer<CFastPlane> backBuffer_;
};

} // namespace QLN::Bench
