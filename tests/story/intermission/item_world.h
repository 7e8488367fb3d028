// The character menu opened on the item page over three members, with a
// test item registry that brings the equipment and weapon kinds the game's
// own registry never gives: an armour that raises HP and lowers quickness.
#pragma once

#include <map>
#include <vector>

#include "database/item_registry.h"
#include "story/intermission/item_equip_page.h"
#include "story/intermission/item_screen.h"
#include "story/intermission/item_transfer_page.h"
#include "tests/story/intermission/menu_world.h"

namespace QLN::IntermissionTest {

inline constexpr int Hero = 1, Ally = 2, Third = 3;
inline constexpr int Bean = 0, Armour = 5, Blade = 6;

class CArmourEffect : public CEffect {
public:
    void Equip(CUnitStatus& target, int) const override { Change(target, +1); }
    void Unequip(CUnitStatus& target, int) const override { Change(target, -1); }

private:
    static void Change(CUnitStatus& target, int sign)
    {
        target.battle.hp += 100 * sign;
        target.battle.quick -= 5 * sign;
    }
};

class CTestItemRegistry : public CItemRegistry {
public:
    void Build() override
    {
        CItemRegistry::Build();
        Add(Armour, std::make_shared<CArmourEffect>());
    }
    int KindOf(int itemId) const override
    {
        switch (itemId) {
        case Bean: return Usable;
        case Armour: return 2;
        case Blade: return 3;
        default: return Unknown;
        }
    }
};

// Who holds what at the start: (character, item, slot).
struct Holding {
    int characterId;
    int itemId;
    int slot;
};

class ItemWorld : public MenuWorld {
public:
    // Slots: the hero 2, the ally 1, the third 2.
    ItemWorld(const std::map<int, int>& counts, const std::vector<Holding>& holdings, const std::string& script = "")
        : MenuWorld({Hero, Ally, Third}, script, [&](MenuWorld& world) {
              for (const auto& [id, slots] : std::map<int, int>{{Hero, 2}, {Ally, 1}, {Third, 2}})
                  world.Database().charas.charas[id].itemCount = slots;
              world.Campaign().itemCounts = counts;
              for (const Holding& held : holdings)
                  world.Campaign().GetProgress(held.characterId, false)->items.emplace_back(held.itemId, held.slot);
          })
    {
        registry_.Build();
        party.itemRegistry = &registry_;
        Open(Hero);
        Press(CIntermissionSubMenu::ItemsTabKey);
    }

    CItemScreen& Screen() { return dynamic_cast<CItemScreen&>(*Menu().GetPages().GetChild(CIntermissionSubMenu::PageItems)); }
    CItemEquipPage& Equip() { return Screen().GetEquipPage(); }
    CItemTransferPage& Transfer() { return Screen().GetTransferPage(); }
    bool TransferShown() { return Screen().GetPages().GetState() == CItemScreen::PageTransfer; }
    // A page acts in the next frame, the screen in the one after.
    void ChooseRow(int row)
    {
        Equip().GetStockList().GetRow(row).OnClick(party);
        Frames(2);
    }
    void ChooseSlot(int index)
    {
        Equip().GetSlot(index).OnClick(party);
        Frames(2);
    }
    void Click(CCompositeNode& page, int key)
    {
        dynamic_cast<CResultButton&>(*page.FindChild(key)).OnClick(party);
        Frames(3);
    }
    void PutIn(int row, int slot)
    {
        ChooseRow(row);
        ChooseSlot(slot);
        Click(Equip(), CItemEquipPage::KeyPutIn);
    }
    void TakeOut(int slot)
    {
        ChooseSlot(slot);
        Click(Equip(), CItemEquipPage::KeyTakeOut);
    }
    CPartyStatus& Status(int characterId) { return party.FindMember(characterId)->status; }
    int Free(int itemId) { return party.FindItemEntry(itemId)->CountFree(); }

private:
    CTestItemRegistry registry_;
};

} // namespace QLN::IntermissionTest
