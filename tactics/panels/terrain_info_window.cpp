/*
 * Shows the five terrain values of the cell under the world's cursor. OnInit lays out the frame
 * and five number nodes under consecutive keys starting at HitKey. Reset looks the cell up on
 * every call and writes the values into those nodes by key.
 */
#include "tactics/panels/terrain_info_window.h"

#include "framework/windows/window_builder.h"
#include "tactics/map/map_cell.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

constexpr int DigitsGraphic = 225;
constexpr int ValueY = 29;
constexpr int ValueX[] = {205, 305, 405, 505, 590};

} // namespace

void CTerrainInfoWindow::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    build.Sprite(FrameKey, 258, 0, 0);
    // Value i gets key HitKey + i, so ValueX must follow the Key enum's order: x 205 hit, 305
    // defence, 405 HP recovery, 505 EN recovery, 590 height.
    for (int value = 0; value < static_cast<int>(std::size(ValueX)); ++value)
        build.Number(HitKey + value, DigitsGraphic, ValueX[value], ValueY);
}

void CTerrainInfoWindow::Reset(CSceneContext& context)
{
    // A reference dynamic_cast throws std::bad_cast if the context is not a CWorld.
    const Map::CMapCell* cell = dynamic_cast<CWorld&>(context).GetCursorCell();
    SetVisible(cell != nullptr);
    if (cell == nullptr) return;
    const Map::CTerrainInfo& terrain = cell->terrain;
    const std::pair<int, int> values[] = {
        {HitKey, terrain.hitCorrection},   {DefenceKey, terrain.defenceCorrection}, {HpRecoveryKey, terrain.hpRecovery},
        {EnRecoveryKey, terrain.enRecovery}, {HeightKey, terrain.height},
    };
    for (const auto& [key, value] : values) BuiltChild<CNumberNode>(*this, key).SetValue(value);
}

} // namespace QLN::SLG
