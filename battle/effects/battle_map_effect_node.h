// CBattleMapEffectNode: an exchange shown over the map as a compact duel.
// Each fighter stands in a panel; a marker flies from striker to target,
// then the hit, miss or critical badge, the "DAMAGE" clip and the damage.
// The strikes come in the exchange's order: an early counter, the support
// defender stepping in, the attack, a later counter, the support attack.
#pragma once

#include <array>
#include <memory>

#include "battle/effects/battle_banner.h"
#include "battle/effects/effect_node.h"
#include "framework/draw/number_node.h"
#include "framework/draw/sprite_node.h"
#include "framework/movie/tween.h"
#include "framework/widgets/state_switch.h"
#include "tactics/map/one_shot_clip.h"
#include "tactics/world/battle_exchange.h"

namespace QLN::Battle {

class CBattleMapEffectNode : public CEffectNode {
public:
    enum Step {
        StepCounterIntro = 0,
        StepCounterBanner = 1,
        StepSupportDefenceIntro = 2,
        StepSupportDefenceBanner = 3,
        StepSupportAttackIntro = 4,
        StepSupportAttackBanner = 5,
        StepStrikeWait = 6,
        StepFlight = 7,
        StepClip = 8,
        StepAfterStrike = 9,
        StepNext = 10,
    };
    enum Result { ResultHit = 0, ResultMiss = 1, ResultCritical = 2 };
    enum Figure { FigureMain = 0, FigureSupport = 1 };

    void Build(CSceneContext& context, const EffectPanels& panels) override;
    void Reset(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    void Draw(CSceneContext& context) override;

    // What the tests watch, by panel (0 left, 1 right).
    const CSpriteNode& GetFigure(int panel, int figure) const { return figures_[Index(panel)][Index(figure)]; }
    const CStateSwitch& GetResult(int panel) const { return results_[Index(panel)]; }
    const CBattleBanner& GetBanner(int panel) const { return banners_[Index(panel)]; }
    const CSpriteNode& GetMarker() const { return marker_; }
    const CNumberNode& GetNumber() const { return number_; }
    // Null when the map-effect file lacks "DAMAGE".
    const SLG::COneShotClip* GetClip() const { return clip_.get(); }

private:
    static std::size_t Index(int value) { return static_cast<std::size_t>(value); }

    void BuildPanelParts(CSceneContext& context, int panel);
    // Counts one update; true on the update that reaches `updates`, which
    // then starts the count again.
    bool Wait(int updates);
    // Shows the banner alone in slot 0 of the panel's column before a step.
    void Announce(int panel, int banner, Step step);
    void StartStrike(CSceneContext& context, int strikerPanel, const CBattleRecord& striker,
                     const CBattleRecord& outcome);
    // Barrier and dodge banners from slot `slot` on.
    static void PutDefenceBanners(CBattleBanner& column, const CBattleRecordPart& part, int slot);
    void EndFlight();
    void EndClip();
    void NextStep(CSceneContext& context);
    void SwapInSupport(int panel, CEffectSidePanel::Caption caption);
    void RestoreDefender();

    int TargetPanel() const { return 1 - currentPanel_; }
    const CBattleRecord& Record(int role) const { return exchange_->records[Index(role)]; }

    EffectPanels panels_{};
    std::array<std::array<CSpriteNode, 2>, 2> figures_;
    std::array<CStateSwitch, 2> results_;
    std::array<CBattleBanner, 2> banners_;
    CSpriteNode marker_;
    CTween tween_;
    CNumberNode number_;
    std::unique_ptr<SLG::COneShotClip> clip_;
    CSmartPointer<CBattleExchange> exchange_;

    bool hit_ = false;
    bool statusWeapon_ = false;
    bool counterFirst_ = false;
    bool counterAfter_ = false;
    bool supportDefence_ = false;
    bool supportAttack_ = false;
    int counter_ = 0;
    int currentPanel_ = 0;
    int attackerPanel_ = 0;
    int defenderPanel_ = 1;
};

} // namespace QLN::Battle
