// A plain world (no database, no map) whose units are registered under
// names in the stage's unit-name table, for the tests of what the stage
// scripts read: states, HP, side lists and the fallen set.
#pragma once

#include <memory>
#include <string>

#include "tactics/world/world.h"

namespace QLN::SLG::Testing {

struct NamedUnit {
    std::string name;
    int id = 0;
    int side = SidePlayer;
    int state = UnitReady;
    int hp = 100;       // current
    int baseHp = 100;
};

// Adds the unit to the world under its id and side, and its name to the
// unit-name table.
inline CUnit& AddNamedUnit(CWorld& world, const NamedUnit& spec)
{
    auto unit = std::make_unique<CUnit>();
    unit->id = spec.id;
    unit->side = spec.side;
    unit->position.state = spec.state;
    unit->status.battle.hp = spec.baseHp;
    unit->status.consumption.hp = spec.baseHp - spec.hp;
    CUnit& added = *unit;
    world.AddUnit(spec.id, std::move(unit));
    world.GetStageProgram().RegisterUnitName(spec.name, spec.id);
    return added;
}

} // namespace QLN::SLG::Testing
