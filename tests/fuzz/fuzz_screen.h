// A small screen for the fuzz targets that draw what they loaded: nodes are
// drawn on it at places inside, across and outside its edges, turned and
// scaled, or run frame by frame as a scene would run them.
#pragma once

#include "framework/node.h"
#include "tests/framework/draw/element_screen.h"

namespace QLN::Fuzz {

class CFuzzScreen {
public:
    // The draw pass at a few placements, then the node put back at the origin.
    void DrawAround(CNode& node)
    {
        const NodeTransform placements[] = {
            {}, {-5, -7, 128, 256, 256, 0}, {30, 20, 255, 512, 128, 100}, {-40, 50, 255, 0, 256, 511},
        };
        Context().pass = false;
        for (const NodeTransform& placement : placements) {
            node.SetTransform(placement);
            node.Dispatch(Context());
        }
        node.SetTransform({});
    }

    // `frames` frames of an update pass and a draw pass each.
    void RunFrames(CNode& node, int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            Context().pass = true;
            node.Dispatch(Context());
            Context().pass = false;
            node.Dispatch(Context());
        }
    }

    CSceneContext& Context() { return screen_.Context(); }

private:
    DrawTest::ElementScreen screen_{32, 24};
};

} // namespace QLN::Fuzz
