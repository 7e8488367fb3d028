// The sprite elements of the node tree: a plain sprite, one stretched by its
// scale, one turned and zoomed, and one placed in 16.16 fixed point. Each
// draws its sprite at the transform composed with its ancestors'.
#pragma once

#include "framework/draw/sprite_set.h"
#include "framework/node.h"

namespace QLN {

class CSpriteNode : public CNode {
public:
    Draw::CSprite& GetSprite() { return sprite_; }
    const Draw::CSprite& GetSprite() const { return sprite_; }

    // At the composed position less the offset; scale and angle do not apply.
    void Draw(CSceneContext& context) override;
    // The rectangle's width and height.
    void GetSize(int& width, int& height) override;
    void GetExtent(int& width, int& height) override { GetSize(width, height); }

private:
    Draw::CSprite sprite_;
};

// Stretched by the composed scale; the offset point moves with it.
class CSizeSpriteNode : public CSpriteNode {
public:
    void Draw(CSceneContext& context) override;
    // The stretched size.
    void GetExtent(int& width, int& height) override;
};

// Turned by the composed angle and zoomed uniformly by the composed scaleX,
// centred on its position less the scaled offset. No alpha applies.
class CRotateSpriteNode : public CSpriteNode {
public:
    void Draw(CSceneContext& context) override;
};

// Its position (composed with the ancestors') is 16.16 fixed point.
class CFixedSpriteNode : public CSpriteNode {
public:
    void Draw(CSceneContext& context) override;
};

} // namespace QLN
