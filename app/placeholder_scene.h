// A plain screen that stands in for a scene that is not written yet.
#pragma once

#include "framework/scene_manager.h"

namespace QLN {

class CPlaceholderScene : public CScene {
public:
    explicit CPlaceholderScene(int type) : type_(type) {}
    void OnInit(CSceneContext& context) override;
    void Draw(CSceneContext& context) override;
    void Dispatch(CSceneContext& context) override;

private:
    int type_;
};

} // namespace QLN
