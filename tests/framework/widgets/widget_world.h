// A headless game for widget tests: scripted input through the real input
// node, the fixture sound-effect list over the silent device (its journal
// shows what played), the fixture system layout (tests/fixtures/widgets), a
// 640x480 back buffer, and frames run as the frame loop runs them.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "framework/config_table.h"
#include "framework/draw/gui_library.h"
#include "framework/file/file_accessor.h"
#include "framework/game_main.h"
#include "framework/name_table.h"
#include "framework/sound/sound_lists.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "platform/silent_sound_device.h"

namespace QLN::WidgetTest {

class WidgetWorld {
public:
    // How long each sound plays on the silent device.
    static constexpr int SoundFrames = 10;

    explicit WidgetWorld(const std::string& inputScript = "")
    {
        auto script = std::make_unique<CInputScript>();
        std::string error;
        EXPECT_TRUE(script->Parse(inputScript, error)) << error;
        platform_ = CreateHeadlessPlatform(std::move(script));
        game_ = std::make_unique<CGameMain>(*platform_, device_, CGameMain::RunOptions{});
        input_ = std::make_unique<CInputNode>(*platform_, *game_);
        LoadGameData();
        backBuffer_ = CSmartPointer<CFastPlane>::Link(game_->GetScreen().GetSecondary());
        context.game = CSmartPointer<CGameMain>::Link(game_.get());
        context.input = input_.get();
        context.screen = &backBuffer_;
    }

    // One frame: input first, then both passes over `root`, then the sound
    // effects requested in the frame start.
    void RunFrame(CNode& root)
    {
        platform_->PumpEvents();
        context.pass = true;
        input_->Dispatch(context);
        root.Dispatch(context);
        context.pass = false;
        root.Dispatch(context);
        game_->GetSoundEffects().Tick();
        device_.AdvanceFrame();
    }

    // Plays of the "OK" sound so far.
    int CountOkPlays() const
    {
        return static_cast<int>(std::count_if(device_.Journal().begin(), device_.Journal().end(),
            [](const std::string& line) { return line.ends_with(" data1\\ok.wav Play"); }));
    }

    // The fixture layout's graphic of a sprite, by its rectangle; -1 for a
    // sprite that came from no graphic.
    static int GraphicOf(const Draw::CSprite& sprite)
    {
        if (!sprite.plane || sprite.GetWidth() != CellWidth || sprite.GetHeight() != CellHeight) return -1;
        return sprite.rect.top / CellHeight * CellColumns + sprite.rect.left / CellWidth;
    }

    CInputNode& Input() { return *input_; }
    GUI::CGuiLibrary& Layout() { return game_->GetSystemLayout(); }
    CGameMain& Game() { return *game_; }
    CFastPlane& Screen() { return *game_->GetScreen().GetSecondary(); }

    CSceneContext context;

private:
    // As the game's start-up loads them: the configuration, the sound
    // effects and the system layout.
    void LoadGameData()
    {
        CFileAccessor::SetBaseFolder(QLN_FIXTURES "/widgets");
        ConfigTable = CConfigTable();
        LoadConfigFile(ConfigTable, ConfigXmlFileName);
        SeNames = CNameTable();
        CSoundEffectListLoader& effects = game_->GetSoundEffects();
        effects.SetSoundFactory(&device_);
        LoadSeLists(effects, ConfigTable.GetFileName("SE"), ConfigTable.GetFileName("SE_ID"));
        GUI::LoadGuiFile(game_->GetSystemLayout(), ConfigTable.GetFileName("GUI"));
    }

    // The cells of the fixture's atlas (see make_fixture.py).
    static constexpr int CellWidth = 24;
    static constexpr int CellHeight = 16;
    static constexpr int CellColumns = 16;

    std::unique_ptr<IPlatform> platform_;
    CSilentSoundDevice device_{SoundFrames};
    std::unique_ptr<CGameMain> game_;
    std::unique_ptr<CInputNode> input_;
    CSmartPointer<CFastPlane> backBuffer_;
};

} // namespace QLN::WidgetTest
