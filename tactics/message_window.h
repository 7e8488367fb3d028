// CMessageWindow: a dialogue window (frame, name plate, the speaker's face,
// name and text). Scenes that show dialogue keep two, one per side: the
// adventure scene and the map scene's message panel.
#pragma once

#include <string>

#include "framework/draw/sprite_node.h"
#include "framework/draw/text_label.h"
#include "framework/node.h"

namespace QLN {

class CMessageWindow : public CCompositeNode {
public:
    enum Side { SideLeft = 0, SideRight = 1 };

    // Invisible until the owner shows it.
    CMessageWindow();

    int GetSide() const { return side_; }
    // Set before OnInit: it chooses the layout and the face's frame.
    void SetSide(int side) { side_ = side; }

    // Builds the parts from the system layout.
    void OnInit(CSceneContext& context) override;
    // Draw pass only: frame, plate, face, name, text.
    void Dispatch(CSceneContext& context) override;

    // The speaking window is opaque, the other drawn at half opacity. The
    // flag is kept as the node's active flag (IsActive reads it back), which
    // this window's dispatch never reads: a listening window still shows.
    void SetActive(bool active);

    // Shows one message: the face of the character's expression (none for an
    // unknown character or expression), its name or "？？？" when masked,
    // and the text (CP932, line feeds start new lines).
    void SetMessage(int charaId, int expression, const std::string& text, bool masked, CSceneContext& context);

    const CSpriteNode& GetPlate() const { return plate_; }
    const CSpriteNode& GetFace() const { return face_; }
    CTextLabel& GetNameLabel() { return name_; }
    CTextLabel& GetBodyLabel() { return body_; }

private:
    void PlaceFace(CSceneContext& context, int charaId, int expression);

    int side_ = SideLeft;
    CSpriteNode frame_;
    CSpriteNode plate_;
    CSpriteNode face_;
    CTextLabel name_;
    CTextLabel body_;
};

} // namespace QLN
