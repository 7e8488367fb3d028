/*
 * Builds the statistics frame and heading, with the six fixed names in variant 0, and a separate
 * window of six empty value numbers laid out to sit beside those names.
 */
#include "framework/windows/stat_window.h"

#include "framework/windows/window_builder.h"

namespace QLN {
namespace {

struct PlacedText {
    const char* text;
    int x;
    int y;
};

// Avoid comes before hit here, unlike the statistics' own order: the owners
// fill the values by key.
constexpr PlacedText StatNames[] = {
    {"腕力", 10, 22}, {"魔力", 10, 42}, {"回避", 100, 22}, {"命中", 100, 42}, {"防御", 190, 22}, {"技量", 190, 42},
};
constexpr int FirstNameKey = 2;
constexpr int HeadingGraphic = 97;

constexpr struct {
    int x;
    int y;
} StatValues[] = {{80, 37}, {80, 57}, {170, 37}, {170, 57}, {260, 37}, {260, 57}};

} // namespace

void CStatWindow::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    const int variant = GetState();
    build.Sprite(0, 80, 0, 0);
    // The heading graphic follows the variant: variant 2 shows graphic 99.
    build.Sprite(1, HeadingGraphic + variant, 6, 0);
    if (variant != 0) return;
    int key = FirstNameKey;
    // The names take keys 2 to 7 after the two sprites, so 腕力 is key 2 and 技量 is key 7.
    for (const PlacedText& name : StatNames) build.FixedLabel(key++, name.text, name.x, name.y);
}

void CStatNumberWindow::OnInit(CSceneContext& context)
{
    CWindowBuilder build(*this, context);
    int key = 0;
    // Value key k sits beside name key k + 2; for example, 回避's value is key 2 at (170, 37).
    for (const auto& value : StatValues) build.Number(key++, 225, value.x, value.y);
}

} // namespace QLN
