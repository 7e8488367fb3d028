/*
 * Keeps the intermission's shared state: scratch variables reset to fixed start values, and
 * members and item stocks kept in maps keyed by id, each owned through a unique_ptr.
 */
#include "story/intermission/intermission_context.h"

namespace QLN {

void CIntermissionContext::ResetVariables()
{
    // Keys 0 to 5 start at -1 and 6 and 7 at 0, so the selection starts at none.
    for (int key = VariableSelected; key <= LastScratch; ++key) GetVariable(key) = key <= LastNegativeScratch ? -1 : 0;
}

void CIntermissionContext::ClearMembers()
{
    partyList.clear();
    partyCursor = 0;
    members_.clear();
}

CPartyMember& CIntermissionContext::AddMember(int characterId, std::unique_ptr<CPartyMember> member)
{
    // operator[] makes an empty entry for a new id; for an existing id the old member is destroyed
    // by the assignment.
    std::unique_ptr<CPartyMember>& entry = members_[characterId];
    entry = std::move(member);
    return *entry;
}

CItemStock& CIntermissionContext::AddItemEntry(int itemId, std::unique_ptr<CItemStock> entry)
{
    std::unique_ptr<CItemStock>& stored = items_[itemId];
    stored = std::move(entry);
    return *stored;
}

CPartyMember* CIntermissionContext::FindMember(int characterId) const
{
    const auto found = members_.find(characterId);
    return found == members_.end() ? nullptr : found->second.get();
}

CItemStock* CIntermissionContext::FindItemEntry(int itemId) const
{
    const auto found = items_.find(itemId);
    return found == items_.end() ? nullptr : found->second.get();
}

CPartyMember* CIntermissionContext::GetSelectedMember()
{
    const int selected = ReadVariable(VariableSelected);
    // A negative selection is not looked up; an id with no member still gives null through
    // FindMember.
    return selected < 0 ? nullptr : FindMember(selected);
}

} // namespace QLN
