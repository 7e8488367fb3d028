/*
 * Builds a weapon list's heading sprites from a table, skipping the parts marked for variant 0
 * only when the variant is another one. It then builds five rows of sprites spaced 26 apart.
 */
#include "framework/windows/weapon_list_frame.h"

#include "framework/windows/window_builder.h"

namespace QLN {
namespace {

struct FramePart {
    int key;
    int graphic;
    int x;
    int y;
    bool variantZeroOnly;
};

constexpr FramePart Heading[] = {
    {0, 82, 0, 0, true},
    {1, 102, 6, 0, false},
    {2, 103, 291, -5, false},
    {3, 104, 351, -5, false},
    {4, 105, 417, -5, true},
    {5, 106, 467, -5, true},
    {6, 107, 515, -5, true},
};
constexpr int RowCount = 5;
constexpr int FirstRowY = 14;
constexpr int RowPitch = 26;

} // namespace

void CWeaponListFrame::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    // Outside variant 0, only the heading parts with keys 1 to 3 are built.
    const bool variantZero = GetState() == 0;
    for (const FramePart& part : Heading)
        if (variantZero || !part.variantZeroOnly) build.Sprite(part.key, part.graphic, part.x, part.y);
    // The rows' keys overlap (row r uses r + 7 to r + 9); equal keys keep
    // their order of insertion.
    for (int row = 0; row < RowCount; ++row) {
        // Row 2, for example, has y 66, so its sprites sit at y 71, 66 and 87.
        const int y = FirstRowY + RowPitch * row;
        build.Sprite(row + 7, 118, 291, y + 5);
        build.Sprite(row + 8, 83, 0, y);
        build.Sprite(row + 9, 83, 0, y + 21);
    }
}

} // namespace QLN
