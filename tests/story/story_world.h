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
#include "tests/support/headless_game.h"
#include "tests/support/test_folder.h"

namespace QLN::StoryTest {

class StoryWorld {
public:
    // The script drives the mouse for the frames a derived world pumps.
    explicit StoryWorld(const std::string& inputScript = "") : headless_(inputScript)
    {
        context.game = CSmartPointer<CGameMain>::Link(&headless_.Game());
        context.input = &headless_.Input();
        CFileAccessor::SetUserFolder(userFolder_.Path().string());
    }

    void RunFrame()
    {
        context.pass = true;
        scenes.Dispatch(context);
    }

    // The frame's input, as the frame loop reads it before the scenes.
    void ReadInput() { headless_.ReadInput(context); }

    CGameDatabase& Database() { return GetGameDatabase(context); }
    CGameMain& Game() { return headless_.Game(); }
    CInputNode& Input() { return headless_.Input(); }
    const std::filesystem::path& UserFolder() const { return userFolder_.Path(); }

    CSceneContext context;
    CSmartPointer<CSceneFactory> factory{new CSceneFactory};
    CSceneManager scenes{factory};

protected:
    IPlatform& Platform() { return headless_.Platform(); }

private:
    Testing::CHeadlessGame headless_;
    Testing::CTestFolder userFolder_;
};

} // namespace QLN::StoryTest
