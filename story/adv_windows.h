// The adventure scene's windows: the background window (picture, caption
// frame and caption) and the message windows, one per side. For now they are
// plain nodes that the scene places and links; their content comes with the
// adventure states that fill them.
#pragma once

#include "framework/node.h"

namespace QLN {

class CAdvBackWindow : public CNodeList {};

class CMessageWindow : public CNodeList {
public:
    enum Side { SideLeft = 0, SideRight = 1 };

    int GetSide() const { return side_; }
    // Set before OnInit.
    void SetSide(int side) { side_ = side; }

private:
    int side_ = SideLeft;
};

} // namespace QLN
