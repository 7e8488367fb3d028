// The symbols of one symbol file and the nodes made from them: a graphic
// becomes a sprite node, a movie clip a CMovieClip with its layers and
// keyframes, a special keyframe a sound runner or an end node. Subclasses
// change how names and special keyframes turn into nodes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/draw/sprite_set.h"
#include "framework/movie/symbol_record.h"
#include "framework/name_table.h"
#include "framework/node.h"

namespace QLN {

class CKeyframe;
class CMovieClip;
class CSpriteNode;
class CTweenKeyframe;

class CSymbolLibrary {
public:
    CSymbolLibrary() = default;
    CSymbolLibrary(const CSymbolLibrary&) = delete;
    CSymbolLibrary& operator=(const CSymbolLibrary&) = delete;
    virtual ~CSymbolLibrary() = default;

    // Null for an id without a symbol.
    virtual std::unique_ptr<CNode> CreateSymbol(int id);
    // The symbol of a name the game asks for; null, said once, for a name
    // the file lacks.
    virtual std::unique_ptr<CNode> CreateByName(std::string_view name);
    // The node a special keyframe shows: a sound runner, a sound-wait
    // runner, an end node, or for any other kind a node that shows nothing.
    virtual std::unique_ptr<CNode> CreateSoundNode(int kind, const CKeyframeRecord& record);

    // A sprite node of the graphic's type holding the graphic's sprite.
    std::unique_ptr<CSpriteNode> CreateGraphicNode(const CGraphicRecord& record);
    // One layer per layer record, one keyframe per keyframe record, their
    // nodes made through the virtual creators.
    void BuildMovieClip(CMovieClip& clip, const CMovieClipRecord& record);
    void BuildKeyframe(CKeyframe& keyframe, const CKeyframeRecord& record);
    void BuildTweenKeyframe(CTweenKeyframe& keyframe, const CKeyframeRecord& record);
    // Builds the named movie clip into a clip of the caller's own class, with
    // the same guards as a clip made by name; false for a missing name or a
    // symbol of another kind.
    bool BuildClipByName(std::string_view name, CMovieClip& clip);

    // Fills the node's sprite with the set's sprite of that name; windows
    // and modes take single sprites from effect libraries this way.
    void AttachSprite(CSpriteNode& node, std::string_view spriteName);

    // Empties the library before it is loaded again.
    void Clear();

    // Clips show clips defined before them, so nesting is as deep as the
    // file is long; beyond this depth a clip shows nothing rather than run
    // the stack out.
    static constexpr std::size_t MaxClipNesting = 32;
    // A clip that shows an earlier clip several times over doubles or
    // triples the nodes at every level, so a few kilobytes of file describe
    // more nodes than memory holds. One symbol builds at most this many
    // keyframes (the ending's clip has a few dozen); clips past it show nothing.
    static constexpr std::size_t MaxKeyframesPerSymbol = 1 << 16;

    // The null record for an id without one. Looking up never adds an id.
    const CSymbolRecord* FindSymbol(int id) const;
    std::map<int, std::unique_ptr<CSymbolRecord>>& GetSymbols() { return symbols_; }
    CNameTable& GetNames() { return names_; }
    Draw::CSpriteSet& GetSprites() { return sprites_; }

private:
    std::unique_ptr<CMovieClip> CreateMovieClip(int id, const CMovieClipRecord& record);
    // A keep reference makes no node; the keyframe takes over the previous
    // one's.
    std::unique_ptr<CNode> CreateReferencedSymbol(int id);

    std::map<int, std::unique_ptr<CSymbolRecord>> symbols_;
    CNameTable names_;
    Draw::CSpriteSet sprites_;

    // The clips being built: a clip that shows itself gets nothing there
    // instead of building itself for ever.
    std::vector<int> clipsBeingBuilt_;
    // The keyframes of the symbol being built, its nested clips' included.
    std::size_t keyframesBuilt_ = 0;
};

// Reads a symbol file into the library; a file that does not match stops
// filling it at the mismatch. A line on standard error names the file and
// where its parse stopped, and each sprite, symbol or sound it names that
// nothing defines, with its line; a missing file only with QLN_LOG set.
void LoadSymbolFile(CSymbolLibrary& library, const std::string& fileName);

} // namespace QLN
