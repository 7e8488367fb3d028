// The grammar of symbol files: a spritedef, then graphics and movie clips
// numbered from 0 in file order, the clips made of layers of keyframes and
// tweens. Each keyframe shows a symbol defined earlier in the file, keeps
// the previous node, or carries a special node (sound, sound wait, end,
// background or message command).
#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/config_table.h"
#include "framework/movie/symbol_keywords.h"
#include "framework/movie/symbol_library.h"
#include "framework/name_table.h"
#include "framework/parser/data_grammar.h"
#include "framework/parser/id_attribute.h"
#include "framework/script/script_keywords.h"
#include "framework/script/sound_ctrl_keywords.h"

namespace QLN {
namespace {

// What a movie can show: positions on and around the screen, opacity in
// percent, scales in percent (below 0 mirrored), turns in degrees, an easing
// bump in percent and a battle line's number.
constexpr Parser::IntRange CoordinateRange{-16384, 16384};
constexpr Parser::IntRange PercentRange{0, 100};
constexpr Parser::IntRange ScaleRange{-10000, 10000};
constexpr Parser::IntRange AngleRange{-3600, 3600};
constexpr Parser::IntRange EdgingRange{-1000, 1000};
constexpr Parser::IntRange MessageRange{0, 9999};

// value * full / unit in 64 bits, truncated, kept inside the int range:
// the values come from data files.
int ConvertUnit(int value, int full, int unit)
{
    const int64_t converted = static_cast<int64_t>(value) * full / unit;
    return static_cast<int>(std::clamp<int64_t>(converted, INT_MIN, INT_MAX));
}

// What the grammar's actions do to the library, in text order.
class CSymbolFileBuilder {
public:
    explicit CSymbolFileBuilder(CSymbolLibrary& library) : library_(library) {}

    // The spritedef names its sprite-definition file by a configuration
    // keyword; the symbols are numbered from it on.
    void LoadSprites(const std::string& keyword)
    {
        library_.GetSprites().Load(ConfigTable.GetFileName(keyword));
        counter_ = 0;
    }

    void AddGraphic(const std::string& name)
    {
        auto graphic = std::make_unique<CGraphicRecord>();
        graphic_ = graphic.get();
        AddSymbol(std::move(graphic), name);
    }
    void SetGraphicType(int type) { graphic_->type = type; }
    void SetSprite(const std::string& name)
    {
        graphic_->sprite = library_.GetSprites().FindSprite(name);
        spriteName_ = name;
    }
    // Called with where the <sprite> element starts, once it has matched.
    void NoteUnknownSprite(Parser::Iterator element)
    {
        if (graphic_->sprite < 0) unknownSprites_.push_back({element, spriteName_});
    }
    const std::vector<Parser::UnknownName>& UnknownSprites() const { return unknownSprites_; }

    void AddMovieClip(const std::string& name)
    {
        auto clip = std::make_unique<CMovieClipRecord>();
        clip_ = clip.get();
        AddSymbol(std::move(clip), name);
    }
    void AddLayer() { clip_->layers.emplace_back(); }
    void AddKeyframe(int kind)
    {
        CKeyframeRecord record;
        record.kind = kind;
        clip_->layers.back().keyframes.push_back(record);
    }

    // A symbol can only be referred to after its own element: later ones
    // are not named yet and give -1.
    void ReferToSymbol(const std::string& name)
    {
        Keyframe().symbol = library_.GetNames().Find(name);
        Keyframe().special = false;
        symbolName_ = name;
    }
    // Called with where the reference starts, once it has matched. Names a
    // library registers before the file (negative numbers) resolve.
    void NoteUnknownSymbol(Parser::Iterator element)
    {
        if (Keyframe().symbol == -1) unknownSymbols_.push_back({element, symbolName_});
    }
    const std::vector<Parser::UnknownName>& UnknownSymbols() const { return unknownSymbols_; }
    Parser::CUnknownIds& UnknownSounds() { return unknownSounds_; }
    void KeepPreviousNodeShown()
    {
        Keyframe().symbol = KeepPreviousNode;
        Keyframe().special = false;
    }
    void ShowSpecialNode(int kind)
    {
        Keyframe().special = true;
        Keyframe().nodeKind = kind;
    }
    void SetParameter(std::size_t index, int value) { Keyframe().parameters[index] = value; }
    void SetDuration(int frames) { Keyframe().duration = frames; }
    void SetEdging(int edging) { Keyframe().edging = edging; }

