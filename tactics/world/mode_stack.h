// The stack of battle modes: a scene manager whose states are the modes a
// stage creates by number. When it runs empty the battle is over, and the
// map scene that owns the world is asked to leave.
#pragma once

#include "framework/scene_manager.h"

namespace QLN::SLG {

class CModeStack : public CSceneManager {
public:
    // A call beyond this depth (a stage function that calls itself for
    // ever) is answered like a number the stage cannot serve: the caller
    // resumes at once and the battle goes on.
    static constexpr int MaxModeDepth = 256;

    explicit CModeStack(CSmartPointer<CStateFactory> factory = {}) : CSceneManager(std::move(factory))
    {
        SetDepthLimit(MaxModeDepth, DepthOverflow::ResumeCaller);
    }

    void OnEmpty(CSceneContext& context) override { OnStackEmpty(context); }
    // Asks the world's owner scene to leave; nothing without an owner or
    // outside a world.
    void OnStackEmpty(CSceneContext& context);
};

} // namespace QLN::SLG
