// The condition hooks: the free functions through which the stage scripts
// read and change the battle, each taking the world last, and CMode, the
// state that runs the stage file's events by name. Unknown names and ids
// never crash: lookups answer -1 or null and the tests say what a missing
// unit counts as.
#pragma once

#include <string_view>

#include "framework/node.h"
#include "tactics/world/world.h"

namespace QLN::SLG {

// The stage scripts receive the world as their context.
CWorld& ToWorld(CSceneContext& context);
// -1 for a name the stage's unit-name table lacks.
int FindUnitId(std::string_view name, CWorld& world);
// A preset mode (VICTORY_VIEW, ATTACK_DEL, PENALTY) or a stage function; -1
// for a name the stage program lacks.
int FindEventId(std::string_view name, CWorld& world);
// A key never written reads 0 and is created with it.
int GetVariable(int key, CWorld& world);
void SetVariable(int value, int key, CWorld& world);

// True when the name has no unit or the unit is defeated or withdrawn.
bool IsUnitDown(std::string_view name, CWorld& world);
// True when the name has no unit or the unit is in the state.
bool IsUnitInState(std::string_view name, int state, CWorld& world);
// False without a unit; true when the current HP is at most the percent of
// the base HP (integer division), and for a unit without base HP.
bool IsUnitHpAtMost(std::string_view name, int percent, CWorld& world);
// The id is the acting unit or the target of the current exchange; never -1.
bool IsInCurrentBattle(int unitId, CWorld& world);
bool IsNamedUnitInBattle(std::string_view name, CWorld& world);
bool AreNamedUnitsInBattle(std::string_view nameA, std::string_view nameB, CWorld& world);
// Side 1 enemy, 2 neutral, any other value the player side.
bool IsSideWipedOut(int side, CWorld& world);
// Without `requireAll`: some listed unit exists and is not alive. With it:
// no listed unit exists and is alive. Ids without a unit are never down.
bool AnySideUnitDown(const CWorld::SideList& list, bool requireAll, CWorld& world);
// Some unit of the side is down; for the player side also any fallen unit.
bool IsSideDown(int side, CWorld& world);
bool IsSideTurn(int side, CWorld& world);
bool IsTurnOfSide(int turn, int side, CWorld& world);
// Defeated becomes defeated and withdrawn (alive until the next purge); any
// other state withdrawn. The unit, or null when the name has none.
CUnit* WithdrawUnit(std::string_view name, CWorld& world);

// A battle mode that can run the stage file's events by name.
class CMode : public CCompositeNode {
public:
    // Calls the event's id on the mode stack, keeping this mode, which is
    // resumed when the event returns. A name the stage program lacks is
    // logged and resumes this mode at once with -1, as if the event had
    // returned straight away: nothing is ever opened under -1.
    void CallEvent(std::string_view name, CWorld& world);
};

} // namespace QLN::SLG
