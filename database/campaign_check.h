// The check a campaign read from a file must pass before the game takes it:
// every id names something the database holds and every value lies in the
// range the game itself writes. Saves and the suspend file's head use it.
#pragma once

#include "database/campaign.h"

namespace QLN {

class CGameDatabase;

// False for a campaign the game could never have written: a mark other than
// 1 or a reserved field other than 0, a scenario that names no chapter (the
// next one may also be -1), a party member or progress record of no known
// character, a level below 1, an upgrade level outside 0..10, a trained
// ability outside the ability table, an item id of no item (in the stock or
// held) or a held item's slot outside 0..3.
bool IsPlayableCampaign(const CCampaign& campaign, const CGameDatabase& database);

} // namespace QLN
