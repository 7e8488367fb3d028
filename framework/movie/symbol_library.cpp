/*
 * Turns the library's records into nodes. CreateSymbol picks a builder by the record's type: a
 * graphic becomes a sprite node, and a movie clip is filled layer by layer. Each keyframe's node
 * comes back through the virtual CreateSymbol or CreateSoundNode, so nested clips recurse through
 * the same code. clipsBeingBuilt_ and keyframesBuilt_ are shared by the whole recursion. They turn
 * self-reference, too deep a nesting or too many keyframes into null nodes.
 */
#include "framework/movie/symbol_library.h"

#include <algorithm>
#include <utility>

#include "framework/draw/sprite_node.h"
#include "framework/movie/keyframe.h"
#include "framework/movie/movie_clip.h"
#include "framework/movie/movie_layer.h"
#include "framework/script/command_list.h"
#include "framework/script/keyframe_command.h"
#include "framework/script/sound_command.h"

namespace QLN {
namespace {

// A runner of its own over a block that `emit` fills.
template <typename Emit>
std::unique_ptr<CNode> MakeRunner(Emit emit)
{
    // MakeRunner calls emit at once, so the lambdas' references to the record are never held past
    // the call.
    CSmartPointer<CCommandBlock> block(new CCommandBlock);
    emit(*block);
    auto runner = std::make_unique<CRetryCommandList>();
    runner->SetBlock(std::move(block));
    return runner;
}

} // namespace

const CSymbolRecord* CSymbolLibrary::FindSymbol(int id) const
{
    const auto found = symbols_.find(id);
    return found == symbols_.end() ? nullptr : found->second.get();
}

std::unique_ptr<CNode> CSymbolLibrary::CreateSymbol(int id)
{
    const CSymbolRecord* const record = FindSymbol(id);
    // A missing id gives a null record, and both casts of null give null, so such an id falls
    // through to nullptr.
    if (const auto* graphic = dynamic_cast<const CGraphicRecord*>(record)) return CreateGraphicNode(*graphic);
    if (const auto* clip = dynamic_cast<const CMovieClipRecord*>(record)) return CreateMovieClip(id, *clip);
    return nullptr;
}

std::unique_ptr<CNode> CSymbolLibrary::CreateByName(std::string_view name)
{
    return CreateSymbol(names_.FindAsked(name, "symbol"));
}

std::unique_ptr<CSpriteNode> CSymbolLibrary::CreateGraphicNode(const CGraphicRecord& record)
{
    std::unique_ptr<CSpriteNode> node;
    // Any other type value, known or not, gets a plain sprite node.
    switch (record.type) {
    case GraphicSize: node = std::make_unique<CSizeSpriteNode>(); break;
    case GraphicRotate: node = std::make_unique<CRotateSpriteNode>(); break;
    default: node = std::make_unique<CSpriteNode>(); break;
    }
    sprites_.GetSprite(node->GetSprite(), record.sprite);
    return node;
}

std::unique_ptr<CMovieClip> CSymbolLibrary::CreateMovieClip(int id, const CMovieClipRecord& record)
{
    // An empty stack means a top-level build, so the count starts fresh; nested calls keep adding
    // to it.
    if (clipsBeingBuilt_.empty()) keyframesBuilt_ = 0;
    const bool showsItself = std::find(clipsBeingBuilt_.begin(), clipsBeingBuilt_.end(), id) != clipsBeingBuilt_.end();
    // The checks run before this id is pushed. With 32 enclosing clips on the stack, the 33rd
    // returns null.
    if (showsItself || clipsBeingBuilt_.size() >= MaxClipNesting || keyframesBuilt_ >= MaxKeyframesPerSymbol)
        return nullptr;
    clipsBeingBuilt_.push_back(id);
    auto clip = std::make_unique<CMovieClip>();
    BuildMovieClip(*clip, record);
    // Popped after the build, so sibling keyframes may show the same clip; only a clip already on
    // the current path is refused.
    clipsBeingBuilt_.pop_back();
    return clip;
}

bool CSymbolLibrary::BuildClipByName(std::string_view name, CMovieClip& clip)
{
    const int id = names_.FindAsked(name, "symbol");
    const auto* record = dynamic_cast<const CMovieClipRecord*>(FindSymbol(id));
    if (record == nullptr) return false;
    // Always a top-level build, so the count resets. Pushing the id makes the clip's own keyframes
    // unable to show it.
    keyframesBuilt_ = 0;
    clipsBeingBuilt_.push_back(id);
    BuildMovieClip(clip, *record);
    clipsBeingBuilt_.pop_back();
    return true;
}

std::unique_ptr<CNode> CSymbolLibrary::CreateSoundNode(int kind, const CKeyframeRecord& record)
{
    switch (kind) {
    case NodeKindSound:
        // parameters[0] holds the ctrl code and parameters[1] the sound number.
        return MakeRunner(
            [&](CCommandBlock& block) { EmitSeCommand(record.parameters[0], record.parameters[1], block); });
    case NodeKindSoundWait:
        return MakeRunner([&](CCommandBlock& block) { EmitSeWaitCommands(record.parameters[0], block); });
    case NodeKindEnd:
        return std::make_unique<CEndCommand>();
    default:
        return std::make_unique<CNode>();
    }
}

void CSymbolLibrary::BuildMovieClip(CMovieClip& clip, const CMovieClipRecord& record)
{
    for (std::size_t layerIndex = 0; layerIndex < record.layers.size(); ++layerIndex) {
        const CLayerRecord& layerRecord = record.layers[layerIndex];
        auto owned = std::make_unique<CMovieLayer>();
        CMovieLayer& layer = *owned;
        // The layer joins the clip before its keyframes are set, because SetKeyframe gives each
        // keyframe the layer's parent.
        clip.AddChild(std::move(owned), static_cast<int>(layerIndex));
        layer.SetKeyframeCount(static_cast<int>(layerRecord.keyframes.size()));
        // Counted before the keyframes are built, so nested clips see this layer's share. Example:
        // three keyframes each showing a clip of ten give 3, then 13, 23 and 33.
        keyframesBuilt_ += layerRecord.keyframes.size();
        for (std::size_t index = 0; index < layerRecord.keyframes.size(); ++index) {
            const CKeyframeRecord& keyframeRecord = layerRecord.keyframes[index];
            std::unique_ptr<CKeyframe> keyframe;
            if (keyframeRecord.kind == KeyframeTween) {
                auto tween = std::make_unique<CTweenKeyframe>();
                BuildTweenKeyframe(*tween, keyframeRecord);
                keyframe = std::move(tween);
            } else {
                keyframe = std::make_unique<CKeyframe>();
                BuildKeyframe(*keyframe, keyframeRecord);
            }
            layer.SetKeyframe(std::move(keyframe), static_cast<int>(index));
        }
    }
}

std::unique_ptr<CNode> CSymbolLibrary::CreateReferencedSymbol(int id)
{
    return id == KeepPreviousNode ? nullptr : CreateSymbol(id);
}

void CSymbolLibrary::BuildKeyframe(CKeyframe& keyframe, const CKeyframeRecord& record)
{
    if (record.special) {
        keyframe.AdoptTarget(CreateSoundNode(record.nodeKind, record));
    } else {
        // Only symbol keyframes take the record's transform; special nodes keep their default one.
        keyframe.AdoptTarget(CreateReferencedSymbol(record.symbol));
        keyframe.SetTransform(record.transform);
    }
    keyframe.SetDuration(record.duration);
}

void CSymbolLibrary::BuildTweenKeyframe(CTweenKeyframe& keyframe, const CKeyframeRecord& record)
{
    // The tween runs exactly as many frames as the keyframe lasts.
    keyframe.SetDuration(record.duration);
    keyframe.AdoptTarget(CreateReferencedSymbol(record.symbol));
    CTween tween;
    tween.start = record.transform;
    tween.end = record.endTransform;
    tween.frames = record.duration;
    tween.edging = record.edging;
    keyframe.SetTween(tween);
}

void CSymbolLibrary::AttachSprite(CSpriteNode& node, std::string_view spriteName)
{
    sprites_.GetSpriteByName(node.GetSprite(), spriteName);
}

void CSymbolLibrary::Clear()
{
    symbols_.clear();
    sprites_.Clear();
    // A fresh table drops every name, so CreateByName finds nothing until the file is loaded
    // again.
    names_ = CNameTable();
}

} // namespace QLN
