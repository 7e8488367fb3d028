// The effect interface's operations that no part of the game calls: every
// effect of the three registries leaves whatever it is handed as it was.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "database/effect_registry.h"
#include "database/item_registry.h"
#include "database/spirit_registry.h"
#include "fake_battle.h"
#include "serialized_bytes.h"
#include "tactics/world/battle_exchange.h"

namespace {

using namespace QLN;
using QLN::Test::FakeUnit;
using QLN::Test::Stored;

// Ids past every registry's last one; the registries are dense from 0.
constexpr int IdsTried = 100;

// A unit with something in every part of its status that a stray effect
// could change: values spent, flags and counters raised, items and weapons.
FakeUnit MarkedUnit()
{
    FakeUnit unit;
    CUnitStatus& status = unit.status;
    status.battle.hp = 1000;
    status.battle.en = 200;
    status.fund.sp = 90;
    status.consumption.hp = 300;
    status.consumption.en = 40;
    status.boost.sp = 20;
    status.morale = 120;
    status.spiritFlags.flags[3] = true;
    status.statusCounters.counters[1] = 2;
    status.items = {{0, 1}};
    status.weaponIds = {4, 7};
    return unit;
}

TEST(Effect, OperationsWithoutACallerChangeNothingInAnyEffect)
{
    struct Case {
        const char* registry;
        std::unique_ptr<CEffectRegistry> effects;
    };
    Case cases[] = {
        {"abilities", std::make_unique<CEffectRegistry>()},
        {"spirit commands", std::make_unique<CSpiritRegistry>()},
        {"items", std::make_unique<CItemRegistry>()},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.registry);
        c.effects->Build();
        int tried = 0;
        for (int id = 0; id < IdsTried; ++id) {
            const CEffect* effect = c.effects->Find(id);
            if (effect == nullptr) continue;
            SCOPED_TRACE(id);
            ++tried;
            FakeUnit unit = MarkedUnit();
            const std::vector<uint8_t> before = Stored(unit.status);
            CBattleRecord record;
            record.action.damage = 750;
            record.reaction.outcome = -3;
            int damage = 640;

            effect->Expire(unit.status, 5);
            effect->ApplyExtra(unit, 5);
            effect->ExpireExtra(unit, 5);
            effect->OnActivate(record);
            effect->ModifyDamage(damage);
            effect->NoOpFirst();
            effect->Consume(unit.status, 50);
            effect->NoOpSecond();

            EXPECT_EQ(Stored(unit.status), before) << "the status changed";
            EXPECT_EQ(unit.status.battle.hp, 1000);
            EXPECT_EQ(damage, 640);
            EXPECT_EQ(record.action.damage, 750);
            EXPECT_EQ(record.reaction.outcome, -3);
            EXPECT_TRUE(record.action.abilities.empty() && record.reaction.abilities.empty());
        }
        EXPECT_GT(tried, 0) << "the registry holds no effect";
    }
}

} // namespace
