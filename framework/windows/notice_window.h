// A one-line notice with a "確認" button: it tells the player that something
// did not work. Its button or a right click closes it and writes its close
// code into the parent's state; while it is shown, the owner keeps its own
// controls inactive.
#pragma once

#include <string>

#include "framework/node.h"

namespace QLN {

class CNoticeWindow : public CNodeList {
public:
    // Where a screen puts it: over the middle, on the 600-wide frame.
    static constexpr int DefaultX = 20;
    static constexpr int DefaultY = 190;

    // Children first: the close is acted on in the frame it is clicked.
    void Dispatch(CSceneContext& context) override { DispatchChildrenFirst(context); }
    // Builds the hidden, inactive window.
    void Build(CSceneContext& context);
    // Shows the Shift-JIS text; closing sets the parent's state to `closeCode`.
    void Show(const std::string& text, int closeCode);
    bool IsShown() const { return IsVisible(); }
    // Closes on the button or a right click.
    void Update(CSceneContext& context) override;

private:
    enum State { StateOpen = 0, StateClosing = 1 };

    int closeCode_ = 0;
};

} // namespace QLN
