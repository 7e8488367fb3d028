// The application's loop condition: a confirmed close ends the loop only once
// the main thread has asked for that, and a second copy's request brings
// the window to the front from inside the loop condition.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/application.h"
#include "platform/input_source.h"
#include "platform/single_instance.h"
#include "tests/support/test_folder.h"

namespace QLN {
namespace {

// The headless backend, counting pumps and raises.
class CCountingPlatform : public IPlatform {
public:
    void OpenWindow(const WindowOptions& options) override { inner_->OpenWindow(options); }
    void CloseWindow() override { inner_->CloseWindow(); }
    void SetFullScreen(bool fullScreen) override { inner_->SetFullScreen(fullScreen); }
    bool IsFullScreen() const override { return inner_->IsFullScreen(); }
    void ShowCursor(bool visible) override { inner_->ShowCursor(visible); }
    // Only counted and never passed to the inner backend, so raises can be counted with no real
    // window.
    void RaiseWindow() override { ++raises; }
    void Present(const CFastPlane& frame) override { inner_->Present(frame); }
    void PumpEvents() override
    {
        ++pumps;
        inner_->PumpEvents();
    }
    InputState LatchInput() override { return inner_->LatchInput(); }
    bool TakeCloseRequest() override { return inner_->TakeCloseRequest(); }
    bool AskOkCancel(std::string_view title, std::string_view text) override { return inner_->AskOkCancel(title, text); }
    void ShowErrorMessage(std::string_view text) override { inner_->ShowErrorMessage(text); }
    IClock& GetClock() override { return inner_->GetClock(); }

    int pumps = 0;
    int raises = 0;

private:
    // Each counting platform owns its own headless backend, made with a null argument and
    // destroyed with it.
    std::unique_ptr<IPlatform> inner_ = CreateHeadlessPlatform(nullptr);
};

// The main thread does nothing and the window options stay as given, so only the base class's loop
// condition is exercised.
class CIdleApplication : public CApplicationBase {
public:
    using CApplicationBase::CApplicationBase;
    void MainThread() override {}
    void GetWindowOptions(WindowOptions&) override {}
};

// Runs the same steps with quit-on-destroy on and then off. IsRunning is asked twice after Close
// to show the answer holds, and across the three IsRunning calls and the Close, events must be
// pumped exactly once.
TEST(Application, AConfirmedCloseEndsTheLoopOnlyWithQuitOnDestroy)
{
    for (bool quitOnDestroy : {true, false}) {
        SCOPED_TRACE(quitOnDestroy ? "quit on destroy" : "no quit on destroy");
        CCountingPlatform platform;
        CIdleApplication application(platform);
        EXPECT_FALSE(application.GetQuitOnDestroy()) << "off until the main thread turns it on";
        application.SetQuitOnDestroy(quitOnDestroy);
        EXPECT_EQ(application.GetQuitOnDestroy(), quitOnDestroy);
        ASSERT_TRUE(application.IsRunning());
        // With quit-on-destroy on, the loop ends after Close; with it off, the loop keeps running.
        application.Close();
        EXPECT_EQ(application.IsRunning(), !quitOnDestroy);
        EXPECT_EQ(application.IsRunning(), !quitOnDestroy);
        EXPECT_EQ(platform.pumps, 1) << "the events of a window that is gone were pumped";
    }
}

// Points the runtime folder at a fresh test folder, so the single-instance channel belongs to this
// test alone.
TEST(Application, ASecondCopysRequestRaisesTheWindowOnce)
{
    const Testing::CTestFolder folder;
    setenv("XDG_RUNTIME_DIR", folder.Path().c_str(), 1);
    // This process must become the first copy before the application exists, so the application
    // can listen for requests.
    ASSERT_TRUE(CheckSingleInstance());
    CCountingPlatform platform;
    CIdleApplication application(platform);
    ASSERT_TRUE(application.IsRunning());
    EXPECT_EQ(platform.raises, 0);

    // Both requests arrive before the next IsRunning. That one call raises the window once, and a
    // later call raises it no more because no request is left.
    ASSERT_TRUE(AskRunningCopyToComeForward()) << "the running copy does not listen";
    ASSERT_TRUE(AskRunningCopyToComeForward());
    ASSERT_TRUE(application.IsRunning());
    EXPECT_EQ(platform.raises, 1) << "two requests in one frame raise the window once";
    ASSERT_TRUE(application.IsRunning());
    EXPECT_EQ(platform.raises, 1);
    // Unset so that later tests in the process do not inherit this test's folder.
    unsetenv("XDG_RUNTIME_DIR");
}

} // namespace
} // namespace QLN
