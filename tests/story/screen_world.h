// A headless game for the campaign screens' tests: scripted mouse input, the
// game's fade layer and music, a root scene stack over a factory the test
// fills, a user folder of the test's own, and a log of the scenes made.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "database/game_database.h"
#include "framework/file/file_accessor.h"
#include "framework/game_main.h"
#include "framework/input_node.h"
#include "framework/scene_factory.h"
#include "framework/sound/bgm_list.h"
#include "framework/sound/bgm_manager.h"
#include "framework/widgets/fade_layer.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "platform/silent_sound_device.h"
#include "tests/support/test_folder.h"

namespace QLN::StoryTest {

// A scene that stays and logs the value its callee hands back.
class CStayingScene : public CNodeList {
public:
    explicit CStayingScene(std::vector<std::string>& log) : log_(log) {}
    int OnResume(int returnedType, CSceneContext& context) override
    {
        log_.push_back("resumed with " + std::to_string(context.TopValue()));
        return 0;
    }

private:
    std::vector<std::string>& log_;
};

class ScreenWorld {
public:
    explicit ScreenWorld(const std::string& inputScript = "")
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
        context.music = &music_;
        CFileAccessor::SetUserFolder(userFolder_.Path().string());
    }

    // Scenes of the type log "frame type" as they are made.
    template <typename Scene>
    void Register(int type)
    {
        factory->Register(type, [this, type] {
            log.push_back(std::to_string(frame_) + " " + std::to_string(type));
            return CSmartPointer<CCompositeNode>(new Scene);
        });
    }
    void RegisterStaying(int type)
    {
        factory->Register(type, [this, type] {
            log.push_back(std::to_string(frame_) + " " + std::to_string(type));
            return CSmartPointer<CCompositeNode>(new CStayingScene(log));
        });
    }

    // Frames as the game loop runs them, numbered from 1 like the script's.
    void RunFrames(int count)
    {
        for (int step = 0; step < count; ++step) {
            ++frame_;
            platform_->PumpEvents();
            context.pass = true;
            input_->Dispatch(context);
            scenes.Dispatch(context);
            game_->GetFadeLayer()->Dispatch(context);
            context.pass = false;
            scenes.Dispatch(context);
            music_.Update();
        }
    }

    CGameDatabase& Database() { return GetGameDatabase(context); }
    const std::filesystem::path& UserFolder() const { return userFolder_.Path(); }
    template <typename Scene>
    Scene& Top()
    {
        return dynamic_cast<Scene&>(*scenes.GetCurrentScene());
    }

    CSceneContext context;
    CSmartPointer<CSceneFactory> factory{new CSceneFactory};
    CSceneManager scenes{factory};
    std::vector<std::string> log;

private:
    std::unique_ptr<IPlatform> platform_;
    CSilentSoundDevice device_{1};
    CBgmManager music_{CSmartPointer<CBgmList>(new CBgmList)};
    std::unique_ptr<CGameMain> game_;
    std::unique_ptr<CInputNode> input_;
    Testing::CTestFolder userFolder_;
    int frame_ = 0;
};

} // namespace QLN::StoryTest
