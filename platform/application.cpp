/*
 * Drives the window's life for the main thread. SendClose asks OnClose unless a close was already
 * confirmed. IsRunning pumps platform events and turns quit signals, close buttons and
 * come-forward requests into those calls. RunApplication places MainThread between opening and
 * closing the window.
 */
#include "platform/application.h"

#include <atomic>
#include <csignal>

#include "platform/single_instance.h"

namespace QLN {
namespace {

std::atomic<bool> quitSignalled{false};

// The handler only stores to the atomic flag; the next IsRunning turns it into a confirmed Close.
extern "C" void OnQuitSignal(int) { quitSignalled = true; }

} // namespace

void CApplicationBase::SendClose()
{
    if (closeConfirmed_ || OnClose() == 0) closed_ = true;
}

void CApplicationBase::Close()
{
    closeConfirmed_ = true;
    SendClose();
}

bool CApplicationBase::IsRunning()
{
    if (!closed_) {
        platform_.PumpEvents();
        if (quitSignalled) Close();
        if (!closed_ && platform_.TakeCloseRequest()) SendClose();
        if (TakeComeForwardRequest()) platform_.RaiseWindow();
    }
    return !(closed_ && quitOnDestroy_);
}

void RunApplication(CApplicationBase& application)
{
    WindowOptions options;
    application.GetWindowOptions(options);
    application.GetPlatform().OpenWindow(options);
    application.MainThread();
    application.GetPlatform().CloseWindow();
}

bool QuitSignalled() { return quitSignalled; }

void InstallQuitSignalHandlers()
{
    std::signal(SIGINT, OnQuitSignal);
    std::signal(SIGTERM, OnQuitSignal);
}

} // namespace QLN
