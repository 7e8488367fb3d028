// A small battle for the battle-layer tests: the demo database, a flat
// two-row grid, the exchange shared as the game shares it, plain units
// with round statistics and a scripted draw source that fails the test
// when a draw is taken that the test did not script.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "database/weapon_action.h"
#include "tactics/world/battle_exchange.h"
#include "tests/tactics/modes/grid_map.h"
#include "tests/tactics/world/battle_game.h"

namespace QLN::Battle::Testing {

// Draws in the order scripted; each is reduced modulo 100 by its reader.
class ScriptedDraws {
public:
    void Script(std::vector<uint32_t> draws)
    {
        pending_.assign(draws.begin(), draws.end());
        taken_ = 0;
    }
    uint32_t Next()
    {
        if (pending_.empty()) {
            ADD_FAILURE() << "an unscripted draw (draw " << taken_ + 1 << ")";
            return 99;
        }
        ++taken_;
        const uint32_t draw = pending_.front();
        pending_.pop_front();
        return draw;
    }
    int Taken() const { return taken_; }
    std::size_t Left() const { return pending_.size(); }

private:
    std::deque<uint32_t> pending_;
    int taken_ = 0;
};

class BattleWorld {
public:
    BattleWorld() : world(game.MakeWorld()), grid(*world, {"1111", "1111"})
    {
        world->exchange = CSmartPointer<CBattleExchange>::Link(&exchange);
        world->SetRandomSource([this] { return draws.Next(); });
        world->GetVariable(SLG::VarSide) = SLG::SidePlayer;
    }
    ~BattleWorld()
    {
        world->ClearUnits();
        world->ClearWeapons();
        world->exchange = {};
    }

    // A unit with round numbers: hit 40, avoid 30, quickness 10, strength
    // 150, magic 50, skill 50, defence 100, toughness 350, HP 1000, EN 100,
    // morale 100, nature 1, no abilities.
    SLG::CUnit& AddUnit(int id, int side, int cell)
    {
        SLG::CUnit& unit = grid.AddUnit(id, side, cell);
        CUnitStatus& status = unit.status;
        status.fund.hit = 40;
        status.fund.avoid = 30;
        status.fund.strength = 150;
        status.fund.magic = 50;
        status.fund.skill = 50;
        status.fund.defence = 100;
        status.battle.quick = 10;
        status.battle.tough = 350;
        status.battle.hp = 1000;
        status.battle.en = 100;
        status.nature = 1;
        status.demoMessageId = 100 + id;
        return unit;
    }

    // A weapon object of the kind: attack 1000, no corrections, EN 0, no ammunition.
    CWeaponAction& AddWeapon(int objectId, int kind = WeaponKind::FIGHT)
    {
        std::unique_ptr<CWeaponAction> object = CreateWeaponAction(kind);
        object->weapon.kind = kind;
        object->weapon.attack = 1000;
        object->weapon.demoMessageId = 200 + objectId;
        CWeaponAction& added = *object;
        world->AddWeapon(objectId, std::move(object));
        return added;
    }

    SLG::Testing::BattleGame game;
    std::unique_ptr<SLG::CWorld> world;
    SLG::Testing::GridMap grid;
    CBattleExchange exchange;
    ScriptedDraws draws;
};

} // namespace QLN::Battle::Testing
