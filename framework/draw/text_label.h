// CTextLabel: an element that draws rendered text. The owner sets the text
// and style in the label's font settings and renders it with UpdateText; the
// label draws whatever was rendered last, fading with its alpha.
#pragma once

#include "framework/node.h"
#include "platform/text_plane.h"

namespace QLN {

class CTextLabel : public CNode {
public:
    CTextPlane& GetTextPlane() { return text_; }
    CFontSettings& GetFont() { return text_.GetFont(); }
    void UpdateText() { text_.UpdateText(); }

    // The whole rendered plane at the composed position, no offset.
    void Draw(CSceneContext& context) override;

private:
    CTextPlane text_;
};

} // namespace QLN
