// The backend for tests and scripted runs: no window, a clock that never
// sleeps, and input and dialog answers taken from an input source.
#include <utility>

#include "platform/input_source.h"
#include "platform/platform.h"

namespace QLN {
namespace {

// Counts pumped frames and hands each count to the input source, which writes into the latch that
// LatchInput reads; the source's close signal is held until taken.
class CHeadlessPlatform : public IPlatform {
public:
    explicit CHeadlessPlatform(std::unique_ptr<IInputSource> source) : source_(std::move(source)) {}

    void OpenWindow(const WindowOptions&) override {}
    void CloseWindow() override {}
    // Only remembered, so IsFullScreen answers what was last set.
    void SetFullScreen(bool fullScreen) override { fullScreen_ = fullScreen; }
    bool IsFullScreen() const override { return fullScreen_; }
    void ShowCursor(bool) override {}
    void RaiseWindow() override {}
    void Present(const CFastPlane&) override {}

    void PumpEvents() override
    {
        // Counted before Apply, so the first pump passes frame 1.
        ++frame_;
        if (source_ && source_->Apply(frame_, latch_)) closeRequested_ = true;
    }
    InputState LatchInput() override { return latch_.Latch(); }
    // Answers the pending request and clears it, so each close is reported once.
    bool TakeCloseRequest() override { return std::exchange(closeRequested_, false); }

    // Without a source, every question is answered OK.
    bool AskOkCancel(std::string_view, std::string_view) override { return source_ ? source_->TakeAnswer() : true; }
    void ShowErrorMessage(std::string_view) override {}

    IClock& GetClock() override { return clock_; }

private:
    std::unique_ptr<IInputSource> source_;
    CInputLatch latch_;
    CFakeClock clock_;
    int frame_ = 0;
    bool fullScreen_ = false;
    bool closeRequested_ = false;
};

} // namespace

std::unique_ptr<IPlatform> CreateHeadlessPlatform(std::unique_ptr<IInputSource> source)
{
    return std::make_unique<CHeadlessPlatform>(std::move(source));
}

} // namespace QLN
