/*
 * Lays out empty labels for the status screens to fill. The number grid builds its base labels
 * first, so its numbers take keys 6 to 11 after them.
 */
#include "framework/windows/label_grid_window.h"

#include "framework/windows/window_builder.h"

namespace QLN {
namespace {

constexpr int SixLabelVariant = 1;
constexpr int NumberCount = 6;
constexpr int FirstNumberKey = 6;

} // namespace

void CLabelGridWindow::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    if (GetState() == SixLabelVariant) {
        // Label 4, for example, lands at x 100, y 42.
        for (int i = 0; i < 6; ++i) build.Label(i, 10 + 90 * (i % 3), i < 3 ? 22 : 42);
    } else {
        for (int i = 0; i < 4; ++i) build.Label(i, i % 2 == 0 ? 10 : 145, i < 2 ? 22 : 42);
    }
}

void CLabelNumberGridWindow::OnInit(CSceneContext& context)
{
    CLabelGridWindow::OnInit(context);
    CWindowBuilder build(*this, context);
    for (int i = 0; i < NumberCount; ++i) build.Number(FirstNumberKey + i, 225, 86 + 87 * (i % 3), i < 3 ? 37 : 57);
}

} // namespace QLN
