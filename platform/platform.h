// The one seam between the game and the machine: window and display, input
// events, the quit dialog and the clock. Two backends implement it, SDL2 for
// play and a headless one for tests; game code cannot tell which one runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/input_state.h"
#include "platform/plane.h"

namespace QLN {

class IInputSource;

struct WindowOptions {
    std::string caption;   // CP932
    std::string className; // the X11 class hint, fixed when the display starts (CreateSdlPlatform)
    int width = 640;
    int height = 480;
    uint32_t style = 0;
};

class IPlatform {
public:
    virtual ~IPlatform() = default;

    virtual void OpenWindow(const WindowOptions& options) = 0;
    virtual void CloseWindow() = 0;
    virtual void SetFullScreen(bool fullScreen) = 0;
    virtual bool IsFullScreen() const = 0;
    virtual void ShowCursor(bool visible) = 0;
    // Brings the window above the others and gives it the input focus.
    virtual void RaiseWindow() = 0;
    // Shows a finished 640x480 frame.
    virtual void Present(const CFastPlane& frame) = 0;

    // Reads pending events; called once before every frame.
    virtual void PumpEvents() = 0;
    // The input for the coming frame; called once per frame.
    virtual InputState LatchInput() = 0;
    // True once for each press of the window's close button.
    virtual bool TakeCloseRequest() = 0;

    // An OK/Cancel question that waits for the answer; true for OK. Also
    // true where no dialog can be shown and when a quit signal comes while
    // it waits, so the game can always be left.
    virtual bool AskOkCancel(std::string_view titleCp932, std::string_view textCp932) = 0;
    // Tells the player why the game cannot go on (UTF-8: it may name paths on
    // the disk) and waits until the message is closed; nothing where no
    // message can be shown.
    virtual void ShowErrorMessage(std::string_view textUtf8) = 0;

    virtual IClock& GetClock() = 0;
};

// Null, with the reason on standard error, when there is no display to show
// the game on. Every window takes `windowClass` as its X11 class hint (empty:
// the library's own), whatever class its options name.
std::unique_ptr<IPlatform> CreateSdlPlatform(const std::string& windowClass);
// Input and dialog answers come from `source` (may be null: no input, OK).
std::unique_ptr<IPlatform> CreateHeadlessPlatform(std::unique_ptr<IInputSource> source);

// Writes a plane as a PNG file (UTF-8 path); false on failure.
bool SaveScreenshot(const CFastPlane& plane, const std::string& path);

} // namespace QLN
