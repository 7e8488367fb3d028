/*
 * Builds the pip decoration of the unit summary window by handing a fixed table of ten parts to
 * BuildPipParts when the window is initialised.
 */
#include "tactics/panels/pip_grid_window.h"

#include "tactics/panels/sprite_row.h"

namespace QLN::SLG {
namespace {

// Entry k becomes child key k; the count-0 entry at index 3 becomes a "/" sprite, and the others
// become pip rows.
constexpr PipPart GridParts[] = {
    {2, 247, 4},  {3, 320, 4},  {6, 276, 43}, {0, 228, 43}, {6, 219, 43},
    {3, 252, 59}, {3, 219, 59}, {3, 252, 75}, {3, 219, 75}, {3, 308, 81},
};

} // namespace

void CPipGridWindow::OnInit(CSceneContext& context) { BuildPipParts(*this, GridParts, context); }

} // namespace QLN::SLG
