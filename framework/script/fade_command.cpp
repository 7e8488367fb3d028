// The fade command acts on the game's fade layer; a context without a game
// (a tool, a test) only takes its values.
#include "framework/script/fade_command.h"

#include <memory>

#include "framework/game_main.h"
#include "framework/script/call_command.h"
#include "framework/widgets/fade_layer.h"

namespace QLN {

void CFadeCommand::Update(CSceneContext& context)
{
    const int colour = TakeValue(context);
    const int frames = TakeValue(context);
    const int direction = TakeValue(context);
    EndTurn(context);
    CFadeLayer* const layer = context.game ? context.game->GetFadeLayer() : nullptr;
    if (!layer) return;
    // Only the two colours of the scripts; anything else from a bad file is black.
    layer->SetColor(colour == FadeWhite ? 0xFFFFFF : 0x000000);
    if (layer->IsFading()) return;
    if (direction == FadeUncover) {
        layer->FadeIn(frames);
    } else {
        layer->FadeOut(frames);
    }
}

void EmitFade(const FadeRecord& record, CCommandBlock& block)
{
    block.AddCommand(std::make_unique<CPushCommand>(record.direction));
    block.AddCommand(std::make_unique<CPushCommand>(record.frames));
    block.AddCommand(std::make_unique<CPushCommand>(record.colour));
    block.AddCommand(std::make_unique<CFadeCommand>());
}

} // namespace QLN
