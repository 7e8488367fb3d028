// CTrapEvent: the last stage's trap. Every player unit on the map shows the
// stage's "TRAP" animation at once, the map centres on the hero, and the
// calling script goes on once the animations have played. No unit or
// variable changes.
#pragma once

#include <memory>
#include <vector>

#include "framework/node.h"

namespace QLN::SLG {

class COneShotClip;
class CWorld;

class CTrapEvent : public CCompositeNode {
public:
    // The clips made up front; more are made, once, for a larger side.
    static constexpr int ClipCount = 7;
    static constexpr int ClipKey = 1;

    enum SubState : int { SubStateWaiting = 0, SubStateDone = 1 };

    CTrapEvent();
    ~CTrapEvent() override;

    void Reset(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

private:
    struct Attached {
        CNodeList* holder;   // the figure holder the clip hangs under
        COneShotClip* clip;
    };

    // A clip for each attachment; false when the stage has no "TRAP" clip.
    bool EnsureClips(CWorld& world, std::size_t count);
    void AttachClips(CWorld& world);
    bool HaveClipsFinished() const;
    // The clips come back to the event, so the figures are left as found.
    void TakeClipsBack();
    static void CenterOnHero(CWorld& world);

    std::vector<std::unique_ptr<COneShotClip>> clips_;
    std::vector<Attached> attached_;
};

} // namespace QLN::SLG
