// What the training pages share: the member they train, the remaining
// display that refuses an unaffordable confirm, buttons shown and hidden as
// one, and paying and recording a confirmed purchase.
#pragma once

#include <cstdint>

#include "database/campaign.h"
#include "database/chara_progress.h"
#include "framework/node.h"
#include "framework/widgets/state_switch.h"
#include "story/intermission/intermission_context.h"

namespace QLN::Training {

// The codes rows write into their page's state when what is prepared changed.
inline constexpr int StateRecalc = 3;
inline constexpr int RemainingDigits = 209;
inline constexpr int WarningDigits = 215;

// The context's selected member; null when there is none.
CPartyMember* SelectedMember(CSceneContext& context);
CCampaign& Campaign(CSceneContext& context);

void ShowButton(CNode& button, bool shown);
// Available minus total, in warning digits when negative.
void ShowRemaining(CNumberSwitch& display, int available, int64_t total);
bool IsOverspent(const CNumberSwitch& display);
// The progress record a confirm writes into; null (and logged) when the
// member has none, in which case nothing may be paid.
CCharaProgress* ProgressToWrite(CSceneContext& context, const CPartyStatus& status);
// Takes the cost from the purse, never below 0.
void Pay(int& purse, int64_t cost);

// The intermission's displays that show what was bought.
void RefreshPoints(CSceneContext& context);
void RefreshMoney(CSceneContext& context);
void RefreshSheet(CSceneContext& context);
void RefreshWeaponPage(CSceneContext& context);
// The character menu's summary and battle-status windows, once it has them.
void RefreshMemberWindows(CSceneContext& context);

} // namespace QLN::Training
