// A small screen for the fuzz targets that draw what they loaded: nodes are
// drawn on it at places inside, across and outside its edges, turned and
// scaled, or run frame by frame as a scene would run them.
#pragma once

#include "framework/node.h"
#include "platform/plane.h"
#include "platform/smart_pointer.h"

namespace QLN::Fuzz {

class CFuzzScreen {
public:
    CFuzzScreen() : screen_(32, 24)
    {
        link_ = CSmartPointer<CFastPlane>::Link(&screen_);
        context_.screen = &link_;
    }

    // The draw pass at a few placements, then the node put back at the origin.
    void DrawAround(CNode& node)
    {
        const NodeTransform placements[] = {
            {}, {-5, -7, 128, 256, 256, 0}, {30, 20, 255, 512, 128, 100}, {-40, 50, 255, 0, 256, 511},
        };
        context_.pass = false;
        for (const NodeTransform& placement : placements) {
            node.SetTransform(placement);
            node.Dispatch(context_);
        }
        node.SetTransform({});
    }

    // `frames` frames of an update pass and a draw pass each.
    void RunFrames(CNode& node, int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            context_.pass = true;
            node.Dispatch(context_);
            context_.pass = false;
            node.Dispatch(context_);
        }
    }

    CSceneContext& Context() { return context_; }

private:
    CFastPlane screen_;
    CSmartPointer<CFastPlane> link_;
    CSceneContext context_;
};

} // namespace QLN::Fuzz
