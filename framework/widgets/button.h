// Buttons: a node that shows one of three sprites by its state and runs a
// small per-frame mouse machine (enter, press, click, leave) over the input
// node. The derived buttons decide what a click means to their window.
#pragma once

#include <array>
#include <span>

#include "framework/draw/sprite_set.h"
#include "framework/node.h"
#include "platform/draw_types.h"

namespace QLN {

class CButton : public CNode {
public:
    enum State { StateNormal = 0, StateHover = 1, StatePressed = 2 };
    static constexpr int SpriteCount = 3;

    // The normal, hover and pressed sprites, in that order.
    std::span<Draw::CSprite, SpriteCount> GetSprites() { return sprites_; }

    // Relative to the composed position. The default (0, 0, 0, 0) never hits:
    // every owner sets its own.
    const RECT& GetHitRect() const { return hitRect_; }
    void SetHitRect(const RECT& rect) { hitRect_ = rect; }
    // Scale and angle do not apply; a negative coordinate never hits.
    bool HitTest(int x, int y) const;

    // One transition per frame, except that a press in the frame the
    // pointer arrives enters and presses at once.
    void Update(CSceneContext& context) override;
    // The current state's sprite, as a sprite element draws it.
    void Draw(CSceneContext& context) override;
    // The current state's sprite rectangle.
    void GetSize(int& width, int& height) override;
    void GetExtent(int& width, int& height) override { GetSize(width, height); }

    virtual void OnEnter(CSceneContext& context) { SetState(StateHover); }
    virtual void OnLeave(CSceneContext& context) { SetState(StateNormal); }
    virtual void OnPress(CSceneContext& context) { SetState(StatePressed); }
    // Back to hover, and the confirmation sound unless it is playing already.
    virtual void OnClick(CSceneContext& context);

protected:
    // The sprite the current state shows.
    virtual const Draw::CSprite& GetCurrentSprite() const;
    const Draw::CSprite& GetSprite(State state) const { return sprites_[state]; }

    // What the machine reads each frame: is the pointer over the button,
    // and the left button's code (CInputNode::ButtonAnswer).
    struct PointerReading {
        bool inside = false;
        int leftButton = 0;
    };
    PointerReading ReadPointer(CSceneContext& context) const;
    // The "OK" sound through the game's sound-effect list, unless it plays.
    static void PlayClickSound(CSceneContext& context);

private:
    RECT hitRect_;
    std::array<Draw::CSprite, SpriteCount> sprites_;
};

// Reports its events to its parent window: each code of 0 or more is written
// into the parent's state after the button's own change of state.
class CResultButton : public CButton {
public:
    static constexpr int NoCode = -1;

    int GetLeaveCode() const { return leaveCode_; }
    int GetEnterCode() const { return enterCode_; }
    int GetPressCode() const { return pressCode_; }
    int GetClickCode() const { return clickCode_; }
    void SetLeaveCode(int code) { leaveCode_ = code; }
    void SetEnterCode(int code) { enterCode_ = code; }
    void SetPressCode(int code) { pressCode_ = code; }
    void SetClickCode(int code) { clickCode_ = code; }

    void OnEnter(CSceneContext& context) override;
    void OnLeave(CSceneContext& context) override;
    void OnPress(CSceneContext& context) override;
    void OnClick(CSceneContext& context) override;

private:
    void Report(int code);

    int leaveCode_ = NoCode;
    int enterCode_ = NoCode;
    int pressCode_ = NoCode;
    int clickCode_ = NoCode;
};

// Stays selected (StateSelected, drawn pressed) after a click until clicked
// again.
class CToggleButton : public CButton {
public:
    static constexpr int StateSelected = 3;

    void Update(CSceneContext& context) override;
    void OnClick(CSceneContext& context) override;
    // A click while selected.
    virtual void OnClickSelected(CSceneContext& context);

protected:
    // Selected shows the pressed sprite.
    const Draw::CSprite& GetCurrentSprite() const override;
};

// The tab of a page: a result button drawn pressed while its page is shown,
// so the player sees which page stands open. It still answers: a click on
// the shown tab opens its page afresh, which drops what a training page had
// prepared.
class CTabButton : public CResultButton {
public:
    bool IsShown() const { return shown_; }
    void SetShown(bool shown) { shown_ = shown; }

protected:
    const Draw::CSprite& GetCurrentSprite() const override;

private:
    bool shown_ = false;
};

// The button of a menu entry: a click marks the entry (its parent) chosen.
class CChoiceButton : public CButton {
public:
    // The parent's state once the button has been clicked.
    static constexpr int ParentChosen = 1;

    void OnClick(CSceneContext& context) override;
};

} // namespace QLN
