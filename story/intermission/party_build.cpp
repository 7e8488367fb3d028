// The member build: records, party positions, holders and the buttons.
#include "story/intermission/party_build.h"

#include <set>
#include <string>

#include "database/game_database.h"
#include "framework/log.h"
#include "story/intermission/intermission_context.h"

namespace QLN {
namespace {

// A held item the campaign does not count gets an entry of its holders
// alone, so no free copy appears out of nothing.
void EnterHolders(CIntermissionContext& context, const CPartyStatus& status, std::set<int>& uncounted)
{
    // Every held copy is visited, including repeats of the same item in one member's list.
    for (const CIdValue& item : status.items) {
        CItemStock* entry = context.FindItemEntry(item.id);
        // A held item with no entry gets a new one with no total yet, and it is marked uncounted
        // so later holders update its total too.
        if (!entry) {
            LogLine("intermission: item " + std::to_string(item.id) + " held but not counted");
            entry = &context.AddItemEntry(item.id, std::make_unique<CItemStock>());
            uncounted.insert(item.id);
        }
        // holders is a set, so a member holding two copies counts once.
        entry->holders.insert(status.characterId);
        // Only uncounted items have their total tied to the holders: the second member holding one
        // raises it to 2, so the total equals the holders.
        if (uncounted.contains(item.id)) entry->total = static_cast<int>(entry->holders.size());
    }
}

} // namespace

void BuildItemEntries(CIntermissionContext& context)
{
    // Every item count makes an entry with no holders; this must run before BuildPartyMembers,
    // which fills the holders.
    for (const auto& [itemId, count] : GetGameDatabase(context).campaign.itemCounts) {
        auto entry = std::make_unique<CItemStock>();
        entry->total = count;
        context.AddItemEntry(itemId, std::move(entry));
    }
}

void BuildPartyMembers(CIntermissionContext& context)
{
    const CGameDatabase& database = GetGameDatabase(context);
    const CCampaign& campaign = database.campaign;
    context.partyList.clear();
    // Party positions start at 1 and follow the progress records' order, so partyList ends up in
    // that order too.
    int nextPosition = 1;
    std::set<int> uncounted;
    for (const auto& [characterId, progress] : campaign.progress) {
        auto member = std::make_unique<CPartyMember>();
        // A record whose character cannot be set up adds no member, takes no position and enters
        // no holders.
        if (!database.charas.SetupUnitFromProgress(member->status, characterId, progress)) {
            LogLine("intermission: no character " + std::to_string(characterId) + " for its progress record");
            continue;
        }
        if (campaign.party.contains(characterId)) {
            member->partyPosition = nextPosition++;
            context.partyList.push_back(characterId);
        }
        // Holders are entered from the added member's status, so this runs after AddMember has
        // taken ownership.
        CPartyMember& added = context.AddMember(characterId, std::move(member));
        EnterHolders(context, added.status, uncounted);
        added.button.BuildMarks(context);
        // The button's id is set before Reset because Reset looks the member up by characterId.
        added.button.characterId = characterId;
        added.button.Reset(context);
    }
    // The shared cursor is left past the end of the party list.
    context.partyCursor = static_cast<int>(context.partyList.size());
}

} // namespace QLN
