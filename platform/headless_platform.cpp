// The backend for tests and scripted runs: no window, a clock that never
// sleeps, and input and dialog answers taken from a script.
#include <utility>

#include "platform/input_script.h"
#include "platform/platform.h"

namespace QLN {
namespace {

class CHeadlessPlatform : public IPlatform {
public:
    explicit CHeadlessPlatform(std::unique_ptr<CInputScript> script) : script_(std::move(script)) {}

    void OpenWindow(const WindowOptions&) override {}
    void CloseWindow() override {}
    void SetFullScreen(bool fullScreen) override { fullScreen_ = fullScreen; }
    bool IsFullScreen() const override { return fullScreen_; }
    void ShowCursor(bool) override {}
    void Present(const CFastPlane&) override {}

    void PumpEvents() override
    {
        ++frame_;
        if (script_ && script_->Apply(frame_, latch_)) closeRequested_ = true;
    }
    InputState LatchInput() override { return latch_.Latch(); }
    bool TakeCloseRequest() override { return std::exchange(closeRequested_, false); }

    bool AskOkCancel(std::string_view, std::string_view) override { return script_ ? script_->TakeAnswer() : true; }
    void ShowErrorMessage(std::string_view) override {}

    IClock& GetClock() override { return clock_; }

private:
    std::unique_ptr<CInputScript> script_;
    CInputLatch latch_;
    CFakeClock clock_;
    int frame_ = 0;
    bool fullScreen_ = false;
    bool closeRequested_ = false;
};

} // namespace

std::unique_ptr<IPlatform> CreateHeadlessPlatform(std::unique_ptr<CInputScript> script)
{
    return std::make_unique<CHeadlessPlatform>(std::move(script));
}

} // namespace QLN
