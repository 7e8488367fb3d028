// The decisions of the enemy and neutral units: attack from where they
// stand, else from a cell of their move range, else approach the player's
// units. Every search marks the map's cells and leaves no mark behind but
// the own range a chosen move needs.
#include <climits>
#include <vector>

#include "tactics/map/map.h"
#include "tactics/map/map_cell.h"
#include "tactics/modes/attack_range_mode.h"
#include "tactics/modes/move_range_mode.h"
#include "tactics/modes/route_search.h"
#include "tactics/world/unit_ai.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

// Weapons the AI may choose: objects of the unit's list, never the support
// kinds, which would be aimed at a player unit.
const CWeaponAction* CandidateWeapon(const CWorld& world, int objectId)
{
    const CWeaponAction* weapon = world.GetWeapon(objectId);
    if (weapon == nullptr) return nullptr;
    const int kind = weapon->weapon.kind;
    return kind == WeaponKind::STATUS || kind == WeaponKind::CURE || kind == WeaponKind::REFILL ? nullptr : weapon;
}

bool CanFireStanding(const CUnit& unit, const CWeaponAction& weapon)
{
    return weapon.CanFire(unit.status, false, -1, -1);
}

// A player unit the searches may aim at: alive and on the map.
const CUnit* TargetablePlayerUnit(const CWorld& world, int id)
{
    const CUnit* unit = world.GetUnit(id);
    if (unit == nullptr || !IsUnitAlive(*unit) || world.GetCell(unit->position.cell) == nullptr) return nullptr;
    return unit;
}

int AttackRangeAt(const CWorld& world, int cellIndex)
{
    const Map::CMapCell* cell = world.GetCell(cellIndex);
    return cell != nullptr && cell->GetMarker() != nullptr ? cell->GetMarker()->attackRange : -1;
}

int MoveRangeAt(const CWorld& world, int cellIndex)
{
    const Map::CMapCell* cell = world.GetCell(cellIndex);
    return cell != nullptr && cell->GetMarker() != nullptr ? cell->GetMarker()->moveRange : -1;
}

bool HasFigure(const CWorld& world, int cellIndex)
{
    Map::CMapCell* cell = world.GetCell(cellIndex);
    return cell == nullptr || cell->GetFigureUnitId() >= 0;
}

// A route ending on an occupied cell: its cost, entering the cell from the
// cheapest neighbour the search reached within the step's height, and the
// start cell of that route (the lowest of equally cheap ones).
struct Arrival {
    int cost = CRouteSearch::NoRoute;
    int start = -1;
};

Arrival ArrivalAt(const CWorld& world, const CRouteSearch& search, int cellIndex, int heightReach)
{
    Arrival best;
    const Map::CMapCell* cell = world.GetCell(cellIndex);
    if (cell == nullptr) return best;
    for (int neighbourIndex : cell->terrain.neighbours) {
        const Map::CMapCell* neighbour = world.GetCell(neighbourIndex);
        const int reached = neighbour != nullptr && neighbour->GetMarker() != nullptr ? neighbour->GetMarker()->routeCost : -1;
        if (reached < 0) continue;
        if (!WithinReach(neighbour->terrain.height, cell->terrain.height, heightReach)) continue;
        const int cost = reached + cell->terrain.moveCost;
        const int start = search.GetStartOf(neighbourIndex);
        if (cost > CRouteSearch::AiCostBound) continue;
        if (best.cost == CRouteSearch::NoRoute || cost < best.cost || (cost == best.cost && start < best.start)) {
            best = {cost, start};
        }
    }
    return best;
}

// Unmarks one kind of mark on the listed cells.
void ClearMarks(const CWorld& world, const std::vector<int>& cells, int Map::CMapCellMarker::*value)
{
    for (int cellIndex : cells) {
        const Map::CMapCell* cell = world.GetCell(cellIndex);
        if (cell != nullptr && cell->GetMarker() != nullptr) cell->GetMarker()->*value = -1;
    }
}

// Whether a chain of at most `steps` neighbour steps leads from the cell to
// a cell of `targets` (a flag per cell index). The attack-range spread adds
// at least one to the distance with every step and marks nothing beyond the
// weapon's range, so from a cell with no such chain it marks none of them;
// the attack range's tests hold the spread to that.
class CStepReach {
public:
    explicit CStepReach(const CWorld& world)
        : world_(world), seen_(static_cast<std::size_t>(world.GetMap() ? world.GetMap()->GetCellCount() : 0))
    {
    }

