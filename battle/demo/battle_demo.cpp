// The battle demo scene's life: its parts, the start in a fixed order, the
// fade in, the play and the fade out, and the passes over its parts.
#include "battle/demo/battle_demo.h"

#include "battle/backgrounds/back_settings.h"
#include "battle/backgrounds/battle_back.h"
#include "battle/backgrounds/battle_backs.h"
#include "battle/demo/battle_demo_context.h"
#include "battle/demo/demo_screen.h"
#include "battle/demo/demo_status_panel.h"
#include "framework/config_table.h"
#include "framework/game_main.h"
#include "framework/input_node.h"
#include "framework/widgets/fade_layer.h"
#include "platform/plane.h"
#include "tactics/world/battle_exchange.h"
#include "tactics/world/unit.h"

namespace QLN::Demo {
namespace {

// The names come in L/R pairs, left at even indices and right at odd ones; the constructor copies
// them into cutInNames_ keyed by index.
constexpr std::array<const char*, CBattleDemo::CutInCount> CutInNames = {
    "CRITICAL_L",     "CRITICAL_R",     "BACKUP_ATTACK_L", "BACKUP_ATTACK_R", "BACKUP_DEF_L",
    "BACKUP_DEF_R",   "STATUS_L",       "STATUS_R",        "CONDITION_L",     "CONDITION_R",
    "COUNTER_L",      "COUNTER_R",      "MAGICBARRIER_L",  "MAGICBARRIER_R",  "CRIMSON_L",
    "CRIMSON_R",      "FORSIGHT_L",     "FORSIGHT_R",      "MAGICRELEASE_L",  "MAGICRELEASE_R",
};
// Left panel at x 10 and right panel at x 388, both at y 10, indexed by x index.
constexpr std::array<int, 2> PanelX = {10, 388};
constexpr int PanelY = 10;
// Velocity indices on the 0..20 scale, on either side of the stop index 10: 5 when the attacker's
// side is 1, otherwise 15.
constexpr int PlayerVelocity = 5;
constexpr int EnemyVelocity = 15;
constexpr COLORREF Black = 0x000000;

} // namespace

// The timeline, the panels and the box are parented here; the background and the damage number
// wait for OnInit, since they need the exchange and the context.
CBattleDemo::CBattleDemo() : CScene(std::make_unique<CBattleDemoContext>()), timeline_(std::make_unique<CDemoTimeline>())
{
    const CSmartPointer<CNode> self = CSmartPointer<CNode>::Link(this);
    timeline_->SetParent(self);
    for (int xIndex = 0; xIndex < 2; ++xIndex) {
        auto& panel = panels_[static_cast<size_t>(xIndex)];
        panel = std::make_unique<CDemoStatusPanel>(xIndex);
        panel->SetPosition(PanelX[static_cast<size_t>(xIndex)], PanelY);
        panel->SetParent(self);
    }
    messageBox_.SetParent(self);
    for (int index = 0; index < CutInCount; ++index) cutInNames_[index] = CutInNames[static_cast<size_t>(index)];
}

// Members go in reverse order: the steps and the box only link to the lines
// and symbols of the tables and libraries, which outlive them.
CBattleDemo::~CBattleDemo() = default;

CBattleDemoContext& CBattleDemo::GetDemoContext()
{
    return static_cast<CBattleDemoContext&>(GetContext());
}

// An unknown index returns a static empty string, so the reference stays valid.
const std::string& CBattleDemo::GetCutInName(int index) const
{
    static const std::string none;
    const auto found = cutInNames_.find(index);
    return found != cutInNames_.end() ? found->second : none;
}

void CBattleDemo::OnInit(CSceneContext& parentContext)
{
    // Inherited first, because every later step reads the demo context.
    InheritContext(parentContext);
    CBattleDemoContext& context = GetDemoContext();
    context.scene = this;
    const CBattleExchange* exchange = context.exchange.get();
    // Without an exchange the side defaults to 0 and the background id to -1, which yields no
    // background.
    const int attackerSide = exchange != nullptr ? SideIndex(exchange->attackerIsPlayer) : 0;

    background_ = Battle::CreateBattleBack(exchange != nullptr ? exchange->backgroundId : -1);
    if (background_) background_->SetParent(CSmartPointer<CNode>::Link(this));
    // These settings are program-wide and are overwritten at every demo start.
    Battle::BackVelocity = attackerSide == 1 ? PlayerVelocity : EnemyVelocity;
    Battle::BackDrawEnabled = true;

    // Each panel is initialised with the parent context and published in the demo context.
    for (size_t xIndex = 0; xIndex < panels_.size(); ++xIndex) {
        panels_[xIndex]->OnInit(parentContext);
        context.panels[xIndex] = panels_[xIndex].get();
    }
    messageBox_.Build(parentContext);
    context.messageBox = &messageBox_;
    // All three characters share the one message box.
    for (CDemoChara& chara : charas_) chara.SetMessageBox(&messageBox_);

    damageNumber_ = std::make_unique<CDamageNumber>();
    damageNumber_->SetParent(CSmartPointer<CNode>::Link(this));
    damageNumber_->OnInit(context);
    // Keeps the damage number's own x, moves it to StandingY and hides it.
    damageNumber_->SetPosition(damageNumber_->GetX(), StandingY);
    damageNumber_->SetVisible(false);
    context.damageNumber = damageNumber_.get();

    // The symbols load before Compose and the messages render after it. The timeline is reset once
    // the steps exist, and the opening line, which reads the box's messages, comes last.
    LoadSymbolFile(cutIns_, ConfigTable.GetFileName("DEMO_ABILITY"));
    Compose(parentContext);
    messageBox_.RenderMessages(parentContext);
    timeline_->Reset(context);
    ShowOpeningLine(parentContext);

    // Record 0 goes to the attacker's x index and record 1 to the other, for example 1 and 0 when
    // side 1 attacks.
    SetPanelRecord(0, attackerSide, context);
    SetPanelRecord(1, 1 - attackerSide, context);
    // Without a game or a fade layer no fade runs, and Update leaves StateFadingIn on its first
    // frame, since nothing is fading.
    if (CFadeLayer* fade = context.game ? context.game->GetFadeLayer() : nullptr) {
        fade->SetColor(Black);
        fade->FadeIn(FadeFrames);
    }
    SetState(StateFadingIn);
    if (context.game) context.game->ApplyFrameSkipSetting();
    // Input is unlocked here and locked again when the fade out starts.
    if (context.input) context.input->SetLocked(false);
}

void CBattleDemo::ShowOpeningLine(CSceneContext& context)
{
    constexpr int FirstLine = 0;
    const CDemoMsg* first = messageBox_.GetMessage(FirstLine);
    if (first == nullptr) return;
    // The return inside the loop stops at the first character with that line, so the line is shown
    // at most once.
    for (const CDemoChara& chara : charas_)
        if (chara.HasAttackLine(first)) return messageBox_.ShowMessage(FirstLine, context);
}

// Fades in until the fade ends, plays until the timeline finishes, then fades out and returns.
void CBattleDemo::Update(CSceneContext&)
{
    CBattleDemoContext& context = GetDemoContext();
    CFadeLayer* fade = context.game ? context.game->GetFadeLayer() : nullptr;
    const bool fading = fade != nullptr && fade->IsFading();
    switch (GetState()) {
    case StateFadingIn:
        if (!fading) SetState(StatePlaying);
        break;
    case StatePlaying:
        // The fade out starts only on the frame the timeline reports it has finished.
        if (!timeline_->IsFinished()) break;
        if (fade != nullptr) {
            fade->SetColor(Black);
            fade->FadeOut(FadeFrames);
        }
        if (context.input) context.input->SetLocked(true);
        SetState(StateFadingOut);
        break;
    case StateFadingOut:
        // Once the fade is over, the scene returns through its manager, if it has one, and frame
        // skipping is allowed again.
        if (fading) break;
        if (GetManager()) GetManager()->Return();
        if (context.game) context.game->AllowFrameSkip();
        break;
    default: break;
    }
}

// Updates each part once per frame in a fixed order, skipping the background and the damage number
// when they are absent.
void CBattleDemo::UpdateChildren(CSceneContext& ownContext)
{
    timeline_->Dispatch(ownContext);
    if (background_) background_->Dispatch(ownContext);
    for (auto& panel : panels_) panel->Dispatch(ownContext);
    messageBox_.Dispatch(ownContext);
    if (damageNumber_) damageNumber_->Dispatch(ownContext);
}

void CBattleDemo::DrawChildren(CSceneContext& ownContext)
{
    // The frame loop never clears the screen: without a background drawn,
    // the last frame's fighters would stay under the moving ones.
    const bool backgroundDrawn = background_ && Battle::BackDrawEnabled;
    // Clears only when no background will draw, and only when a screen exists.
    if (!backgroundDrawn && ownContext.screen != nullptr && *ownContext.screen) (*ownContext.screen)->Clear(Black);
    if (background_) background_->DrawBack(ownContext);
    // The timeline draws between the back and front passes, then the panels, the box and the
    // damage number draw over it.
    timeline_->Dispatch(ownContext);
    if (background_) background_->DrawFront(ownContext);
    for (auto& panel : panels_) panel->Dispatch(ownContext);
    messageBox_.Dispatch(ownContext);
    if (damageNumber_) damageNumber_->Dispatch(ownContext);
}

void CBattleDemo::SetPanelRecord(int record, int xIndex, CSceneContext&)
{
    // The x index goes through SideIndex before it picks the panel.
    CDemoStatusPanel& panel = GetPanel(SideIndex(xIndex));
    const CBattleExchange* exchange = GetDemoContext().exchange.get();
    // An out-of-range record, or one without a unit, leaves the panel's unit unchanged, but the
    // caption is still set from the record number.
    if (exchange != nullptr && record >= 0 && record < CBattleExchange::RecordCount) {
        const SLG::CUnit* unit = exchange->records[static_cast<size_t>(record)].unit.get();
        if (unit != nullptr) panel.SetUnit(*unit);
    }
    panel.SetCaption(record);
}

} // namespace QLN::Demo
