// The one object through which the game reads the mouse and the keyboard:
// polled once per frame, it answers the scenes' questions about the three
// game buttons, handles the program-wide keys and draws the game's cursor.
#pragma once

#include <memory>

#include "framework/node.h"
#include "platform/key_input.h"
#include "platform/mouse_input.h"
#include "platform/platform.h"

namespace QLN {

// The program-wide actions behind Esc, F4, F3 and F6; the game object
// provides them.
class ISystemKeys {
public:
    virtual ~ISystemKeys() = default;
    // Asks the quit question at once.
    virtual void Quit() = 0;
    virtual void ToggleFullScreen() = 0;
    virtual void SetFrameRate(int framesPerSecond) = 0;
};

class CInputNode : public CNode {
public:
    // The game buttons GetButton answers for.
    enum ButtonKind { ButtonLeft = 0, ButtonRight = 1, ButtonCtrl = 2 };
    // GetButton's answers, the highest that applies.
    enum ButtonAnswer { ButtonUp = 0, ButtonHeld = 1, ButtonPushed = 2, ButtonReleased = 3 };

    // `cursorSprite` is drawn at the mouse position plus the cursor offset.
    CInputNode(IPlatform& platform, ISystemKeys& systemKeys,
        std::unique_ptr<CNode> cursorSprite = std::make_unique<CNode>());

    // Polls the devices and handles the program-wide keys, locked or not.
    // Runs first of all updates in a frame.
    void Update(CSceneContext& context) override;
    // Draws the cursor sprite where the mouse is; only while visible.
    void Draw(CSceneContext& context) override;

    // 0 whenever locked, and for an unknown kind.
    int GetButton(int kind) const;
    bool IsLocked() const { return locked_; }
    // Either way the mouse buttons are forgotten, so a click made before
    // the change is not seen afterwards.
    void SetLocked(bool locked);
    void GetMousePos(int& x, int& y) const { mouse_.GetPos(x, y); }
    void SetMousePos(int x, int y);
    void GetCursorOffset(int& x, int& y) const
    {
        x = cursorOffsetX_;
        y = cursorOffsetY_;
    }
    void SetCursorOffset(int x, int y);
    // While held, the mouse is not polled and its state stays as it was.
    bool IsMouseHeld() const { return mouseHeld_; }
    void SetMouseHeld(bool held) { mouseHeld_ = held; }
    bool IsCursorVisible() const { return IsVisible(); }
    void SetCursorVisible(bool visible) { SetVisible(visible); }

private:
    int GetMouseButton(MouseButton button) const;
    int GetCtrl() const;
    void HandleSystemKeys();

    IPlatform& platform_;
    ISystemKeys& systemKeys_;
    CMouseInput mouse_;
    CKeyInput keyboard_;
    bool locked_ = false;
    bool mouseHeld_ = false;
    std::unique_ptr<CNode> cursorSprite_;
    int cursorOffsetX_ = 0;
    int cursorOffsetY_ = 0;
};

} // namespace QLN
