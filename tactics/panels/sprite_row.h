// CSpriteRow: a row of pip sprites read right to left. It always holds the
// pips it was built with; its owner expresses a value by their visible flags.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "framework/draw/sprite_node.h"

namespace QLN::SLG {

class CSpriteRow : public CNode {
public:
    // Pip k of graphic 214 at (-7k, 0): pip 0 is the rightmost.
    void Build(int count, CSceneContext& context);

    // Every pip in order; each one's visible flag decides whether it shows.
    void Draw(CSceneContext& context) override;

    const std::vector<std::unique_ptr<CSpriteNode>>& GetPips() const { return pips_; }

private:
    std::vector<std::unique_ptr<CSpriteNode>> pips_;
};

// One part of a pip decoration: a row of `count` pips, or the "/" sprite
// (graphic 210) for a count of 0.
struct PipPart {
    int count;
    int x;
    int y;
};

// Adds the parts to the window under keys 0, 1, ... in order.
void BuildPipParts(CCompositeNode& window, std::span<const PipPart> parts, CSceneContext& context);

} // namespace QLN::SLG