    void StartDraw() { draw_ = CTransform{}; }
    void DrawX(int x) { draw_.x = x; }
    void DrawY(int y) { draw_.y = y; }
    void DrawAlpha(int percent) { draw_.alpha = ConvertUnit(percent, 255, 100); }
    void DrawWidth(int percent) { draw_.scaleX = ConvertUnit(percent, 256, 100); }
    void DrawHeight(int percent) { draw_.scaleY = ConvertUnit(percent, 256, 100); }
    void DrawAngle(int degrees) { draw_.angle = ConvertUnit(degrees, 511, 360); }
    // A keyframe's own transform, or a tween's start.
    void SetStartTransform() { Keyframe().transform = draw_; }
    void SetEndTransform() { Keyframe().endTransform = draw_; }

private:
    void AddSymbol(std::unique_ptr<CSymbolRecord> record, const std::string& name)
    {
        library_.GetSymbols()[counter_] = std::move(record);
        library_.GetNames().Add(name, counter_);
        ++counter_;
    }
    CKeyframeRecord& Keyframe() { return clip_->layers.back().keyframes.back(); }

    CSymbolLibrary& library_;
    int counter_ = 0;
    CGraphicRecord* graphic_ = nullptr;
    CMovieClipRecord* clip_ = nullptr;
    CTransform draw_;
    std::string spriteName_;
    std::vector<Parser::UnknownName> unknownSprites_;
    std::string symbolName_;
    std::vector<Parser::UnknownName> unknownSymbols_;
    Parser::CUnknownIds unknownSounds_;
};

class CSymbolParser : public Parser::classic::grammar<CSymbolParser> {
public:
    explicit CSymbolParser(CSymbolFileBuilder& builder) : m_builder(builder) {}

