// A headless game for widget tests: scripted input through the real input
// node, the fixture sound-effect list over the silent device (its journal
// shows what played), a 640x480 back buffer, and frames run as the frame
// loop runs them.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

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
        LoadSoundEffects();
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
            [](const std::string& line) { return line.ends_with(" se\\ok.wav Play"); }));
    }

    CInputNode& Input() { return *input_; }
    CGameMain& Game() { return *game_; }
    CFastPlane& Screen() { return *game_->GetScreen().GetSecondary(); }

    CSceneContext context;

private:
    void LoadSoundEffects()
    {
        CFileAccessor::SetBaseFolder(QLN_FIXTURES "/sound");
        SeNames = CNameTable();
        CSoundEffectListLoader& effects = game_->GetSoundEffects();
        effects.SetSoundFactory(&device_);
        LoadSeLists(effects, "se.txt", "se_id.txt");
    }

    std::unique_ptr<IPlatform> platform_;
    CSilentSoundDevice device_{SoundFrames};
    std::unique_ptr<CGameMain> game_;
    std::unique_ptr<CInputNode> input_;
    CSmartPointer<CFastPlane> backBuffer_;
};

} // namespace QLN::WidgetTest
