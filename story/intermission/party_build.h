// Building the intermission's records from the campaign: the item stocks,
// then a member per progress record with the party in ascending id order.
#pragma once

namespace QLN {

class CIntermissionContext;

// An entry {count, no holders} per item the campaign counts.
void BuildItemEntries(CIntermissionContext& context);
// Needs the item entries: every held copy is entered as a holder.
void BuildPartyMembers(CIntermissionContext& context);

} // namespace QLN
