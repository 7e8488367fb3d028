// The full-screen fade: one 640x480 plane of a single colour that the frame
// loop draws above every scene, its alpha ramped over a number of frames.
#pragma once

#include "framework/node.h"
#include "platform/draw_types.h"
#include "platform/interpolation_counter.h"
#include "platform/plane.h"

namespace QLN {

class CFadeLayer : public CNode {
public:
    enum State { StateIdle = 0, StateFading = 1 };

    // Hidden, idle, opaque black.
    CFadeLayer();

    // From clear to covered over `frames` updates. Ignored while a fade runs,
    // and then answers 0; 1 when the fade starts.
    int FadeOut(int frames);
    // From covered to clear; hides the layer when it ends. Ignored while a
    // fade runs.
    void FadeIn(int frames);
    bool IsFading() const { return GetState() == StateFading; }
    // Refills the plane: the fade command covers the screen in white or black.
    void SetColor(COLORREF colour);

    // One step of a running fade.
    void Update(CSceneContext& context) override;
    // The plane over the whole screen, blended by the layer's alpha.
    void Draw(CSceneContext& context) override;

private:
    void Start(int startAlpha, int endAlpha, int frames);

    CFastPlane plane_;
    CInterpolationCounter counter_;
};

} // namespace QLN