    template <typename ScannerT>
    struct definition {
        explicit definition(const CSymbolParser& self)
        {
            using Parser::IntAttribute;
            using Parser::KeywordAttribute;
            using Parser::TextAttribute;
            using Parser::classic::str_p;
            CSymbolFileBuilder& b = self.m_builder;
            const auto text = [&b](void (CSymbolFileBuilder::*action)(const std::string&)) {
                return [&b, action](const std::string& value) { (b.*action)(value); };
            };
            const auto number = [&b](void (CSymbolFileBuilder::*action)(int)) {
                return [&b, action](int value) { (b.*action)(value); };
            };
            const auto at = [&b](void (CSymbolFileBuilder::*action)()) {
                return [&b, action](auto&&...) { (b.*action)(); };
            };
            // Special nodes take their kind when their element or attribute matches.
            const auto special = [&b](int kind) { return [&b, kind](auto&&...) { b.ShowSpecialNode(kind); }; };
            const auto parameter = [&b](std::size_t index) {
                return [&b, index](int value) { b.SetParameter(index, value); };
            };
            const auto sound = [&b, &parameter](std::size_t index) {
                return Parser::IdAttribute("id", SeNames, "sound", b.UnknownSounds())[parameter(index)];
            };

            spritedef =
                str_p("<spritedef") >> TextAttribute("src")[text(&CSymbolFileBuilder::LoadSprites)] >> str_p("/>");
            graphic = str_p("<graphic") >> TextAttribute("name")[text(&CSymbolFileBuilder::AddGraphic)]
                >> !KeywordAttribute("type", self.m_graphicTypes)[number(&CSymbolFileBuilder::SetGraphicType)]
                >> str_p(">") >> sprite >> str_p("</graphic>");
            sprite = (str_p("<sprite") >> TextAttribute("name")[text(&CSymbolFileBuilder::SetSprite)]
                      >> str_p("/>"))[([&b](Parser::Iterator first, Parser::Iterator) { b.NoteUnknownSprite(first); })];

            draw = str_p("<draw")[at(&CSymbolFileBuilder::StartDraw)]
                >> !IntAttribute("x", CoordinateRange)[number(&CSymbolFileBuilder::DrawX)]
                >> !IntAttribute("y", CoordinateRange)[number(&CSymbolFileBuilder::DrawY)]
                >> !IntAttribute("alpha", PercentRange)[number(&CSymbolFileBuilder::DrawAlpha)]
                >> !IntAttribute("width", ScaleRange)[number(&CSymbolFileBuilder::DrawWidth)]
                >> !IntAttribute("height", ScaleRange)[number(&CSymbolFileBuilder::DrawHeight)]
                >> !IntAttribute("angle", AngleRange)[number(&CSymbolFileBuilder::DrawAngle)] >> str_p("/>");
            change = str_p("<change") >> IntAttribute("value", Parser::FrameRange)[number(&CSymbolFileBuilder::SetDuration)]
                >> str_p("/>");
            edging = str_p("<edging") >> IntAttribute("value", EdgingRange)[number(&CSymbolFileBuilder::SetEdging)]
                >> str_p("/>");

            // The keep reference first: its name "*" would pass as a name.
            keep = (str_p("<symbol") >> str_p("name=\"*\"") >> str_p("/>"))[at(
                &CSymbolFileBuilder::KeepPreviousNodeShown)];
            reference = (str_p("<symbol") >> TextAttribute("name")[text(&CSymbolFileBuilder::ReferToSymbol)]
                         >> str_p("/>"))[([&b](Parser::Iterator first, Parser::Iterator) { b.NoteUnknownSymbol(first); })];
            // "<sewait" before "<se", which begins it.
            soundWait = str_p("<sewait")[special(NodeKindSoundWait)] >> sound(0) >> str_p("/>");
            soundEffect = str_p("<se")[special(NodeKindSound)][([&b](auto, auto) { b.SetParameter(0, SoundCtrlPlay); })]
                >> !KeywordAttribute("ctrl", self.m_soundCtrls)[parameter(0)] >> sound(1)
                >> str_p("/>");
            back = str_p("<back")
                >> (KeywordAttribute("vel", self.m_velocities)[special(NodeKindBackVelocity)][parameter(0)]
                    | KeywordAttribute("visible", self.m_visibility)[special(NodeKindBackVisibility)][parameter(0)])
                >> str_p("/>");
            content = keep | reference | (str_p("<no") >> str_p("/>"))[special(NodeKindNone)] | soundWait | soundEffect
                | (str_p("<end") >> str_p("/>"))[special(NodeKindEnd)] | back
                | str_p("<msg")[special(NodeKindMessage)] >> IntAttribute("no", MessageRange)[parameter(0)] >> str_p("/>");

            keyframe = str_p("<keyframe")[([&b](auto, auto) { b.AddKeyframe(KeyframeStatic); })]
                >> !TextAttribute("name") >> str_p(">") >> content >> !change
                >> !draw[at(&CSymbolFileBuilder::SetStartTransform)] >> str_p("</keyframe>");
            tween = str_p("<tween>")[([&b](auto, auto) { b.AddKeyframe(KeyframeTween); })] >> (keep | reference)
                >> !change >> draw[at(&CSymbolFileBuilder::SetStartTransform)]
                >> draw[at(&CSymbolFileBuilder::SetEndTransform)] >> !edging >> str_p("</tween>");
            layer = str_p("<layer")[at(&CSymbolFileBuilder::AddLayer)] >> !TextAttribute("name") >> str_p(">")
                >> *(keyframe | tween) >> str_p("</layer>");
            movieclip = str_p("<movieclip") >> TextAttribute("name")[text(&CSymbolFileBuilder::AddMovieClip)]
                >> str_p(">") >> *layer >> str_p("</movieclip>");
            root = str_p("<symbol>") >> spritedef >> *(graphic | movieclip) >> str_p("</symbol>");
        }
        Parser::classic::rule<ScannerT> spritedef, graphic, sprite, draw, change, edging, keep, reference, soundWait,
            soundEffect, back, content, keyframe, tween, layer, movieclip, root;
        const Parser::classic::rule<ScannerT>& start() const { return root; }
    };

private:
    CSymbolFileBuilder& m_builder;
    const CGraphicTypeKeywords m_graphicTypes;
    const CSoundCtrlKeywords m_soundCtrls;
    const CVelocityKeywords m_velocities;
    const CVisibilityKeywords m_visibility;
    // Tables of the format that no element of a symbol file takes.
    const CBoolKeywords m_bools;
    const CNodeKindKeywords m_nodeKinds;
    const CGaugeKindKeywords m_gaugeKinds;
};

} // namespace

void LoadSymbolFile(CSymbolLibrary& library, const std::string& fileName)
{
    library.GetNames().SetSource(fileName);
    const Parser::DataText text = Parser::ReadDataText(fileName);
    CSymbolFileBuilder builder(library);
    Parser::ParseReadText(fileName, text, CSymbolParser(builder));
    Parser::LogUnknownSprites(fileName, text, builder.UnknownSprites());
    Parser::LogUnknownNames(fileName, text, builder.UnknownSymbols(), "names no symbol defined before it: ");
    builder.UnknownSounds().Log(fileName, text);
}

} // namespace QLN
