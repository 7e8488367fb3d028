// The application object and its main-thread body, as the game sees the
// platform: a window made from options, a close hook that may refuse, and the
// loop condition that pumps the window's events. Everything runs on the
// process's main thread.
#pragma once

#include "platform/platform.h"

namespace QLN {

class CApplicationBase {
public:
    explicit CApplicationBase(IPlatform& platform) : platform_(platform) {}
    virtual ~CApplicationBase() = default;

    virtual void MainThread() = 0;
    virtual void GetWindowOptions(WindowOptions& options) = 0;
    // Asked on every close request; non-zero keeps the window open.
    virtual int OnClose() { return 0; }

    // A close request, answered at once (the window's close message).
    void SendClose();
    // A confirmed close: the window goes without asking again.
    void Close();
    // The loop condition: pumps events, handles the close button and quit
    // signals, and answers false once the window is gone.
    bool IsRunning();

    IPlatform& GetPlatform() { return platform_; }

private:
    IPlatform& platform_;
    bool closeConfirmed_ = false;
    bool closed_ = false;
};

// Opens the window, runs the application's MainThread and closes the window.
void RunApplication(CApplicationBase& application);

// SIGINT and SIGTERM end the game as a confirmed quit.
void InstallQuitSignalHandlers();
// True once either has come; a modal wait checks it to end at once.
bool QuitSignalled();

class CMainThreadBase {
public:
    virtual ~CMainThreadBase() = default;
    void Run(CApplicationBase& application)
    {
        application_ = &application;
        Main();
    }
    virtual void Main() = 0;

    CApplicationBase* GetApplication() { return application_; }
    bool IsRunning() { return application_->IsRunning(); }
    void CloseApp() { application_->Close(); }
    void SetQuitOnDestroy(bool quit) { quitOnDestroy_ = quit; }

private:
    CApplicationBase* application_ = nullptr;
    bool quitOnDestroy_ = false;
};

} // namespace QLN
