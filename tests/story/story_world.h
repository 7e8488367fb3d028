// A headless game for the campaign-flow tests: a game object holding a
// CGameDatabase, an input node, a root scene stack over a factory the test
// fills, and frames run as the frame loop runs them (update pass only).
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "database/game_database.h"
#include "framework/file/file_accessor.h"
#include "framework/game_main.h"
#include "framework/scene_factory.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "platform/silent_sound_device.h"
#include "tests/support/test_folder.h"

namespace QLN::StoryTest {

class StoryWorld {
public:
    // The script drives the mouse for the frames a derived world pumps.
    explicit StoryWorld(const std::string& inputScript = "")
    {
        auto script = std::make_unique<CInputScript>();
        std::string error;
        EXPECT_TRUE(script->Parse(inputScript, error)) << error;
        platform_ = CreateHeadlessPlatform(std::move(script));
        CGameMain::RunOptions options;
        options.gameData = CSmartPointer<CGameData>(new CGameDatabase);
        game_ = std::make_unique<CGameMain>(*platform_, device_, options);
        input_ = std::make_unique<CInputNode>(*platform_, *game_);
        context.game = CSmartPointer<CGameMain>::Link(game_.get());
        context.input = input_.get();
        CFileAccessor::SetUserFolder(userFolder_.Path().string());
    }

    void RunFrame()
    {
        context.pass = true;
        scenes.Dispatch(context);
    }

    CGameDatabase& Database() { return GetGameDatabase(context); }
    CInputNode& Input() { return *input_; }
    const std::filesystem::path& UserFolder() const { return userFolder_.Path(); }

    CSceneContext context;
    CSmartPointer<CSceneFactory> factory{new CSceneFactory};
    CSceneManager scenes{factory};

protected:
    IPlatform& Platform() { return *platform_; }
    CGameMain& Game() { return *game_; }

private:
    std::unique_ptr<IPlatform> platform_;
    CSilentSoundDevice device_{1};
    std::unique_ptr<CGameMain> game_;
    std::unique_ptr<CInputNode> input_;
    Testing::CTestFolder userFolder_;
};

} // namespace QLN::StoryTest
