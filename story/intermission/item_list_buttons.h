// The item screen's buttons: a slot of the member's, a row of the stock with
// its free and total copies, and the six-row stock list that hosts the rows.
#pragma once

#include <array>
#include <memory>

#include "framework/draw/text_label.h"
#include "framework/widgets/button.h"
#include "framework/widgets/value_max_panel.h"

namespace QLN {
namespace GUI {
class CGuiLibrary;
}

// A list's button shown (active and visible) or hidden, in its normal state.
void ShowListButton(CNode& button, bool shown);

// A toggle button with a label drawn over it, that reports its clicks.
class CLabelledToggleButton : public CToggleButton {
public:
    void Draw(CSceneContext& context) override;
    // The label hangs from the button at the point.
    void PlaceLabel(int x, int y);

    CTextLabel& GetLabel() { return label_; }

protected:
    // The context variable remembers the click (the button's key, -1 when
    // released) and the parent gets the state.
    void Report(CSceneContext& context, int variable, int selected, int parentState);

    CTextLabel label_;
};

// A button naming an item (-1 none), with one more int for its owner.
class CItemListButton : public CLabelledToggleButton {
public:
    // The item's name; empty for an id without one.
    void ShowItem(int id);

    int itemId = -1;
    int argument = 0;
};

// A member's slot: `argument` is the slot index.
class CItemSlotButton : public CItemListButton {
public:
    void OnClick(CSceneContext& context) override;
    void OnClickSelected(CSceneContext& context) override;
};

// A stock row: the item and its free copies over the total.
class CItemStockEntry : public CItemListButton {
public:
    void Draw(CSceneContext& context) override;
    void OnClick(CSceneContext& context) override;
    void OnClickSelected(CSceneContext& context) override;
    // The row's sprites at (0, y) of the list, its label and its copies.
    void Build(GUI::CGuiLibrary& layout, int y);
    void ShowCopies(int free, int total);

    CValueMaxPanel& GetCopies() { return copies_; }

private:
    CValueMaxPanel copies_;
};

class CItemStockList : public CNode {
public:
    static constexpr int RowCount = 6;
    enum State { StateIdle = 0, StateRowChosen = 1, StateRowReleased = 2 };

    // Makes the six rows; the list needs its parent first.
    void OnInit(CSceneContext& context);
    // Rows first, then the list's own update, while active.
    void Dispatch(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    // Nothing chosen; every row hidden.
    void Reset(CSceneContext& context) override;

    CItemStockEntry& GetRow(int row) { return *rows_[row]; }

private:
    std::array<std::unique_ptr<CItemStockEntry>, RowCount> rows_;
    int selectedRow_ = -1;
};

} // namespace QLN
