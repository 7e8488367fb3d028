// The backend for play: an SDL2 window that shows the 640x480 frame through
// one streaming texture, letterboxed in desktop full screen. Its message
// boxes are drawn by the game over the last frame.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/application.h"
#include "platform/dialog_box.h"
#include "platform/platform.h"
#include "platform/text_codec.h"

namespace QLN {
namespace {

constexpr int FrameWidth = 640;
constexpr int FrameHeight = 480;
// How often a message box's wait looks for a quit signal.
constexpr int SignalPollMilliseconds = 50;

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

std::optional<DialogKey> DialogKeyOf(const SDL_Keysym& key)
{
    switch (key.sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_SPACE: return DialogKey::Accept;
    case SDLK_ESCAPE: return DialogKey::Escape;
    case SDLK_TAB: return (key.mod & KMOD_SHIFT) ? DialogKey::Previous : DialogKey::Next;
    case SDLK_RIGHT: return DialogKey::Next;
    case SDLK_LEFT: return DialogKey::Previous;
    default: return std::nullopt;
    }
}

// Starts SDL's video; false, with a line for the player, when it has no
// display to offer: its offscreen and dummy drivers would run the game
// invisibly. SDL's X11 video takes the window class when it starts, and a
// restart to change it at the window can come back without X, so the class
// is set here, once.
bool StartDisplay(const std::string& windowClass)
{
    if (!windowClass.empty()) setenv("SDL_VIDEO_X11_WMCLASS", windowClass.c_str(), 1);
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
        if (!window_ || SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return;
        fullScreen_ = fullScreen;
        // Without a window manager (a bare X server such as Xvfb) the window
        // never grows, yet SDL takes it for desktop-sized and keeps that size
        // on the way back; setting the size again restores the 640x480 view.
        if (!fullScreen) {
            SDL_SetWindowSize(window_, FrameWidth, FrameHeight);
            SDL_RenderSetLogicalSize(renderer_, FrameWidth, FrameHeight);
        }
    }
    bool IsFullScreen() const override { return fullScreen_; }
    void ShowCursor(bool visible) override { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }
    void RaiseWindow() override
    {
        if (window_) SDL_RaiseWindow(window_);
    }

    void Present(const CFastPlane& frame) override
    {
        if (!texture_ || frame.GetWidth() != FrameWidth || frame.GetHeight() != FrameHeight) return;
        SDL_UpdateTexture(texture_, nullptr, frame.GetPixels(), FrameWidth * 4);
        framePresented_ = true;
        Show();
    }

    void PumpEvents() override
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) Handle(event);
    }
    InputState LatchInput() override { return latch_.Latch(); }
    bool TakeCloseRequest() override { return std::exchange(closeRequested_, false); }

    // A quit signal during the question, or no window to ask in, quits.
    bool AskOkCancel(std::string_view titleCp932, std::string_view textCp932) override
    {
        CDialogBox box = CDialogBox::OkCancel(std::string(titleCp932), std::string(textCp932));
        return RunDialog(box).value_or(CDialogBox::OkAnswer) == CDialogBox::OkAnswer;
    }

    // Before the game's window is open the message opens one of its own.
    // Letters without a CP932 form show as '?'; standard error has them all.
    void ShowErrorMessage(std::string_view textUtf8) override
    {
        const bool ownWindow = !window_;
        if (ownWindow) {
            WindowOptions options;
            options.caption = "Quelmarin";
            OpenWindow(options);
        }
        CDialogBox box = CDialogBox::Message("Quelmarin", ToCp932(textUtf8));
        RunDialog(box);
        if (ownWindow) CloseWindow();
    }

    IClock& GetClock() override { return clock_; }

private:
    // The last frame, and over it `overlay` at `place` when given.
    void Show(SDL_Texture* overlay = nullptr, const SDL_Rect* place = nullptr)
    {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        if (framePresented_) SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        if (overlay) SDL_RenderCopy(renderer_, overlay, nullptr, place);
        SDL_RenderPresent(renderer_);
    }

    // Shows the box over the last frame and waits for its answer; nothing
    // when there is no window to show it in or a quit signal comes first.
    std::optional<int> RunDialog(CDialogBox& box)
    {
        const RECT& rect = box.GetRect();
        const SDL_Rect place{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
        SDL_Texture* picture = texture_ ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                            SDL_TEXTUREACCESS_STREAMING, place.w, place.h)
                                        : nullptr;
        if (!picture) return std::nullopt;
        std::optional<int> answer;
        while (!answer && !QuitSignalled()) {
            const CFastPlane& boxPicture = box.GetPicture();
            SDL_UpdateTexture(picture, nullptr, boxPicture.GetPixels(), boxPicture.GetWidth() * 4);
            Show(picture, &place);
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, SignalPollMilliseconds)) answer = AnswerDialogEvent(box, event);
        }
        SDL_DestroyTexture(picture);
        return answer;
    }

    std::optional<int> AnswerDialogEvent(CDialogBox& box, const SDL_Event& event)
    {
        // The pointer and every release still reach the game's input, so no
        // key or button stays held in its eyes once the box is gone.
        if (event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONUP || event.type == SDL_KEYUP) Handle(event);
        switch (event.type) {
        case SDL_QUIT: return box.GetEscapeAnswer();
        case SDL_KEYDOWN:
            if (auto key = DialogKeyOf(event.key.keysym); key && !event.key.repeat) return box.PressKey(*key);
            return std::nullopt;
        case SDL_MOUSEMOTION: box.MovePointer(event.motion.x, event.motion.y); return std::nullopt;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) box.PressPointer(event.button.x, event.button.y);
            return std::nullopt;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return box.ReleasePointer(event.button.x, event.button.y);
        default: return std::nullopt;
        }
    }

    void Handle(const SDL_Event& event)
    {
        switch (event.type) {
        case SDL_QUIT: closeRequested_ = true; break;
        case SDL_MOUSEMOTION: latch_.SetMouse(event.motion.x, event.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            latch_.SetMouseAtButton(event.button.x, event.button.y);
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
    bool framePresented_ = false;   // the streaming texture holds a frame
    bool fullScreen_ = false;
    bool closeRequested_ = false;
};

} // namespace

std::unique_ptr<IPlatform> CreateSdlPlatform(const std::string& windowClass)
{
    if (!StartDisplay(windowClass)) return nullptr;
    return std::make_unique<CSdlPlatform>();
}

} // namespace QLN
