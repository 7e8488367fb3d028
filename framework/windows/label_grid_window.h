// Grids of empty labels that the status screens fill (abilities, talents,
// spirit commands), one of them with a number beside each of six cells.
#pragma once

#include "framework/node.h"

namespace QLN {

// Variant 1: six labels in three columns, keys 0 to 5. Any other variant:
// four labels in two columns, keys 0 to 3.
class CLabelGridWindow : public CNodeList {
public:
    explicit CLabelGridWindow(int variant = 0) { SetState(variant); }
    void OnInit(CSceneContext& context) override;
};

// The labels of its variant, then six numbers under keys 6 to 11.
class CLabelNumberGridWindow : public CLabelGridWindow {
public:
    using CLabelGridWindow::CLabelGridWindow;
    void OnInit(CSceneContext& context) override;
};

} // namespace QLN
