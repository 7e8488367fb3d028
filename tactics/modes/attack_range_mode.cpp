// The attack range: configuration, marks and the spread.
#include "tactics/modes/attack_range_mode.h"

#include <climits>

#include "database/game_database.h"
#include "framework/scene_manager.h"
#include "tactics/map/map.h"
#include "tactics/modes/move_range_mode.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

// Weapons of these kinds aim at the attacker's own side; this sets targetsOwnSide_.
bool AimsAtOwnSide(int kind)
{
    return kind == WeaponKind::STATUS || kind == WeaponKind::CURE || kind == WeaponKind::REFILL;
}

} // namespace

// Clears the world's range first. With no acting unit the side is -1.
void CAttackRangeMode::OnInit(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    world.ClearAttackRange();
    const CUnit* unit = world.GetActingUnit();
    Prepare(world, unit != nullptr ? unit->side : -1);
}

// All marking happens within a single Update, and the mode returns at once. When the unit, the
// weapon or its cell is missing, it returns without marking.
void CAttackRangeMode::Update(CSceneContext& context)
{
    const CUnit* unit = world_->GetActingUnit();
    const CWeaponAction* weapon = world_->GetWeapon(world_->ReadVariable(VarWeapon));
    if (unit != nullptr && weapon != nullptr && world_->GetCell(unit->position.cell) != nullptr) {
        Aim(*world_, *unit, *weapon);
        MarkFrom(unit->position.cell);
    }
    GetManager()->Return();
}

void CAttackRangeMode::Aim(CWorld& world, const CUnit& unit, const CWeaponAction& weapon)
{
    Prepare(world, unit.side);
    Configure(unit, weapon);
}

// The origin height is read from the start cell. The spread starts at distance 0 and unblocked.
void CAttackRangeMode::MarkFrom(int cellIndex)
{
    SetOrigin(cellIndex);
    Spread(cellIndex, 0, 0);
}

// A mark of -1 (unset), TooNear (-2) or 0 fails this test.
bool CAttackRangeMode::Reaches(int cellIndex) const
{
    const Map::CMapCell* cell = world_->GetCell(cellIndex);
    return cell != nullptr && cell->GetMarker() != nullptr && cell->GetMarker()->attackRange > 0;
}

void CAttackRangeMode::Prepare(CWorld& world, int side)
{
    world_ = &world;
    side_ = side;
}

void CAttackRangeMode::SetOrigin(int cellIndex)
{
    const Map::CMapCell* cell = world_->GetCell(cellIndex);
    originHeight_ = cell != nullptr ? cell->terrain.height : 0;
}

void CAttackRangeMode::Configure(const CUnit& unit, const CWeaponAction& weapon)
{
    const WeaponRange range = weapon.GetRange(unit, *world_, world_->GetDatabase().abilities);
    minRange_ = range.minRange;
    maxRange_ = range.maxRange;
    heightReach_ = range.heightReach;
    targetsOwnSide_ = AimsAtOwnSide(weapon.weapon.kind);
}

// For example, a cure aimed from side 0 at a side-0 unit gives ReachTarget. Aimed at an enemy, it
// gives ReachOtherUnit, which is not marked and raises the cost of the steps that follow.
int CAttackRangeMode::CanTarget(int cellIndex) const
{
    Map::CMapCell* cell = world_->GetCell(cellIndex);
    if (cell == nullptr || !WithinReach(originHeight_, cell->terrain.height, heightReach_)) return ReachNone;
    if (cell->GetFigureUnitId() < 0) return ReachEmpty;
    const bool ownSide = FigureSide(*world_, *cell) == side_;
    return ownSide == targetsOwnSide_ ? ReachTarget : ReachOtherUnit;
}

// A cell without a marker is neither listed nor marked.
void CAttackRangeMode::Mark(int cellIndex, int distance)
{
    const Map::CMapCell* cell = world_->GetCell(cellIndex);
    if (cell == nullptr || cell->GetMarker() == nullptr) return;
    if (markedCells_ != nullptr) {
        markedCells_->push_back(cellIndex);
    } else {
        world_->GetHighlightSet().insert(cellIndex);
    }
    int& value = cell->GetMarker()->attackRange;
    // TooNear is permanent. With minRange_ 2, a cell first reached at distance 1 becomes -2 and
    // stays -2 even if a later path reaches it at 3. Otherwise the smallest distance is kept, and
    // -1 counts as unset.
    if (distance < minRange_) {
        value = TooNear;
    } else if (value != TooNear && (value == -1 || value > distance)) {
        value = distance;
    }
}

