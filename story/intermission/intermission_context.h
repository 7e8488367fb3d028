// What the intermission's screens share: the party built from the campaign
// (a member per progress record, the party in order, the item stocks), the
// selected character in variable 0, and links to the windows that the
// training and item screens refresh.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "database/id_value.h"
#include "framework/movie/symbol_library.h"
#include "framework/scene_context.h"
#include "story/intermission/party_member_button.h"
#include "story/intermission/party_status.h"

namespace QLN {

class CCampaignBar;
class CItemRegistry;
class CUnitSummaryWindow;
class CBattleStatusWindow;

// One character of the intermission.
class CPartyMember {
public:
    // 1-based; 0 for a character outside the party.
    int partyPosition = 0;
    CPartyStatus status;
    // Loaded when the button is reset; the button's sprites come from it.
    CSymbolLibrary figureSymbols;
    CPartyMemberButton button;
};

// One item kind: how many the party owns and who holds them.
class CItemStock {
public:
    int CountFree() const { return total - static_cast<int>(holders.size()); }
    void AddHolder(int characterId) { holders.insert(characterId); }
    // Exactly one copy of the holder's; nothing when it holds none.
    void RemoveHolder(int characterId)
    {
        const auto found = holders.find(characterId);
        if (found != holders.end()) holders.erase(found);
    }

    int total = 0;
    std::multiset<int> holders;   // a character id per copy held
    int spare = 0;                // 0, and nothing reads or writes it
};

class CIntermissionContext : public CSceneContext {
public:
    enum Variable {
        VariableSelected = 0,   // the selected character id, -1 for none
        VariableHolder = 1,     // the transfer page's chosen holder row
        VariableStockRow = 2,   // the equip page's chosen stock row
        VariableSlot = 3,       // the equip page's chosen slot button
        // The training and item screens' scratch values: 1 to 5 start at
        // -1, 6 and 7 at 0.
        LastNegativeScratch = 5,
        LastScratch = 7,
    };

    CIntermissionContext() { ResetVariables(); }

    void ResetVariables();
    void ClearItemEntries() { items_.clear(); }
    // The party list goes with the members: it names them.
    void ClearMembers();
    // An entry already under the id is replaced.
    CPartyMember& AddMember(int characterId, std::unique_ptr<CPartyMember> member);
    CItemStock& AddItemEntry(int itemId, std::unique_ptr<CItemStock> entry);
    // Null for an id without a member or an entry: lookups never insert.
    CPartyMember* FindMember(int characterId) const;
    CItemStock* FindItemEntry(int itemId) const;
    // The member of variable 0; null when it names none.
    CPartyMember* GetSelectedMember();

    const std::map<int, std::unique_ptr<CPartyMember>>& GetMembers() const { return members_; }
    const std::map<int, std::unique_ptr<CItemStock>>& GetItemEntries() const { return items_; }

    // Character ids in party order.
    std::vector<int> partyList;
    // An index into the party list; a full walk leaves it at the end.
    int partyCursor = 0;
    // The item the transfer page takes and the slot it goes to.
    CIdValue itemSelection{-1, 0};
    // Not owned: the windows the training and item screens refresh.
    CSmartPointer<CCampaignBar> campaignBar;
    CSmartPointer<CUnitSummaryWindow> summary;
    CSmartPointer<CBattleStatusWindow> battleStatus;
    CSmartPointer<CNode> statusSheet;
    CSmartPointer<CNode> weaponPage;
    // The item registry the item screens ask; null for the game database's.
    const CItemRegistry* itemRegistry = nullptr;

private:
    std::map<int, std::unique_ptr<CPartyMember>> members_;
    std::map<int, std::unique_ptr<CItemStock>> items_;
};

} // namespace QLN
