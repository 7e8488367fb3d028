// The backend for play: an SDL2 window that shows the 640x480 frame through
// one streaming texture, letterboxed in desktop full screen.
#include <SDL.h>

#include <array>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "platform/platform.h"
#include "platform/text_codec.h"

namespace QLN {
namespace {

constexpr int FrameWidth = 640;
constexpr int FrameHeight = 480;

int KeyCodeOf(SDL_Scancode scancode)
{
    switch (scancode) {
    case SDL_SCANCODE_ESCAPE: return KeyEscape;
    case SDL_SCANCODE_LCTRL: return KeyLeftControl;
    case SDL_SCANCODE_RCTRL: return KeyRightControl;
    case SDL_SCANCODE_F3: return KeyF3;
    case SDL_SCANCODE_F4: return KeyF4;
    case SDL_SCANCODE_F6: return KeyF6;
    default: return 0;
    }
}

// Starts SDL's video; false, with a line for the player, when it has no
// display to offer: its offscreen and dummy drivers would run the game
// invisibly.
bool StartDisplay()
{
    static constexpr const char* NoDisplay =
        "quelmarin: no display: run under a desktop, under xvfb-run, or with --headless";
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "%s (%s)\n", NoDisplay, SDL_GetError());
        return false;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (driver != "offscreen" && driver != "dummy") return true;
    SDL_Quit();
    std::fprintf(stderr, "%s\n", NoDisplay);
    return false;
}

// Made only once StartDisplay succeeded.
class CSdlPlatform : public IPlatform {
public:
    ~CSdlPlatform() override
    {
        CloseWindow();
        SDL_Quit();
    }

    void OpenWindow(const WindowOptions& options) override
    {
        window_ = SDL_CreateWindow(ToUtf8(options.caption).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   options.width, options.height, 0);
        if (!window_) {
            std::fprintf(stderr, "quelmarin: cannot open the window: %s\n", SDL_GetError());
            return;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) return;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_RenderSetLogicalSize(renderer_, FrameWidth, FrameHeight);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, FrameWidth,
                                     FrameHeight);
    }

    void CloseWindow() override
    {
        if (texture_) SDL_DestroyTexture(std::exchange(texture_, nullptr));
        if (renderer_) SDL_DestroyRenderer(std::exchange(renderer_, nullptr));
        if (window_) SDL_DestroyWindow(std::exchange(window_, nullptr));
    }

    void SetFullScreen(bool fullScreen) override
    {
        if (window_ && SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
            fullScreen_ = fullScreen;
    }
    bool IsFullScreen() const override { return fullScreen_; }
    void ShowCursor(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

    void Present(const CFastPlane& frame) override
    {
        if (!texture_ || frame.GetWidth() != FrameWidth || frame.GetHeight() != FrameHeight) return;
        SDL_UpdateTexture(texture_, nullptr, frame.GetPixels(), FrameWidth * 4);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

    void PumpEvents() override
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) Handle(event);
    }
    InputState LatchInput() override { return latch_.Latch(); }
    bool TakeCloseRequest() override { return std::exchange(closeRequested_, false); }

    bool AskOkCancel(std::string_view titleCp932, std::string_view textCp932) override
    {
        const std::string title = ToUtf8(titleCp932);
        const std::string text = ToUtf8(textCp932);
        const std::array<SDL_MessageBoxButtonData, 2> buttons = {{
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "OK"},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
        }};
        const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION, window_, title.c_str(), text.c_str(),
                                        static_cast<int>(buttons.size()), buttons.data(), nullptr};
        int pressed = 1;
        if (SDL_ShowMessageBox(&box, &pressed) != 0) return true;
        return pressed != 0;
    }

    void ShowErrorMessage(std::string_view textUtf8) override
    {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Quelmarin", std::string(textUtf8).c_str(), window_);
    }

    IClock& GetClock() override { return clock_; }

private:
    void Handle(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_QUIT: closeRequested_ = true; break;
        case SDL_MOUSEMOTION: latch_.SetMouse(event.motion.x, event.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            latch_.SetMouse(event.button.x, event.button.y);
            if (event.button.button == SDL_BUTTON_LEFT || event.button.button == SDL_BUTTON_RIGHT)
                latch_.SetButton(event.button.button == SDL_BUTTON_RIGHT, event.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (!event.key.repeat) latch_.SetKey(KeyCodeOf(event.key.keysym.scancode), event.type == SDL_KEYDOWN);
            break;
        default: break;
        }
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    CInputLatch latch_;
    CSystemClock clock_;
    bool fullScreen_ = false;
    bool closeRequested_ = false;
};

} // namespace

std::unique_ptr<IPlatform> CreateSdlPlatform()
{
    if (!StartDisplay()) return nullptr;
    return std::make_unique<CSdlPlatform>();
}

} // namespace QLN
