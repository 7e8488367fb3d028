// The display as the game draws to it: a 640x480 back buffer in our memory,
// the display mode (window or full screen) and Present.
#pragma once

#include "platform/plane.h"
#include "platform/platform.h"

namespace QLN {

class CFastDraw {
public:
    static constexpr int Width = 640;
    static constexpr int Height = 480;

    explicit CFastDraw(IPlatform& platform) : platform_(platform), secondary_(Width, Height) {}

    // Width and height 0 keep 640x480; the colour depth is kept for the
    // settings' sake and otherwise ignored.
    void ChangeDisplayMode(bool fullScreen, int width, int height, int colourDepth)
    {
        platform_.SetFullScreen(fullScreen);
    }
    bool IsFullScreen() const { return platform_.IsFullScreen(); }

    CFastPlane* GetSecondary() { return &secondary_; }
    void Present() { platform_.Present(secondary_); }

private:
    IPlatform& platform_;
    CFastPlane secondary_;
};

} // namespace QLN
