// The fade command acts on the game's fade layer; a context without a game
// (a tool, a test) only takes its values.
#include "framework/script/fade_command.h"

#include <memory>

#include "framework/game_main.h"
#include "framework/script/value_tuple.h"
#include "framework/widgets/fade_layer.h"

namespace QLN {

void CFadeCommand::Update(CSceneContext& context)
{
    const auto fade = TakeValues<FadeRecord>(context);
    EndTurn(context);
    CFadeLayer* const layer = context.game ? context.game->GetFadeLayer() : nullptr;
    if (!layer) return;
    // Only the two colours of the scripts; anything else from a bad file is black.
    layer->SetColor(fade.colour == FadeWhite ? 0xFFFFFF : 0x000000);
    if (layer->IsFading()) return;
    if (fade.direction == FadeUncover) {
        layer->FadeIn(fade.frames);
    } else {
        layer->FadeOut(fade.frames);
    }
}

void EmitFade(const FadeRecord& record, CCommandBlock& block)
{
    EmitValues(record, block);
    block.AddCommand(std::make_unique<CFadeCommand>());
}

} // namespace QLN
