// Runs adventure steps in the adventure scene over a story world, as the
// chapter driver would: a caller scene calls the scene with the step id and
// is told when it returns. Frames run as the frame loop runs them (input,
// scenes, fade layer).
#pragma once

#include <functional>

#include "framework/scene_factory.h"
#include "framework/widgets/fade_layer.h"
#include "story/adventure/adv_scene.h"
#include "tests/story/story_world.h"

namespace QLN::StoryTest {

class CAdvSceneHarness {
public:
    // Scene type 1 is the caller; the adventure is made anew for each step.
    explicit CAdvSceneHarness(StoryWorld& world) : world_(world)
    {
        world.factory->Register(CallerType, [this] { return CSmartPointer<CCompositeNode>(caller_); });
        world.factory->Register(SceneAdventure, [this] {
            adventure = CSmartPointer<CAdvScene>(new CAdvScene);
            return CSmartPointer<CCompositeNode>(adventure);
        });
        world.scenes.Jump(CallerType);
        world.RunFrame();
    }

    // Runs the step of the context's scenario: the frame in which the scene
    // returned its step id (the one that starts it is frame 1), -2 when it
    // returned another value, -1 when it has not returned within `frames`.
    // `afterFrame` sees the scene after each frame.
    int Run(int stepId, int frames, const std::function<void(CAdvScene&)>& afterFrame = {})
    {
        caller_->returned = -1;
        world_.context.PushValue(stepId);
        world_.scenes.Call(SceneAdventure, true);
        for (int frame = 1; frame <= frames; ++frame) {
            RunFrame();
            if (afterFrame && caller_->returned != SceneAdventure) afterFrame(*adventure);
            if (caller_->returned != SceneAdventure) continue;
            const int returnedStep = world_.context.TopValue();
            world_.context.PopValue();
            return returnedStep == stepId ? frame : -2;
        }
        return -1;
    }

    void RunFrame()
    {
        world_.ReadInput();
        world_.RunFrame();
        world_.Game().GetFadeLayer()->Dispatch(world_.context);
    }

    bool Returned() const { return caller_->returned == SceneAdventure; }

    CSmartPointer<CAdvScene> adventure;

private:
    static constexpr int CallerType = 1;

    class CCallerScene : public CNodeList {
    public:
        int OnResume(int returnedType, CSceneContext&) override
        {
            returned = returnedType;
            return 0;
        }
        int returned = -1;
    };

    StoryWorld& world_;
    CSmartPointer<CCallerScene> caller_{new CCallerScene};
};

} // namespace QLN::StoryTest
