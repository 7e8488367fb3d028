/*
 * Plays one exchange as a short duel between two side panels. Reset reads the exchange, picks the
 * attacker's and defender's panels, and sets a flag for each extra strike that took place; it then
 * announces an early counter or support defence, or starts the main strike. Update drives a step
 * machine in which each strike runs a wait, the marker's flight, the DAMAGE clip on a hit and an
 * after-strike pause. StepNext hands over to NextStep, which picks the next strike from the flags
 * left and clears each one as it is used. counter_ is shared by every timed step through Wait, so
 * each step entry resets it.
 */
#include "battle/effects/battle_map_effect_node.h"

#include <set>
#include <span>

#include "database/weapon_action.h"
#include "framework/draw/gui_library.h"
#include "tactics/world/world.h"

namespace QLN::Battle {
namespace {

// Each two-entry array here is indexed by panel side, 0 left and 1 right; ResultX is also indexed
// by result state, in ResultGraphics order.
constexpr std::array<int, 2> FigureX = {120, 53};
constexpr int FigureY = 95;
constexpr std::array<const char*, 2> FigureSprites = {"BEFORE_BOTTOM", "BEFORE_LEFT"};
constexpr std::array<int, 3> ResultGraphics = {206, 207, 208};
constexpr std::array<std::array<int, 3>, 2> ResultX = {{{98, 96, 98}, {32, 30, 32}}};
constexpr int ResultY = 20;
constexpr int MarkerGraphic = 200;
constexpr int DamageDigits = 225;
constexpr int DamageX = 30;
constexpr int DamageY = 10;
// The figures' places on the screen, where the marker flies between.
constexpr std::array<int, 2> MarkerX = {269, 374};
constexpr int MarkerY = 265;
constexpr int FlightFrames = 10;
// Counts passed to Wait, which is true on the update that reaches the count: an intro of 11 keeps
// the column hidden for 10 updates and shows it on the 11th.
constexpr int IntroUpdates = 11;
constexpr int BannerUpdates = 21;
constexpr int StrikeWaitUpdates = 11;
constexpr int AfterStrikeUpdates = 11;

// Abilities that fire in a strike set.
constexpr int CounterAbility = 4;
// Ability ids looked up in a record part's ability set; any one of the barrier ids is enough for
// the barrier banner.
constexpr int DodgeAbility = 40;
constexpr std::array<int, 4> BarrierAbilities = {22, 23, 24, 35};

// True as soon as one wanted id is in the set; an empty wanted list gives false.
bool HoldsAny(const std::set<int>& abilities, std::span<const int> wanted)
{
    for (int ability : wanted)
        if (abilities.contains(ability)) return true;
    return false;
}

// A strike without a weapon counts as not a status weapon.
bool IsStatusWeapon(const CBattleActionPart& strike)
{
    return strike.weapon && strike.weapon->weapon.kind == WeaponKind::STATUS;
}

} // namespace

// Runs once; the panel pointers and the exchange link are kept for every later Reset. The marker
// starts at the left place and StartStrike moves it. clip_ is null when the world's effects lack
// DAMAGE, and every use of clip_ checks for that.
void CBattleMapEffectNode::Build(CSceneContext& context, const EffectPanels& panels)
{
    panels_ = panels;
    exchange_ = context.exchange;
    for (int panel = 0; panel < 2; ++panel) BuildPanelParts(context, panel);
    GUI::CGuiLibrary& layout = EffectLayout(context);
    layout.AttachSprite(marker_, MarkerGraphic, MarkerX[0], MarkerY);
    layout.AttachNumberSprites(number_, DamageDigits, DamageX, DamageY);
    tween_.frames = FlightFrames;
    tween_.edging = 0;
    clip_ = SLG::CreateEffectClip(dynamic_cast<SLG::CWorld&>(context).GetEffects(), "DAMAGE");
}

// Parents both figures, the result switch and the banner column to the panel. Each badge is added
// with its state number as key, so SetState(ResultHit, ResultMiss or ResultCritical) selects the
// matching graphic. The column's state is the panel side, which its Build uses for alignment.
void CBattleMapEffectNode::BuildPanelParts(CSceneContext& context, int panel)
{
    const auto panelLink = CSmartPointer<CNode>::Link(panels_[Index(panel)]);
    for (CSpriteNode& figure : figures_[Index(panel)]) {
        figure.SetParent(panelLink);
        figure.SetPosition(FigureX[Index(panel)], FigureY);
    }
    CStateSwitch& result = results_[Index(panel)];
    result.SetParent(panelLink);
    GUI::CGuiLibrary& layout = EffectLayout(context);
    for (std::size_t state = 0; state < ResultGraphics.size(); ++state) {
        auto badge = std::make_unique<CSpriteNode>();
        layout.AttachSprite(*badge, ResultGraphics[state], ResultX[Index(panel)][state], ResultY);
        result.AddChild(std::move(badge), static_cast<int>(state));
    }
    CBattleBanner& column = banners_[Index(panel)];
    column.SetParent(panelLink);
    column.SetState(panel);
    column.Build();
}

// Hides everything and clears the flags before reading the exchange, so a reused node shows
// nothing from the last one. StepNext is set first: with no exchange, the first update reaches
// NextStep, which finds every flag false and calls Finish.
void CBattleMapEffectNode::Reset(CSceneContext& context)
{
    number_.SetVisible(false);
    for (int panel = 0; panel < 2; ++panel) {
        panels_[Index(panel)]->SetVisible(true);
        results_[Index(panel)].SetVisible(false);
        figures_[Index(panel)][FigureMain].SetVisible(true);
        figures_[Index(panel)][FigureSupport].SetVisible(false);
        banners_[Index(panel)].Clear();
    }
    marker_.SetVisible(false);
    if (clip_ != nullptr) clip_->SetVisible(false);
    counterFirst_ = counterAfter_ = supportDefence_ = supportAttack_ = false;
    counter_ = 0;
    SetState(StepNext);   // without an exchange there is nothing to play
    if (!exchange_) return;

    const CBattleExchange& exchange = *exchange_;
    // A player attacker stands on the right panel, otherwise on the left; the defender takes the
    // other side, so the two panels are always 0 and 1 in some order.
    attackerPanel_ = exchange.attackerIsPlayer != 0 ? CEffectSidePanel::SideRight : CEffectSidePanel::SideLeft;
    defenderPanel_ = 1 - attackerPanel_;
    // A stale counter mark never shows a counter that did not take place.
    counterFirst_ = Record(CBattleExchange::Defender).action.abilities.contains(CounterAbility) &&
                    exchange.CounterTookPlace();
    supportDefence_ = exchange.SupportDefenceTookPlace();
    // counterFirst_ and counterAfter_ never both hold: a counter that took place is shown either
    // before the attack or after it.
    counterAfter_ = !counterFirst_ && exchange.CounterTookPlace();
    supportAttack_ = exchange.SupportAttackTookPlace();

    // The support figures get sprites only when that support took place; they stay hidden until
    // SwapInSupport.
    auto setFigure = [&](int panel, int figure, int role) {
        SetFigureSprite(figures_[Index(panel)][Index(figure)], Record(role).unit.get(), FigureSprites[Index(panel)]);
    };
    setFigure(attackerPanel_, FigureMain, CBattleExchange::Attacker);
    setFigure(defenderPanel_, FigureMain, CBattleExchange::Defender);
    if (supportDefence_) setFigure(defenderPanel_, FigureSupport, CBattleExchange::SupportDefender);
    if (supportAttack_) setFigure(attackerPanel_, FigureSupport, CBattleExchange::SupportAttacker);
    panels_[Index(attackerPanel_)]->SetCaption(CEffectSidePanel::CaptionAttacker);
    panels_[Index(defenderPanel_)]->SetCaption(CEffectSidePanel::CaptionDefender);
    panels_[Index(attackerPanel_)]->ShowSideOf(Record(CBattleExchange::Attacker).unit.get(), context);
    panels_[Index(defenderPanel_)]->ShowSideOf(Record(CBattleExchange::Defender).unit.get(), context);

    // The opening step follows the strike order: an early counter first, then a support defender,
    // otherwise the attacker's own strike.
    if (counterFirst_) {
        Announce(defenderPanel_, CBattleBanner::BannerCounter, StepCounterIntro);
    } else if (supportDefence_) {
        Announce(defenderPanel_, CBattleBanner::BannerSupportDefence, StepSupportDefenceIntro);
    } else {
        StartStrike(context, attackerPanel_, Record(CBattleExchange::Attacker), Record(CBattleExchange::Defender));
    }
}

// Example: with updates 21, calls 1 to 20 return false, and the 21st returns true and sets
// counter_ back to 0 for the next step.
bool CBattleMapEffectNode::Wait(int updates)
{
    if (++counter_ < updates) return false;
    counter_ = 0;
    return true;
}

// The column is made visible only when the intro step ends. Each intro step is followed in the
// enum by its banner step, and Update relies on that order.
void CBattleMapEffectNode::Announce(int panel, int banner, Step step)
{
    banners_[Index(panel)].Put(0, banner);
    currentPanel_ = panel;
    counter_ = 0;
    SetState(step);
}

// Sets up one strike from strikerPanel onto the other panel. striker supplies the action (weapon,
// damage, critical flag) and outcome supplies the reaction. Both columns are hidden and refilled
// here; the striker's column shows when the flight starts and the target's when the clip ends.
void CBattleMapEffectNode::StartStrike(CSceneContext& context, int strikerPanel, const CBattleRecord& striker,
                                       const CBattleRecord& outcome)
{
    const int targetPanel = 1 - strikerPanel;
    tween_.start = {.x = MarkerX[Index(strikerPanel)], .y = MarkerY};
    tween_.end = {.x = MarkerX[Index(targetPanel)], .y = MarkerY};
    tween_.Restart();
    marker_.SetTransform(tween_.start);
    marker_.SetVisible(false);

    CBattleBanner& strikerColumn = banners_[Index(strikerPanel)];
    CBattleBanner& targetColumn = banners_[Index(targetPanel)];
    strikerColumn.SetVisible(false);
    targetColumn.SetVisible(false);
    // Target slots fill in the order power-up, guard, dodge, barrier, so at most four banners go
    // there, which the four slots hold; the striker's column starts again at slot 0.
    int slot = 0;
    statusWeapon_ = IsStatusWeapon(striker.action);
    if (statusWeapon_) targetColumn.Put(slot++, CBattleBanner::BannerPowerUp);
    if (outcome.reaction.outcome == OutcomeGuarded) targetColumn.Put(slot++, CBattleBanner::BannerGuard);
    PutDefenceBanners(strikerColumn, striker.action, 0);
    PutDefenceBanners(targetColumn, outcome.reaction, slot);

    CStateSwitch& result = results_[Index(targetPanel)];
    results_[0].SetVisible(false);
    results_[1].SetVisible(false);
    hit_ = true;
    // A critical takes precedence over the reaction, so a critical is never shown as a miss and
    // always plays the clip.
    if (striker.action.critical) {
        result.SetState(ResultCritical);
    } else if (outcome.reaction.outcome == OutcomeMissed) {
        result.SetState(ResultMiss);
        hit_ = false;
    } else {
        result.SetState(ResultHit);
    }

    CSpriteNode& targetFigure = figures_[Index(targetPanel)][FigureMain];
    // Damage 120 sets the value -120. The number rides on the target's main figure and stays
    // hidden until EndClip.
    number_.SetValue(-striker.action.damage);
    number_.SetParent(CSmartPointer<CNode>::Link(&targetFigure));
    number_.SetVisible(false);
    // The clip restarts for each strike and moves onto the target figure, but stays inactive and
    // hidden until EndFlight on a hit.
    if (clip_ != nullptr) {
        clip_->Reset(context);
        clip_->SetParent(CSmartPointer<CNode>::Link(&targetFigure));
        clip_->SetActive(false);
        clip_->SetVisible(false);
    }
    currentPanel_ = strikerPanel;
    counter_ = 0;
    SetState(StepStrikeWait);
}

// Dodge comes before barrier: with both and slot 1, dodge goes in 1 and barrier in 2.
void CBattleMapEffectNode::PutDefenceBanners(CBattleBanner& column, const CBattleRecordPart& part, int slot)
{
    if (part.abilities.contains(DodgeAbility)) column.Put(slot++, CBattleBanner::BannerDodge);
    if (HoldsAny(part.abilities, BarrierAbilities)) column.Put(slot, CBattleBanner::BannerBarrier);
}

void CBattleMapEffectNode::Update(CSceneContext& context)
{
    // Each case waits on its own count or animation, then moves on. currentPanel_, set by Announce
    // or StartStrike, is the panel whose column the step shows.
    switch (GetState()) {
    case StepCounterIntro:
    case StepSupportDefenceIntro:
    case StepSupportAttackIntro:
        if (Wait(IntroUpdates)) {
            // Moves from each intro to the banner step numbered one higher, and shows the
            // announced banner.
            SetState(GetState() + 1);
            banners_[Index(currentPanel_)].SetVisible(true);
        }
        break;
    case StepCounterBanner:
        if (Wait(BannerUpdates)) {
            banners_[Index(currentPanel_)].Clear();
            // The early counter: the defender strikes, and the attacker's record supplies the
            // reaction.
            StartStrike(context, defenderPanel_, Record(CBattleExchange::Defender), Record(CBattleExchange::Attacker));
        }
        break;
    case StepSupportDefenceBanner:
        if (Wait(BannerUpdates)) {
            // The support defender replaces the defender's figure and caption, then takes the
            // attacker's strike.
            SwapInSupport(defenderPanel_, CEffectSidePanel::CaptionSupportDefender);
            banners_[Index(currentPanel_)].Clear();
            StartStrike(context, attackerPanel_, Record(CBattleExchange::Attacker),
                        Record(CBattleExchange::SupportDefender));
        }
        break;
    case StepSupportAttackBanner:
        if (Wait(BannerUpdates)) {
            SwapInSupport(attackerPanel_, CEffectSidePanel::CaptionSupportAttacker);
            banners_[Index(currentPanel_)].Clear();
            const CBattleRecord& supportAttacker = Record(CBattleExchange::SupportAttacker);
            // The support attacker's record is both striker and outcome, so its own reaction part
            // decides the target's banners and the miss result.
            StartStrike(context, attackerPanel_, supportAttacker, supportAttacker);
        }
        break;
    case StepStrikeWait:
        if (Wait(StrikeWaitUpdates)) {
            SetState(StepFlight);
            marker_.SetVisible(true);
            // Only the striker's column appears here; the target's appears when the clip ends.
            banners_[Index(currentPanel_)].SetVisible(true);
        }
        break;
    case StepFlight:
        // Step is true once the flight's frames are done; until then the marker follows the tween.
        if (tween_.Step()) EndFlight();
        else marker_.SetTransform(tween_.current);
        break;
    case StepClip:
        // A clip the map-effect file lacks has nothing to wait for.
        if (clip_ != nullptr) clip_->Dispatch(context);
        if (clip_ == nullptr || clip_->IsFinished()) EndClip();
        break;
    case StepAfterStrike:
        if (Wait(AfterStrikeUpdates)) SetState(StepNext);
        break;
    // StepNext, and any state not listed above, hand over to NextStep on that update.
    default: NextStep(context); break;
    }
}

// A hit plays the clip next. A miss skips the clip, the damage number and the target's banners,
// and goes straight to the pause. counter_ is reset only on the miss path because EndClip resets
// it on a hit. The target's result badge shows in both cases.
void CBattleMapEffectNode::EndFlight()
{
    marker_.SetVisible(false);
    if (hit_) {
        SetState(StepClip);
        if (clip_ != nullptr) {
            clip_->SetActive(true);
            clip_->SetVisible(true);
        }
    } else {
        SetState(StepAfterStrike);
        counter_ = 0;
    }
    results_[Index(TargetPanel())].SetVisible(true);
}

void CBattleMapEffectNode::EndClip()
{
    counter_ = 0;
    SetState(StepAfterStrike);
    // A status weapon shows its power-up banner but no damage number.
    number_.SetVisible(!statusWeapon_);
    banners_[Index(TargetPanel())].SetVisible(true);
}

// Clears both columns, then picks the next strike from the flags left. Trace for an early counter
// with a support defender: the counter, then the support defence announce and strike, then the
// support attack if any, else Finish.
void CBattleMapEffectNode::NextStep(CSceneContext& context)
{
    banners_[0].Clear();
    banners_[1].Clear();
    if (counterFirst_) {
        counterFirst_ = false;
        if (supportDefence_) {
            Announce(defenderPanel_, CBattleBanner::BannerSupportDefence, StepSupportDefenceIntro);
            return;
        }
        // A counter that destroyed the attacker left no attack to show.
        if (exchange_->AttackResolved()) {
            StartStrike(context, attackerPanel_, Record(CBattleExchange::Attacker), Record(CBattleExchange::Defender));
            return;
        }
    }
    // Also reached after an early counter with no support defender and an unresolved attack;
    // counterAfter_ is false then, so only a support attack can follow.
    if (counterAfter_) {
        counterAfter_ = false;
        // When a support defender stood in, the defender's own figure and caption come back before
        // the defender counters or the support attack begins.
        if (supportDefence_) RestoreDefender();
        StartStrike(context, defenderPanel_, Record(CBattleExchange::Defender), Record(CBattleExchange::Attacker));
    } else if (supportAttack_) {
        supportAttack_ = false;
        if (supportDefence_) RestoreDefender();
        Announce(attackerPanel_, CBattleBanner::BannerSupportAttack, StepSupportAttackIntro);
    } else {
        Finish();
    }
}

void CBattleMapEffectNode::SwapInSupport(int panel, CEffectSidePanel::Caption caption)
{
    figures_[Index(panel)][FigureMain].SetVisible(false);
    figures_[Index(panel)][FigureSupport].SetVisible(true);
    panels_[Index(panel)]->SetCaption(caption);
}

void CBattleMapEffectNode::RestoreDefender()
{
    figures_[Index(defenderPanel_)][FigureMain].SetVisible(true);
    figures_[Index(defenderPanel_)][FigureSupport].SetVisible(false);
    panels_[Index(defenderPanel_)]->SetCaption(CEffectSidePanel::CaptionDefender);
}

// Each panel's figures, banner column and result badge are dispatched in that order, then the
// number, the marker and the clip after both panels.
void CBattleMapEffectNode::Draw(CSceneContext& context)
{
    for (int panel = 0; panel < 2; ++panel) {
        figures_[Index(panel)][FigureMain].Dispatch(context);
        figures_[Index(panel)][FigureSupport].Dispatch(context);
        banners_[Index(panel)].Dispatch(context);
        results_[Index(panel)].Dispatch(context);
    }
    number_.Dispatch(context);
    marker_.Dispatch(context);
    if (clip_ != nullptr) clip_->Dispatch(context);
}

} // namespace QLN::Battle
