// The battle demo's speech window at the bottom of the screen: the speaker's
// face and name over the line, and the lines the steps may show by number.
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
    // Shows line `index` of the list; an index outside it shows nothing. A
    // line already shown is not rendered again, as a step asks every frame.
    void ShowMessage(int index, CSceneContext& context);
    // The face (frame `side` of the expression, cut to 100 x 75), the name
    // ("？？？" when masked) and the text with its "\n" turned into line feeds
    // in place.
    void SetMessage(int side, int face, int expression, std::string& text, bool mask, CSceneContext& context);

    int CountMessages() const { return static_cast<int>(messages_.size()); }
    int GetShownIndex() const { return shownIndex_; }
    CSpriteNode& GetFace() { return face_; }
    CTextLabel& GetName() { return name_; }
    CTextLabel& GetText() { return text_; }

private:
    CSpriteNode background_;
    CSpriteNode face_;
    CSpriteNode frame_;
    CTextLabel name_;
    CTextLabel text_;
    std::vector<CDemoMsg*> messages_;
    int shownIndex_ = -1;
};

} // namespace QLN::Demo
