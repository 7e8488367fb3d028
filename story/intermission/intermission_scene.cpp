/*
 * Runs the intermission as a scene with its own CIntermissionContext. OnInit inherits the outer
 * context, builds the background, the campaign bar and the cache of both menus, opens the main
 * menu, builds the party from the campaign and starts fading in. Update is a small state machine:
 * wait for the fade, then unlock input; call the save screen when asked; on leaving, hand the
 * menu's result to the outer context, fade out and return once the fade ends. Reset, also run
 * after a load from the save screen, picks the loaded chapter, rebuilds the party and refreshes
 * the current menu and the bar.
 */
#include "story/intermission/intermission_scene.h"

#include "database/campaign_log_values.h"
#include "database/game_database.h"
#include "framework/campaign_log.h"
#include "framework/game_main.h"
#include "framework/input_node.h"
#include "framework/scene_factory.h"
#include "framework/sound/bgm_manager.h"
#include "framework/widgets/fade_layer.h"
#include "framework/windows/window_builder.h"
#include "story/intermission/intermission_campaign_bar.h"
#include "story/intermission/intermission_menu_cache.h"
#include "story/intermission/party_build.h"
#include "story/saves/save_load_scene.h"

namespace QLN {
namespace {

constexpr int CampaignBarY = 12;

} // namespace

CIntermissionScene::CIntermissionScene() : CScene(std::make_unique<CIntermissionContext>()) {}

void CIntermissionScene::OnInit(CSceneContext& context)
{
    // Must come first: Party() and everything built below read the inherited context.
    InheritContext(context);
    CIntermissionContext& party = Party();
    CWindowBuilder build(*this, party);
    build.Sprite(BackgroundKey, 282, 0, 0);
    auto& bar = build.Add(std::make_unique<CIntermissionCampaignBar>(), CampaignBarKey);
    bar.SetPosition(0, CampaignBarY);
    // Built inside OnInit, the bar is initialised and filled here by hand.
    bar.OnInit(party);
    bar.Reset(party);
    // A link, not ownership: the bar is owned as a child under CampaignBarKey.
    party.campaignBar = CSmartPointer<CCampaignBar>::Link(&bar);
    auto& menus = build.Add(std::make_unique<CIntermissionMenuCache>(), MenuCacheKey);
    // Both menus are created now so the cache keeps them for the whole intermission.
    menus.CreateScene(CIntermissionMenuFactory::MainMenu, party);
    menus.CreateScene(CIntermissionMenuFactory::CharacterMenu, party);
    menus.Jump(CIntermissionMenuFactory::MainMenu);
    BuildParty();
    FadeIn();
    SetState(StateWaitFadeIn);
    LogOpening(context);
}

void CIntermissionScene::LogOpening(CSceneContext& context)
{
    // Nothing is written while the campaign log is off.
    if (!IsCampaignLogOn()) return;
    CGameDatabase& database = GetGameDatabase(context);
    LogCampaign("campaign " + ScenarioKey(database.scenarios, database.campaign.summary.currentScenario) + " " +
                CampaignValues(database.campaign));
}

void CIntermissionScene::BuildParty()
{
    BuildItemEntries(Party());
    BuildPartyMembers(Party());
}

void CIntermissionScene::Reset(CSceneContext& context)
{
    CIntermissionContext& party = Party();
    // The chapter is set before the bar is reset, since the bar reads its number, title and rank
    // from it.
    SelectLoadedChapter(context);
    party.ResetVariables();
    party.ClearItemEntries();
    // ClearMembers also empties the party list and puts the cursor back to 0, so the rebuild
    // starts clean.
    party.ClearMembers();
    BuildParty();
    auto& menus = BuiltChild<CIntermissionMenuCache>(*this, MenuCacheKey);
    // Only the menu on top is reset; the other kept menu keeps its state.
    if (CSmartPointer<CCompositeNode> menu = menus.GetCurrentScene()) menu->Reset(party);
    BuiltChild<CNode>(*this, CampaignBarKey).Reset(party);
    FadeIn();
    SetState(StateWaitFadeIn);
    LogOpening(context);
}

void CIntermissionScene::SelectLoadedChapter(CSceneContext& context)
{
    CGameDatabase& database = GetGameDatabase(context);
    const auto chapter = CSmartPointer<CScenario>::Link(database.scenarios.Find(database.campaign.summary.currentScenario));
    context.scenario = chapter;
    // Both contexts get the same chapter, so the menus, reading the party context, see the loaded
    // one.
    Party().scenario = chapter;
}

void CIntermissionScene::FadeIn()
{
    CIntermissionContext& party = Party();
    CFadeLayer& fade = *party.game->GetFadeLayer();
    // A fade already under way is left to finish rather than restarted.
    if (!fade.IsFading()) fade.FadeIn(FadeFrames);
    party.music->SelectByName("STATUS");
    party.music->FadeIn(FadeFrames);
}

void CIntermissionScene::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateWaitFadeIn:
        // Input stays locked until the fade-in is over.
        if (!context.game->GetFadeLayer()->IsFading()) Unlock(context);
        break;
    case StateCallData:
        CallSaveScreen(context);
        break;
    case StateLeaving:
        Leave(context);
        break;
    case StateWaitFadeOut:
        if (!context.game->GetFadeLayer()->IsFading()) GetManager()->Return();
        break;
    default:
        break;
    }
}

void CIntermissionScene::Unlock(CSceneContext& context)
{
    context.input->SetCursorVisible(true);
    context.input->SetLocked(false);
    SetState(StateIdle);
}

void CIntermissionScene::CallSaveScreen(CSceneContext& context)
{
    context.PushValue(CSaveLoadScene::ModeSaveAndLoad);
    GetManager()->Call(SceneSaveLoad, true);
    SetState(StateIdle);
}

void CIntermissionScene::Leave(CSceneContext& context)
{
    CIntermissionContext& party = Party();
    // The menu pushed its result on the party context; it is moved to the outer context for the
    // caller.
    context.PushValue(party.TopValue());
    party.PopValue();
    context.input->SetCursorVisible(false);
    // The cursor is hidden and input locked, so nothing is clicked during the fade-out.
    context.input->SetLocked(true);
    context.music->FadeOut(FadeFrames);
    context.game->GetFadeLayer()->FadeOut(FadeFrames);
    SetState(StateWaitFadeOut);
}

int CIntermissionScene::OnResume(int returnedType, CSceneContext& context)
{
    // Only the save screen leaves a value to read.
    if (returnedType != SceneSaveLoad) return 0;
    const int result = context.TopValue();
    context.PopValue();
    // The value is always popped; only a load rebuilds the intermission for the loaded campaign.
    if (result == SaveScreenLoaded) Reset(context);
    return 0;
}

} // namespace QLN
