// Mode 1: the phase controller. It starts the phase of the side in turn,
// shows the side banner between phases and the map-clear or game-over
// banner at the end, and returns with the verdict left on the stack.
#pragma once

#include "framework/node.h"
#include "framework/widgets/state_switch.h"

namespace QLN::SLG {

class CWorld;

// The end-of-turn check's answer 2: the bonus was earned. Pops it, raises
// the proficiency, closes the bonus and leaves the condition notice's code.
void TakeTurnBonus(CWorld& world);

// The end-of-turn check's verdicts that end the battle.
inline bool IsBattleDecided(int verdict)
{
    return verdict == 0 || verdict == 1;
}

class CPhaseMode : public CCompositeNode {
public:
    enum State { StateIdle = 0, StateSideBanner = 1, StatePhaseChange = 2, StateEndBanner = 3, StateReturn = 4 };
    enum SideBanner { BannerPlayerPhase = 0, BannerEnemyPhase = 1 };
    enum EndBanner { BannerMapClear = 0, BannerGameOver = 1 };

    void Reset(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;
    void UpdateChildren(CSceneContext& context) override;
    void DrawChildren(CSceneContext& context) override;

    const CStateSwitch& GetSideBanners() const { return sideBanners_; }
    const CStateSwitch& GetEndBanners() const { return endBanners_; }

private:
    void StartSidePhase(CWorld& world);
    void AfterSidePhase(CWorld& world);
    void ShowBanner(CStateSwitch& banners, int key, CWorld& world);
    // The banner's clip has ended (or there is none to play).
    static bool IsBannerFinished(const CStateSwitch& banners);
    static void HideBanner(CStateSwitch& banners);

    CStateSwitch sideBanners_;
    CStateSwitch endBanners_;
};

} // namespace QLN::SLG
