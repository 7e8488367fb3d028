// A headless game for tests that drive scenes and modes frame by frame: the
// platform over scripted input, the silent sound device, a game object that
// holds a fresh game database, and the input node.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/game_database.h"
#include "framework/game_main.h"
#include "framework/input_node.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "platform/silent_sound_device.h"

namespace QLN::Testing {

class CHeadlessGame {
public:
    // The script drives the mouse and keys for the frames the test pumps.
    explicit CHeadlessGame(const std::string& inputScript = "")
    {
        auto script = std::make_unique<CInputScript>();
        std::string error;
        EXPECT_TRUE(script->Parse(inputScript, error)) << error;
        script_ = script.get();
        platform_ = CreateHeadlessPlatform(std::move(script));
        CGameMain::RunOptions options;
        options.gameData = CSmartPointer<CGameData>(new CGameDatabase);
        game_ = std::make_unique<CGameMain>(*platform_, device_, options);
        input_ = std::make_unique<CInputNode>(*platform_, *game_);
    }

    IPlatform& Platform() { return *platform_; }
    CGameMain& Game() { return *game_; }
    CInputNode& Input() { return *input_; }
    // Lines parsed into it later play in their frames: how a test player
    // gives its input as it goes.
    CInputScript& Script() { return *script_; }
    // The frames read so far: the script's number of the last one.
    int FramesRead() const { return framesRead_; }

    // The frame's input, as the frame loop reads it before the scenes.
    void ReadInput(CSceneContext& context)
    {
        ++framesRead_;
        platform_->PumpEvents();
        context.pass = true;
        input_->Dispatch(context);
    }

private:
    CInputScript* script_ = nullptr;   // owned by the platform
    std::unique_ptr<IPlatform> platform_;
    CSilentSoundDevice device_{1};
    std::unique_ptr<CGameMain> game_;
    std::unique_ptr<CInputNode> input_;
    int framesRead_ = 0;
};

} // namespace QLN::Testing
