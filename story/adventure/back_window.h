// CAdvBackWindow: the adventure scene's background: the picture, and over
// it the caption frame with the caption.
#pragma once

#include "framework/draw/sprite_node.h"
#include "framework/draw/text_label.h"
#include "framework/node.h"

namespace QLN {

class CBackTable;

class CAdvBackWindow : public CCompositeNode {
public:
    CAdvBackWindow();

    void OnInit(CSceneContext& context) override;
    // Draw pass only: picture, caption frame, caption.
    void Dispatch(CSceneContext& context) override;

    // Shows the table's entry of that number; a number the table cannot show
    // leaves the window as it was.
    void ShowBack(CBackTable& table, int number);

    const CSpriteNode& GetPicture() const { return picture_; }
    CTextLabel& GetCaption() { return caption_; }

private:
    CSpriteNode picture_;
    CSpriteNode captionFrame_;
    CTextLabel caption_;
};

} // namespace QLN
