// The value checks of a loaded campaign, each against the table that later
// code indexes with the value.
#include "database/campaign_check.h"

#include <algorithm>

#include "database/ability_effects.h"
#include "database/game_database.h"

namespace QLN {
namespace {

// A held item's value is its slot number, so only the values 0 to 3 pass.
constexpr int HeldItemSlots = 4;

// An item id is known when the item registry gives it any kind other than Unknown.
bool IsKnownItem(int itemId) { return CItemRegistry::GetItemKind(itemId) != CItemRegistry::Unknown; }

bool IsPlayableProgress(const CCharaProgress& record, const CGameDatabase& database)
{
    // The character lookup comes first; a level of 0 fails, and HasValidLevels rejects a weapon
    // upgrade or training level outside 0..10.
    if (!database.charas.Find(record.characterId) || record.level < 1 || !record.HasValidLevels()) return false;
    const bool abilitiesKnown = std::all_of(record.trainedAbilities.begin(), record.trainedAbilities.end(),
                                            [](const CIdValue& ability) {
                                                // Both ends are included: 0 and EN_RECOVER_L pass,
                                                // -1 fails.
                                                return ability.id >= 0 && ability.id <= Ability::EN_RECOVER_L;
                                            });
    const bool itemsHeld = std::all_of(record.items.begin(), record.items.end(), [](const CIdValue& item) {
        // For example, an item held in slot 4 fails even when its id is known.
        return IsKnownItem(item.id) && item.value >= 0 && item.value < HeldItemSlots;
    });
    return abilitiesKnown && itemsHeld;
}

} // namespace

bool IsPlayableCampaign(const CCampaign& campaign, const CGameDatabase& database)
{
    const CSaveSummary& summary = campaign.summary;
    // A new summary writes mark 1 and reserved 0, so any other value means the file was not
    // written that way.
    if (summary.mark != 1 || summary.reserved != 0) return false;
    // The current scenario must name a scenario in the database; only the next scenario may also
    // be -1, meaning none.
    if (!database.scenarios.Find(summary.currentScenario)) return false;
    if (campaign.nextScenario != -1 && !database.scenarios.Find(campaign.nextScenario)) return false;
    // all_of over an empty range is true, so an empty party, no progress records or an empty stock
    // all pass.
    const bool partyKnown = std::all_of(campaign.party.begin(), campaign.party.end(),
                                        [&](int member) { return database.charas.Find(member) != nullptr; });
    const bool progressPlayable = std::all_of(campaign.progress.begin(), campaign.progress.end(),
                                              [&](const auto& entry) { return IsPlayableProgress(entry.second, database); });
    const bool stockKnown = std::all_of(campaign.itemCounts.begin(), campaign.itemCounts.end(),
                                        [](const auto& entry) { return IsKnownItem(entry.first); });
    return partyKnown && progressPlayable && stockKnown;
}

} // namespace QLN
