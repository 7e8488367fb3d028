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
    // The loop condition: pumps events, handles the close button, quit
    // signals and a second copy's request to come to the front. Once a
    // confirmed close has taken the window it answers false when the main
    // thread asked for that (SetQuitOnDestroy); otherwise it goes on
    // answering true, and the main thread must end its loop some other way.
    bool IsRunning();

    // Whether the window's going ends the loop; off until the main thread
    // turns it on.
    bool GetQuitOnDestroy() const { return quitOnDestroy_; }
    void SetQuitOnDestroy(bool quit) { quitOnDestroy_ = quit; }

    IPlatform& GetPlatform() { return platform_; }

private:
    IPlatform& platform_;
    bool closeConfirmed_ = false;
    bool closed_ = false;
    bool quitOnDestroy_ = false;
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

    // Forwarders to the application that runs this main thread.
    CApplicationBase* GetApplication() { return application_; }
    bool IsRunning() { return application_->IsRunning(); }
    void CloseApp() { application_->Close(); }
    bool GetQuitOnDestroy() const { return application_->GetQuitOnDestroy(); }
    void SetQuitOnDestroy(bool quit) { application_->SetQuitOnDestroy(quit); }

private:
    CApplicationBase* application_ = nullptr;
};

} // namespace QLN
