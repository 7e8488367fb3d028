/*
 * Implements the helpers the training pages call: finding the selected member and the campaign,
 * showing buttons, filling the remaining display, paying, and redrawing the intermission's other
 * windows. Helpers that need the intermission context cast for it and, in any other context,
 * return null or do nothing.
 */
#include "story/intermission/training_page.h"

#include <algorithm>

#include "database/game_database.h"
#include "framework/log.h"
#include "framework/windows/battle_status_window.h"
#include "framework/windows/unit_summary_window.h"
#include "story/intermission/intermission_campaign_bar.h"

namespace QLN::Training {
namespace {

CIntermissionContext* Party(CSceneContext& context) { return dynamic_cast<CIntermissionContext*>(&context); }

CIntermissionCampaignBar* Bar(CSceneContext& context)
{
    CIntermissionContext* party = Party(context);
    return party ? dynamic_cast<CIntermissionCampaignBar*>(party->campaignBar.get()) : nullptr;
}

} // namespace

CPartyMember* SelectedMember(CSceneContext& context)
{
    CIntermissionContext* party = Party(context);
    return party ? party->GetSelectedMember() : nullptr;
}

CCampaign& Campaign(CSceneContext& context) { return GetGameDatabase(context).campaign; }

void ShowButton(CNode& button, bool shown)
{
    // Activity and visibility change together.
    button.SetActive(shown);
    button.SetVisible(shown);
}

void ShowRemaining(CNumberSwitch& display, int available, int64_t total)
{
    // Computed in 64 bits. Example: available 50 and total 80 give remaining -30, so the warning
    // face is chosen, and IsOverspent later refuses the confirm.
    const int64_t remaining = static_cast<int64_t>(available) - total;
    display.SetValue(SaturatedSum(0, remaining));
    display.SetState(remaining < 0 ? CNumberSwitch::FaceWarning : CNumberSwitch::FaceNormal);
}

bool IsOverspent(const CNumberSwitch& display) { return display.GetState() == CNumberSwitch::FaceWarning; }

CCharaProgress* ProgressToWrite(CSceneContext& context, const CPartyStatus& status)
{
    // A null record is logged here; the callers then skip the purchase.
    CCharaProgress* progress = Campaign(context).GetProgress(status.characterId, false);
    if (!progress) LogLine("training: character " + std::to_string(status.characterId) + " has no progress record; nothing bought");
    return progress;
}

// Example: purse 30 and cost 50 leave 0. The subtraction happens in 64 bits before narrowing back
// to int.
void Pay(int& purse, int64_t cost) { purse = static_cast<int>(std::max<int64_t>(0, purse - cost)); }

void RefreshPoints(CSceneContext& context)
{
    if (CIntermissionCampaignBar* bar = Bar(context)) bar->ShowPoints(context);
}

void RefreshMoney(CSceneContext& context)
{
    if (CIntermissionCampaignBar* bar = Bar(context)) bar->ShowMoney(context);
}

void RefreshSheet(CSceneContext& context)
{
    CIntermissionContext* party = Party(context);
    // Each redraw happens only once its link or window has been set.
    if (party && party->statusSheet) party->statusSheet->Reset(context);
}

void RefreshWeaponPage(CSceneContext& context)
{
    CIntermissionContext* party = Party(context);
    if (party && party->weaponPage) party->weaponPage->Reset(context);
}

void RefreshMemberWindows(CSceneContext& context)
{
    CIntermissionContext* party = Party(context);
    if (!party) return;
    if (party->summary) party->summary->Reset(context);
    if (party->battleStatus) party->battleStatus->Reset(context);
}

} // namespace QLN::Training
