// The story world as the campaign screens' tests run it: scripted mouse input,
// the game's fade layer and a music manager stepped every frame, both passes,
// and a log of the scenes made.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/input_node.h"
#include "framework/sound/bgm_list.h"
#include "framework/sound/bgm_manager.h"
#include "framework/widgets/fade_layer.h"
#include "tests/story/story_world.h"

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

class ScreenWorld : public StoryWorld {
public:
    explicit ScreenWorld(const std::string& inputScript = "") : StoryWorld(inputScript) { context.music = &music_; }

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
            Platform().PumpEvents();
            context.pass = true;
            Input().Dispatch(context);
            scenes.Dispatch(context);
            Game().GetFadeLayer()->Dispatch(context);
            context.pass = false;
            scenes.Dispatch(context);
            music_.Update();
        }
    }

    template <typename Scene>
    Scene& Top()
    {
        return dynamic_cast<Scene&>(*scenes.GetCurrentScene());
    }

    std::vector<std::string> log;

private:
    CBgmManager music_{CSmartPointer<CBgmList>(new CBgmList)};
    int frame_ = 0;
};

} // namespace QLN::StoryTest
