// The root scene stack's factory: scene types 0-10 by number. The layers that
// own a scene register its maker when the program starts, so the framework
// never depends on the story, map or battle code it starts.
#pragma once

#include <array>
#include <functional>

#include "framework/scene_manager.h"

namespace QLN {

enum SceneType : int {
    SceneDataLoad = 0,
    SceneLogo = 1,
    SceneTitle = 2,
    SceneHeroSelect = 3,
    SceneSaveLoad = 4,
    SceneScenario = 5,
    SceneAdventure = 6,
    SceneMap = 7,
    SceneIntermission = 8,
    SceneBattleDemo = 9,
    SceneEnding = 10,
    SceneTypeCount = 11,
};

class CSceneFactory : public CStateFactory {
public:
    using Maker = std::function<CSmartPointer<CCompositeNode>()>;

    void Register(int type, Maker maker);
    // An empty pointer for a type that is unknown or has no maker.
    void Create(CSmartPointer<CCompositeNode>& state, int type) override;

private:
    std::array<Maker, SceneTypeCount> makers_;
};

} // namespace QLN