void CAttackRangeMode::Spread(int cellIndex, int distance, int blocked)
{
    RenewMemo();
    SpreadOn(cellIndex, distance, blocked);
}

// Bumping the number makes all older memo entries stale without clearing them. A change in map
// size, or a wrap of the counter to 0, refills the vector and restarts the count at 1.
void CAttackRangeMode::RenewMemo()
{
    const auto cellCount = static_cast<std::size_t>(world_->GetMap() ? world_->GetMap()->GetCellCount() : 0);
    ++spreadNumber_;
    if (spreadFrom_.size() != cellCount || spreadNumber_ == 0) {
        spreadFrom_.assign(cellCount, SpreadMemo{});
        spreadNumber_ = 1;
    }
}

// The right neighbour continues in this loop, while the other directions recurse through
// SpreadBranch.
void CAttackRangeMode::SpreadOn(int cellIndex, int distance, int blocked)
{
    const Map::CMapCell* cell = world_->GetCell(cellIndex);
    while (distance < maxRange_ && cell != nullptr) {
        // A cell already spread from at no greater distance with the same blocking ends this
        // chain.
        if (AlreadySpread(cell->index, distance, blocked)) return;
        for (int direction : {Map::DirectionTop, Map::DirectionLeft, Map::DirectionBottom}) {
            SpreadBranch(direction, cell->terrain.neighbours[direction], distance, blocked);
        }
        const int next = cell->terrain.neighbours[Map::DirectionRight];
        const int reach = CanTarget(next);
        // ReachNone (no cell, or outside the height reach) stops the chain.
        if (reach == ReachNone) return;
        if (reach != ReachOtherUnit) Mark(next, distance + 1);
        // For example, start A at 0, then B and C with units, then D empty. B is marked at 1 and
        // the distance becomes 1 with blocked 1. C is marked at 2 and the distance becomes 3. D is
        // marked at 4.
        distance = reach == ReachEmpty ? distance + 1 : distance + blocked + 1;
        blocked = reach == ReachEmpty ? 0 : 1;
        cell = world_->GetCell(next);
    }
}

void CAttackRangeMode::SpreadBranch(int direction, int neighbour, int distance, int blocked)
{
    const int reach = CanTarget(neighbour);
    if (reach == ReachNone) return;
    if (reach != ReachOtherUnit) Mark(neighbour, distance + 1);
    // An empty cell below is left without the unit's extra step; the left
    // neighbour always spreads on as if empty.
    const bool emptyBelow = direction == Map::DirectionBottom && reach == ReachEmpty;
    // For example, from distance 1 with blocked 1, an empty top neighbour spreads on from 3, while
    // an empty bottom one spreads on from 2.
    const int nextDistance = emptyBelow ? distance + 1 : distance + blocked + 1;
    const int nextBlocked = direction == Map::DirectionLeft || reach == ReachEmpty ? 0 : 1;
    SpreadOn(neighbour, nextDistance, nextBlocked);
}

bool CAttackRangeMode::AlreadySpread(int cellIndex, int distance, int blocked)
{
    // An index outside the memo, such as any index when there is no map, is never treated as
    // already spread.
    if (cellIndex < 0 || cellIndex >= static_cast<int>(spreadFrom_.size())) return false;
    SpreadMemo& memo = spreadFrom_[static_cast<std::size_t>(cellIndex)];
    // A stale entry is reset to INT_MAX, so the first distance seen in this spread always passes.
    if (memo.spread != spreadNumber_) memo = {spreadNumber_, {INT_MAX, INT_MAX}};
    int& smallest = memo.smallest[static_cast<std::size_t>(blocked)];
    if (smallest <= distance) return true;
    smallest = distance;
    return false;
}

} // namespace QLN::SLG
