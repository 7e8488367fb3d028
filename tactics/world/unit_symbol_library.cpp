/*
 * Builds reaction clips for the four reaction names and leaves every other symbol to the base
 * library. A name becomes a CReactionClip only when its symbol is a movie-clip record. On each
 * update, the clip sets the finished state once IsFinished holds.
 */
#include "tactics/world/unit_symbol_library.h"

#include <algorithm>
#include <array>

namespace QLN::SLG {
namespace {

constexpr std::array<std::string_view, 4> ReactionNames = {"ATTACK", "HIT", "DEFENCE", "AVOID"};

} // namespace

void CReactionClip::Update(CSceneContext&)
{
    if (IsFinished()) SetState(StateFinished);
}

std::unique_ptr<CNode> CUnitSymbolLibrary::CreateByName(std::string_view name)
{
    const bool reaction = std::find(ReactionNames.begin(), ReactionNames.end(), name) != ReactionNames.end();
    const auto* record = dynamic_cast<const CMovieClipRecord*>(FindSymbol(GetNames().Find(name)));
    // A reaction name with no movie-clip record falls back too.
    if (!reaction || record == nullptr) return CSymbolLibrary::CreateByName(name);
    auto clip = std::make_unique<CReactionClip>();
    BuildMovieClip(*clip, *record);
    return clip;
}

} // namespace QLN::SLG
