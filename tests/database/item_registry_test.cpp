// The item registry: the one item heals fully and may always be used,
// equipping changes nothing, and any other id is no item.
#include <gtest/gtest.h>

#include "database/item_registry.h"
#include "fake_battle.h"
#include "platform/text_codec.h"

namespace {

using namespace QLN;
using QLN::Test::FakeBattle;
using QLN::Test::FakeUnit;

TEST(ItemRegistry, TheItemHealsFullyAndOtherIdsDoNothing)
{
    struct Case {
        int id;
        int kind;
        bool usable;
        int damageAfter;
    };
    // Id 0 is kind 0, may be used, and heals the 700 damage to 0. Ids 1 and -1 answer kind -1, are
    // refused, and leave the damage at 700.
    const Case cases[] = {{0, 0, true, 0}, {1, -1, false, 700}, {-1, -1, false, 700}};
    CItemRegistry registry;
    registry.Build();
    FakeBattle battle;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.id);
        FakeUnit unit;
        unit.status.battle.hp = 1000;
        unit.status.consumption.hp = 700;
        EXPECT_EQ(CItemRegistry::GetItemKind(c.id), c.kind);
        EXPECT_EQ(registry.CanUse(unit, 0, battle, c.id, true), c.usable);
        // Equip and Unequip run for every id, including the ones that are no item, and neither may
        // touch the damage.
        registry.Equip(unit.status, 0, c.id);
        registry.Unequip(unit.status, 0, c.id);
        EXPECT_EQ(unit.status.consumption.hp, 700) << "equipping changes nothing";
        registry.Apply(unit.status, 0, c.id);
        EXPECT_EQ(unit.status.consumption.hp, c.damageAfter);
        // GetValue with index 1 answers 0 for the item and for unknown ids alike.
        EXPECT_EQ(registry.GetValue(c.id, 1), 0);
    }
}

TEST(ItemNames, TheItemAndTheEmptySlot)
{
    // Two names only: the item at 0 and the empty slot at -1.
    ASSERT_EQ(ItemNameTable.size(), 2u);
    EXPECT_EQ(ItemNameTable.at(-1), "--------");
    EXPECT_EQ(ToUtf8(ItemNameTable.at(0)), "カリン豆");
}

} // namespace
