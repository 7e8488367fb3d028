/*
 * Drives a battle's turn loop as a small state machine. OnInit calls the phase mode of the side in
 * VarSide. When that mode returns, OnResume reads the end-of-turn verdict on top of the value
 * stack. A decided battle plays the map-clear or game-over banner and then returns with the
 * verdict still pushed. Otherwise the verdict is popped, and either the side banner plays before
 * the phase-change mode is called or, after the enemy side, the phase change is called at once;
 * its return starts the next side's phase. Reset must build both banner switches before any is
 * shown.
 */
#include "tactics/modes/phase_mode.h"

#include <array>

#include "framework/sound/bgm_manager.h"
#include "framework/game_main.h"
#include "framework/input_node.h"
#include "framework/movie/movie_clip.h"
#include "framework/scene_manager.h"
#include "tactics/map/one_shot_clip.h"
#include "tactics/modes/mode_id.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

// The index is the banner key: 0 and 1 match the SideBanner and EndBanner enums, and for the end
// banners also the verdicts 0 and 1 that IsBattleDecided accepts, so a verdict picks its own
// banner.
constexpr std::array<const char*, 2> SideBannerNames = {"PLAYER_PHASE", "ENEMY_PHASE"};
constexpr std::array<const char*, 2> EndBannerNames = {"MAP_CLEAR", "GAME_OVER"};
// The condition notice's code for the earned bonus.
constexpr int NoticeBonusEarned = 3;

// The banners under keys 0 and 1; a name the effects lack leaves its key
// empty, which counts as a banner already finished.
void BuildBanners(CStateSwitch& banners, CNode& owner, const std::array<const char*, 2>& names, CWorld& world)
{
    // Clearing first lets Reset run again without doubling the clips.
    banners.DeleteChildren();
    banners.SetParent(CSmartPointer<CNode>::Link(&owner));
    for (int key = 0; key < static_cast<int>(names.size()); ++key) {
        std::unique_ptr<COneShotClip> clip = CreateEffectClip(world.GetEffects(), names[static_cast<std::size_t>(key)]);
        if (clip != nullptr) banners.AddChild(std::move(clip), key);
    }
    // Built off; ShowBanner switches a banner on.
    banners.SetActive(false);
    banners.SetVisible(false);
}

} // namespace

// Replaces verdict 2 on top of the stack with notice code 3, and setting VarBonusState to -1 makes
// the objective window show its BonusTaken line from then on.
void TakeTurnBonus(CWorld& world)
{
    world.PopValue();
    ++world.GetVariable(VarProficiency);
    world.GetVariable(VarBonusState) = -1;
    world.PushValue(NoticeBonusEarned);
}

void CPhaseMode::Reset(CSceneContext& context)
{
    // The reference cast throws std::bad_cast when the context is not a CWorld.
    CWorld& world = dynamic_cast<CWorld&>(context);
    BuildBanners(sideBanners_, *this, SideBannerNames, world);
    BuildBanners(endBanners_, *this, EndBannerNames, world);
}

void CPhaseMode::OnInit(CSceneContext& context)
{
    SetState(StateIdle);
    HideBanner(sideBanners_);
    HideBanner(endBanners_);
    StartSidePhase(dynamic_cast<CWorld&>(context));
}

void CPhaseMode::StartSidePhase(CWorld& world)
{
    // Any side other than the player's runs the AI phase; the cursor shows only for the player.
    const bool playerSide = world.ReadVariable(VarSide) == SidePlayer;
    GetManager()->Call(playerSide ? ModePlayerPhase : ModeAiPhase, true);
    if (world.input != nullptr) world.input->SetCursorVisible(playerSide);
    if (!playerSide) world.ClearCursorCellHover();
    // Target and cursor cell go to -1 so the new phase starts with nothing picked.
    world.SetTargetUnit(-1);
    world.SetCursorCellIndex(-1);
}

void CPhaseMode::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateSideBanner:
        // A key without a clip counts as finished at once.
        if (!IsBannerFinished(sideBanners_)) break;
        HideBanner(sideBanners_);
        // The phase change is called on the next Update, from StatePhaseChange.
        SetState(StatePhaseChange);
        if (context.game) context.game->AllowFrameSkip();
        break;
    case StatePhaseChange:
        // This state is left only when the phase change returns and OnResume resets the state.
        GetManager()->Call(ModePhaseChange, true);
        break;
    case StateEndBanner:
        if (!IsBannerFinished(endBanners_)) break;
        HideBanner(endBanners_);
        SetState(StateReturn);
        break;
    case StateReturn:
        // The verdict is still on the stack for the caller.
        GetManager()->Return();
        break;
    default:
        break;
    }
}

int CPhaseMode::OnResume(int returnedType, CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    // Idle keeps Update doing nothing unless a branch below sets a state; any other returned mode
    // leaves the controller idle.
    SetState(StateIdle);
    if (returnedType == ModePlayerPhase || returnedType == ModeAiPhase) {
        AfterSidePhase(world);
    } else if (returnedType == ModePhaseChange) {
        StartSidePhase(world);
    }
    return 0;
}

void CPhaseMode::AfterSidePhase(CWorld& world)
{
    // Verdicts 0 and 1 keep the stack and show the end banner with the same key; any other, such
    // as the -1 of the system menu's end request, is popped and the turn passes on.
    const int verdict = world.TopValue();
    if (IsBattleDecided(verdict)) {
        // The verdict stays for the battle's main sequence.
        ShowBanner(endBanners_, verdict, world);
        SetState(StateEndBanner);
        if (world.music != nullptr) world.music->Stop();
        return;
    }
    world.PopValue();
    const int side = world.ReadVariable(VarSide);
    if (side == SideEnemy) {
        SetState(StatePhaseChange);
        return;
    }
    // After the player's phase the enemy banner shows; after any other side that is not the enemy,
    // the player banner.
    ShowBanner(sideBanners_, side == SidePlayer ? BannerEnemyPhase : BannerPlayerPhase, world);
    SetState(StateSideBanner);
    if (world.game) world.game->ApplyFrameSkipSetting();
}

void CPhaseMode::ShowBanner(CStateSwitch& banners, int key, CWorld& world)
{
    banners.SetState(key);
    // The chosen clip is reset before being shown; an empty key skips this.
    if (CNode* clip = banners.GetCurrentChild()) clip->Reset(world);
    banners.SetActive(true);
    banners.SetVisible(true);
}

bool CPhaseMode::IsBannerFinished(const CStateSwitch& banners)
{
    // A child that is not a movie clip counts as finished, just like a missing one.
    const auto* clip = dynamic_cast<const CMovieClip*>(banners.GetCurrentChild());
    return clip == nullptr || clip->IsFinished();
}

void CPhaseMode::HideBanner(CStateSwitch& banners)
{
    banners.SetActive(false);
    banners.SetVisible(false);
}

void CPhaseMode::UpdateChildren(CSceneContext& context)
{
    // Both passes dispatch only the two banner switches, side banners first.
    sideBanners_.Dispatch(context);
    endBanners_.Dispatch(context);
}

void CPhaseMode::DrawChildren(CSceneContext& context)
{
    sideBanners_.Dispatch(context);
    endBanners_.Dispatch(context);
}

} // namespace QLN::SLG
