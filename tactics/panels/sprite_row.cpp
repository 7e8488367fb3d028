/*
 * Builds rows of pip sprites and lays tables of pip parts into windows. CSpriteRow::Build attaches
 * each pip from the system layout, adopts it as a part and keeps ownership in pips_. Draw then
 * dispatches every pip and leaves showing or hiding to each pip's own visible flag. BuildPipParts
 * walks a parts table in order and uses each index as the child key, so the order of the table
 * fixes the keys.
 */
#include "tactics/panels/sprite_row.h"

#include "framework/game_main.h"
#include "framework/widgets/adopt_parts.h"
#include "framework/windows/window_builder.h"

namespace QLN::SLG {
namespace {

constexpr int PipGraphic = 214;
constexpr int PipSpacing = 7;
constexpr int SlashGraphic = 210;

} // namespace

void CSpriteRow::Build(int count, CSceneContext& context)
{
    GUI::CGuiLibrary& layout = context.game->GetSystemLayout();
    for (int pip = 0; pip < count; ++pip) {
        auto sprite = std::make_unique<CSpriteNode>();
        // x = -7 × pip puts pip 0 at the row's origin and each later pip 7 pixels further left: a
        // count of 3 gives x 0, -7 and -14.
        layout.AttachSprite(*sprite, PipGraphic, -PipSpacing * pip, 0);
        AdoptParts(*this, {sprite.get()});
        pips_.push_back(std::move(sprite));
    }
}

void CSpriteRow::Draw(CSceneContext& context)
{
    for (const std::unique_ptr<CSpriteNode>& pip : pips_) pip->Dispatch(context);
}

void BuildPipParts(CCompositeNode& window, std::span<const PipPart> parts, CSceneContext& context)
{
    CWindowBuilder build(window, context);
    for (int key = 0; key < static_cast<int>(parts.size()); ++key) {
        const PipPart& part = parts[key];
        if (part.count == 0) {
            build.Sprite(key, SlashGraphic, part.x, part.y);
            continue;
        }
        auto row = std::make_unique<CSpriteRow>();
        row->SetPosition(part.x, part.y);
        row->Build(part.count, context);
        build.Add(std::move(row), key);
    }
}

} // namespace QLN::SLG