    bool Reaches(int from, int steps, const std::vector<char>& targets)
    {
        ++stamp_;
        current_.assign(1, from);
        for (int step = 0; step < steps && !current_.empty(); ++step) {
            next_.clear();
            for (int index : current_) {
                const Map::CMapCell* cell = world_.GetCell(index);
                if (cell == nullptr) continue;
                for (int neighbour : cell->terrain.neighbours) {
                    if (neighbour < 0 || neighbour >= static_cast<int>(seen_.size())) continue;
                    const auto at = static_cast<std::size_t>(neighbour);
                    if (targets[at]) return true;
                    if (seen_[at] == stamp_) continue;
                    seen_[at] = stamp_;
                    next_.push_back(neighbour);
                }
            }
            current_.swap(next_);
        }
        return false;
    }

private:
    const CWorld& world_;
    std::vector<unsigned> seen_;   // the stamp of the search that reached the cell
    unsigned stamp_ = 0;
    std::vector<int> current_;
    std::vector<int> next_;
};

// A flag per cell index: set for the cells of the set.
std::vector<char> CellFlags(const CWorld& world, const std::set<int>& cells)
{
    std::vector<char> flags(static_cast<std::size_t>(world.GetMap() ? world.GetMap()->GetCellCount() : 0), 0);
    for (int index : cells)
        if (index >= 0 && index < static_cast<int>(flags.size())) flags[static_cast<std::size_t>(index)] = 1;
    return flags;
}

} // namespace

void CNormalAI::Decide(CUnit& unit, CWorld& world)
{
    weaponObject = -1;
    destinationCell = -1;
    if (world.GetCell(unit.position.cell) == nullptr || DecideAttackFromHere(unit, world)) return;
    MarkOwnRange(unit, world);
    if (DecideAttackAfterMove(unit, world, false)) return;
    Approach(unit, world);
    // Without a destination the marks would mislead the next path.
    if (destinationCell < 0) ClearRange(world);
}

void CWaitAI::Decide(CUnit& unit, CWorld& world)
{
    if (waitCount > 0) {
        targetUnit = weaponObject = destinationCell = -1;
        --waitCount;
        return;
    }
    CNormalAI::Decide(unit, world);
}

void CBatteryAI::Decide(CUnit& unit, CWorld& world)
{
    weaponObject = -1;
    destinationCell = -1;
    if (world.GetCell(unit.position.cell) == nullptr || DecideAttackFromHere(unit, world)) return;
    MarkOwnRange(unit, world);
    if (!DecideAttackAfterMove(unit, world, true)) ClearRange(world);
}

void CWallAI::Decide(CUnit& unit, CWorld& world)
{
    weaponObject = -1;
    destinationCell = -1;
}

void CNormalAI::ClearRange(CWorld& world)
{
    for (int cellIndex : ownRange) {
        const Map::CMapCell* cell = world.GetCell(cellIndex);
        if (cell != nullptr && cell->GetMarker() != nullptr) cell->GetMarker()->moveRange = -1;
    }
    ownRange.clear();
}

bool CNormalAI::DecideAttackFromHere(CUnit& unit, CWorld& world)
{
    int bestAttack = INT_MIN;
    for (int objectId : unit.status.weaponIds) {
        const CWeaponAction* weapon = CandidateWeapon(world, objectId);
        int target = -1;
        if (weapon == nullptr || weapon->weapon.attack <= bestAttack) continue;
        if (!PickTargets(unit, world, objectId, target)) continue;
        bestAttack = weapon->weapon.attack;
        weaponObject = objectId;
        targetUnit = target;
    }
    return weaponObject >= 0;
}

bool CNormalAI::DecideAttackAfterMove(CUnit& unit, CWorld& world, bool afterMoveOnly)
{
    int bestAttack = INT_MIN;
    int bestTarget = -1;
    int bestDestination = -1;
    int bestWeapon = -1;
    for (int objectId : unit.status.weaponIds) {
        const CWeaponAction* weapon = CandidateWeapon(world, objectId);
        if (weapon == nullptr || weapon->weapon.attack <= bestAttack) continue;
        if (afterMoveOnly && !weapon->weapon.usableAfterMove) continue;
        int target = -1;
        int destination = -1;
        if (!PickTargetCell(unit, world, objectId, target, destination)) continue;
        bestAttack = weapon->weapon.attack;
        bestTarget = target;
        bestDestination = destination;
        // A weapon that cannot fire after moving only shows the way.
        if (weapon->weapon.usableAfterMove) bestWeapon = objectId;
    }
    if (bestDestination < 0) return false;
    destinationCell = bestDestination;
    targetUnit = bestTarget;
    if (bestWeapon >= 0) weaponObject = bestWeapon;
    return true;
}

void CNormalAI::MarkOwnRange(CUnit& unit, CWorld& world)
{
    ClearRange(world);
    world.ClearMoveRange();
    CMoveRangeMode range;
    range.Prepare(world, unit.side);
    world.GetHighlightSet().insert(unit.position.cell);
    range.Flood(world.GetCell(unit.position.cell), range.GetMovePoints(unit));
    // The marks stay for the path; only the set that would clear them goes.
    ownRange = world.GetHighlightSet();
    world.GetHighlightSet().clear();
}

