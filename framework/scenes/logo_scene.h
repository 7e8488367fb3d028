// The logo: fades in over the background, stays for a while or until a
// click, fades out and hands over to the title.
#pragma once

#include "framework/node.h"

namespace QLN {

class CLogoScene : public CNodeList {
public:
    enum State { StateDone = 0, StateFadeIn = 1, StateFadingIn = 2, StateShow = 3, StateFadingOut = 4 };
    static constexpr int ShowFrames = 200;
    static constexpr int FadeFrames = 30;

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

private:
    int counter_ = 0;
};

} // namespace QLN
