// The battle demo's speech window at the bottom of the screen: the speaker's
// face and name over the line, and the lines the steps may show by number.
// Lines are rendered before the play (their faces loaded, their texts drawn),
// so showing one mid-demo only swaps pictures and never stalls a frame.
#pragma once

#include <string>
#include <vector>

#include "battle/demo/demo_msg.h"
#include "framework/draw/sprite_node.h"
#include "framework/draw/text_label.h"
#include "framework/node.h"

namespace QLN::Demo {

class CDemoMessageBox : public CNode {
public:
    static constexpr int BoxX = 0;
    static constexpr int BoxY = 353;
    // The name's and the line's font; the line's rows stand this far apart.
    static constexpr int FontSize = 14;
    static constexpr int TextLinePitch = 20;

    CDemoMessageBox();

    // The parts from the system layout, placed in the box.
    void Build(CSceneContext& context);
    void Draw(CSceneContext& context) override;

    // The line joins the box's list (the message table keeps owning it);
    // answers its number there.
    int AddMessage(CDemoMsg* message);
    // Renders every line of the list not rendered yet; the scene calls it at
    // its start, once its steps have added their lines.
    void RenderMessages(CSceneContext& context);
    // Shows line `index` of the list, rendering it first if it is not yet;
    // an index outside it shows nothing. Showing the shown line again
    // changes nothing, as a step asks every frame.
    void ShowMessage(int index, CSceneContext& context);
    // Shows a line that is not in the list: the face's frame `side` of the
    // expression, the face's name ("？？？" when masked) and the text with
    // its "\n" turned into line feeds. It renders at once; the demo's own
    // lines go through the list instead, rendered before the first frame.
    void SetMessage(int side, int faceNumber, int expression, const std::string& text, bool mask,
                    CSceneContext& context);

    int CountMessages() const { return static_cast<int>(messages_.size()); }
    // Line `index` of the list; null outside it.
    const CDemoMsg* GetMessage(int index) const
    {
        return index >= 0 && index < CountMessages() ? messages_[static_cast<size_t>(index)] : nullptr;
    }
    int GetShownIndex() const { return shownIndex_; }
    CSpriteNode& GetFace() { return face_; }
    CTextLabel& GetName() { return name_; }
    CTextLabel& GetText() { return text_; }

private:
    // A line ready to show: the face (frame `side` of the expression, cut to
    // 100 x 75; holding it keeps the face's picture loaded), the name
    // ("？？？" when masked) and the text with its "\n" turned into line feeds.
    struct CRenderedLine {
        Draw::CSprite face;
        CTextPlane name;
        CTextPlane text;
        bool rendered = false;
    };

    // `text` has its line feeds already.
    void Render(int side, int faceNumber, int expression, const std::string& text, bool mask, CRenderedLine& line,
                CSceneContext& context);
    void Render(CDemoMsg& message, CRenderedLine& line, CSceneContext& context);
    // Exchanges the line's name and text with the labels' (no copy).
    void SwapIntoLabels(CRenderedLine& line);
    // The labels and the face take the line; the list's shown line, if any,
    // gets its texts back first.
    void Show(CRenderedLine& line);

    CSpriteNode background_;
    CSpriteNode face_;
    CSpriteNode frame_;
    CTextLabel name_;
    CTextLabel text_;
    std::vector<CDemoMsg*> messages_;
    std::vector<CRenderedLine> rendered_; // one per line of messages_; the shown one's texts are in the labels
    int shownIndex_ = -1;
};

} // namespace QLN::Demo