bool CNormalAI::PickTargets(CUnit& unit, CWorld& world, int weapon, int& target)
{
    const CWeaponAction* action = world.GetWeapon(weapon);
    if (action == nullptr || !CanFireStanding(unit, *action)) return false;
    CAttackRangeMode range;
    range.Aim(world, unit, *action);
    range.MarkFrom(unit.position.cell);
    const CUnit* current = world.GetUnit(targetUnit);
    if (current != nullptr && IsUnitAlive(*current) && range.Reaches(current->position.cell)) {
        target = targetUnit;
        return true;   // the marks stay for the attack
    }
    target = -1;
    int lowestHp = INT_MAX;
    for (int id : world.GetSideList(SidePlayer)) {
        const CUnit* player = TargetablePlayerUnit(world, id);
        if (player == nullptr || !range.Reaches(player->position.cell)) continue;
        if (player->status.GetHp() < lowestHp) {
            lowestHp = player->status.GetHp();
            target = id;
        }
    }
    world.ClearAttackRange();
    return target >= 0;
}

bool CNormalAI::PickTargetCell(CUnit& unit, CWorld& world, int weapon, int& target, int& destination)
{
    const CWeaponAction* action = world.GetWeapon(weapon);
    if (action == nullptr || !CanFireStanding(unit, *action)) return false;
    target = -1;
    destination = -1;
    int bestScore = INT_MIN;
    // One object serves every spread of the search, so its memo is made once.
    CAttackRangeMode range;
    range.Aim(world, unit, *action);
    // A spread per player unit, its marks on a list. The previous unit's
    // marks go before the next spread: a cell left marked from one player
    // unit would count as reaching the next, and the unit would strike from
    // a cell its weapon does not reach the target from.
    std::vector<int> marked;
    range.RecordMarksIn(&marked);
    // On a large map most player units stand beyond the weapon's range of
    // every cell of the own range: those need no spread.
    const std::vector<char> ownCells = CellFlags(world, ownRange);
    CStepReach reach(world);
    for (int id : world.GetSideList(SidePlayer)) {
        const CUnit* player = TargetablePlayerUnit(world, id);
        if (player == nullptr || !reach.Reaches(player->position.cell, range.GetMaxRange(), ownCells)) continue;
        ClearMarks(world, marked, &Map::CMapCellMarker::attackRange);
        marked.clear();
        range.MarkFrom(player->position.cell);
        for (int cellIndex : ownRange) {
            const int value = AttackRangeAt(world, cellIndex);
            if (value <= 0 || HasFigure(world, cellIndex)) continue;
            // Near cells first; of two targets the one with less HP to lose.
            const int score = value * 20 - player->status.battle.hp / 100;
            if (score > bestScore) {
                bestScore = score;
                destination = cellIndex;
                target = id;
            }
        }
    }
    ClearMarks(world, marked, &Map::CMapCellMarker::attackRange);
    world.ClearAttackRange();
    return target >= 0;
}

void CNormalAI::Approach(CUnit& unit, CWorld& world)
{
    std::set<int> candidates;
    for (int points = 0; points <= unit.status.GetMove() && candidates.empty(); ++points) {
        for (int cellIndex : ownRange) {
            if (MoveRangeAt(world, cellIndex) == points) candidates.insert(cellIndex);
        }
    }
    // The fewest points left decide; an occupied cell is no destination.
    std::erase_if(candidates, [&world](int cellIndex) { return HasFigure(world, cellIndex); });
    int heightReach = 0;
    ComputeMovePoints(unit, world, heightReach);
    // The cheapest route of any candidate to each player unit, from one
    // search out of all candidates; the player unit reached most cheaply,
    // the first in the list on a tie. The destination is the first candidate
    // (by index) with a route of that cost to it: the search keeps, for every
    // cell, the lowest start of its cheapest routes.
    world.ClearRouteCost();
    std::set<int> playerCells;
    for (int id : world.GetSideList(SidePlayer)) {
        if (const CUnit* player = TargetablePlayerUnit(world, id)) playerCells.insert(player->position.cell);
    }
    CRouteSearch search(world, -1, heightReach, unit.side, CRouteSearch::AiCostBound);
    // The search reaches much of a large map: its cells go on a list.
    std::vector<int> costed;
    search.RecordCostsIn(&costed);
    search.SearchFromEach(candidates, playerCells);
    Arrival best;
    for (int id : world.GetSideList(SidePlayer)) {
        const CUnit* player = TargetablePlayerUnit(world, id);
        if (player == nullptr) continue;
        const Arrival arrival = ArrivalAt(world, search, player->position.cell, heightReach);
        if (arrival.cost != CRouteSearch::NoRoute && (best.cost == CRouteSearch::NoRoute || arrival.cost < best.cost)) {
            best = arrival;
        }
    }
    if (best.start >= 0) destinationCell = best.start;
    ClearMarks(world, costed, &Map::CMapCellMarker::routeCost);
}

} // namespace QLN::SLG
