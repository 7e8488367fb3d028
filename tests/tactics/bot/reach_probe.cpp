// The bot's probes of the map: marks saved, engine searches run, marks put back.
#include "tests/tactics/bot/reach_probe.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <map>
#include <set>

#include "battle/formulas/battle_formulas.h"
#include "tactics/map/map.h"
#include "tactics/map/map_cell.h"
#include "tactics/modes/attack_range_mode.h"
#include "tactics/modes/move_range_mode.h"
#include "tactics/world/world.h"

namespace QLN::SLG::Testing {
namespace {

// Clears one kind of mark on every cell for a search and restores the marks
// and the highlight set when it goes.
class CMarksKept {
public:
    // Copies the highlight set before any search runs. Then, for each cell that has a marker,
    // saves the chosen field and sets it to -1, so the search starts with no marks. Cells without
    // a marker are neither saved nor cleared, and with no map nothing is saved.
    CMarksKept(CWorld& world, int Map::CMapCellMarker::*value) : world_(world), value_(value), highlight_(world.GetHighlightSet())
    {
        for (int index = 0; world.GetMap() && index < world.GetMap()->GetCellCount(); ++index) {
            Map::CMapCellMarker* marker = Marker(index);
            if (marker == nullptr) continue;
            saved_[index] = marker->*value_;
            marker->*value_ = -1;
        }
    }
    // Puts back only the saved fields, then replaces the whole highlight set with the copy. Any
    // highlight the search added is dropped, and any it removed returns.
    ~CMarksKept()
    {
        for (const auto& [index, value] : saved_) Marker(index)->*value_ = value;
        world_.GetHighlightSet() = highlight_;
    }
    // Copying is removed so the saved marks are restored exactly once, by the one object that
    // cleared them.
    CMarksKept(const CMarksKept&) = delete;
    CMarksKept& operator=(const CMarksKept&) = delete;

    // A missing cell or marker reads -1, the same as a cleared mark, so callers treat both as not
    // reached.
    int Read(int index) const
    {
        const Map::CMapCellMarker* marker = Marker(index);
        return marker != nullptr ? marker->*value_ : -1;
    }

private:
    Map::CMapCellMarker* Marker(int index) const
    {
        const Map::CMapCell* cell = world_.GetCell(index);
        return cell != nullptr ? cell->GetMarker() : nullptr;
    }

    CWorld& world_;
    // Pointer to member that picks which marker field this object clears and restores, such as
    // moveRange or attackRange.
    int Map::CMapCellMarker::*value_;
    std::set<int> highlight_;
    std::map<int, int> saved_;
};

} // namespace

std::vector<MoveCell> ReachableCells(CWorld& world, const CUnit& unit)
{
    std::vector<MoveCell> cells;
    Map::CMapCell* start = world.GetCell(unit.position.cell);
    if (start == nullptr) return cells;
    // Must be built before the flood so the flood writes on cleared marks and the screen's marks
    // come back when the function returns.
    CMarksKept marks(world, &Map::CMapCellMarker::moveRange);
    CMoveRangeMode range;
    range.Prepare(world, unit.side);
    const int points = range.GetMovePoints(unit);
    range.Flood(start, points);
    for (int index : world.GetHighlightSet()) {
        Map::CMapCell* cell = world.GetCell(index);
        // The highlight set can still name cells the screen had highlighted, but their marks now
        // read -1 unless this flood reached them. The unit's own cell is skipped here and added at
        // the front later, and cells holding a figure are skipped too.
        if (cell == nullptr || index == unit.position.cell || cell->GetFigureUnitId() >= 0 || marks.Read(index) < 0) continue;
        // Cost is the unit's points minus the mark left on the cell: with 5 points and a mark of
        // 3, the cost is 2.
        cells.push_back({index, points - marks.Read(index)});
    }
    // Cost ties are broken by index, so equal probes always list cells in the same order.
    std::sort(cells.begin(), cells.end(),
              [](const MoveCell& a, const MoveCell& b) { return a.cost != b.cost ? a.cost < b.cost : a.cell < b.cell; });
    cells.insert(cells.begin(), MoveCell{unit.position.cell, 0});
    return cells;
}

bool WeaponReaches(CWorld& world, const CUnit& unit, int weaponObject, int fromCell, const CUnit& target)
{
    const CWeaponAction* weapon = world.GetWeapon(weaponObject);
    // Any cell other than the unit's own counts as firing after a move.
    const bool moved = fromCell != unit.position.cell;
    // A first CanFire check with distance and height given as -1 rejects the weapon before any
    // spread is run.
    if (weapon == nullptr || world.GetCell(fromCell) == nullptr || (moved && !weapon->weapon.usableAfterMove) ||
        !weapon->CanFire(unit.status, moved, -1, -1))
        return false;
    CMarksKept marks(world, &Map::CMapCellMarker::attackRange);
    CAttackRangeMode range;
    range.Prepare(world, unit.side);
    range.Configure(unit, *weapon);
    range.SetOrigin(fromCell);
    range.Spread(fromCell, 0, 0);
    const int distance = marks.Read(target.position.cell);
    // A mark of 0 or less is refused, which covers cells the spread left at -1.
    if (distance <= 0) return false;
    const Map::CMapCell* from = world.GetCell(fromCell);
    const Map::CMapCell* to = world.GetCell(target.position.cell);
    // Height is the target's height minus the origin's: a target at height 3 fired on from height
    // 1 gives +2.
    return weapon->CanFire(unit.status, moved, distance, to->terrain.height - from->terrain.height);
}

int ExpectedDamage(CWorld& world, const CUnit& attacker, int weaponObject, const CUnit& target)
{
    const CWeaponAction* weapon = world.GetWeapon(weaponObject);
    if (weapon == nullptr) return 0;
    // Only id, side, status and position are copied; every other field of the copy keeps its
    // default, and the attacker itself is untouched.
    CUnit copy;
    copy.id = attacker.id;
    copy.side = attacker.side;
    copy.status = attacker.status;
    copy.position = attacker.position;
    return Battle::CalcDamage(copy, *weapon, target, Battle::StrikeAttack, world);
}

int CellDistance(CWorld& world, int from, int to, int heightReach)
{
    if (world.GetCell(from) == nullptr || world.GetCell(to) == nullptr) return -1;
    // The map doubles as the visited set, so each cell is queued once. Because the queue is first
    // in, first out, the first time `to` is popped its step count is the shortest.
    std::map<int, int> steps{{from, 0}};
    std::deque<int> open{from};
    while (!open.empty()) {
        const int index = open.front();
        open.pop_front();
        // When from equals to, this returns 0 on the first pop.
        if (index == to) return steps[index];
        const Map::CMapCell* cell = world.GetCell(index);
        for (int neighbour : cell->terrain.neighbours) {
            const Map::CMapCell* next = world.GetCell(neighbour);
            // Neighbour entries that name no cell, such as -1, come back null from GetCell and are
            // skipped.
            if (next == nullptr || steps.contains(neighbour)) continue;
            // The target's own cell is never entered, only stood beside.
            if (neighbour != to && !WithinReach(cell->terrain.height, next->terrain.height, heightReach)) continue;
            // The count is recorded before queueing so a cell reached again by another path is not
            // queued twice.
            steps[neighbour] = steps[index] + 1;
            open.push_back(neighbour);
        }
    }
    return -1;
}

} // namespace QLN::SLG::Testing
