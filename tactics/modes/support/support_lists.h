// The spirit-command list (mode 22) and the item list (mode 26): windows of
// rows, one per spirit slot or usable item, that leave the chosen slot in
// VarListSlot and 0, or -1 when cancelled.
#pragma once

#include <array>

#include "framework/draw/text_label.h"
#include "framework/widgets/button.h"
#include "framework/widgets/state_switch.h"
#include "framework/widgets/value_max_panel.h"
#include "tactics/modes/window_mode.h"

namespace QLN::SLG {

class CWorld;

// What both lists share: their states and the update that closes them.
class CSupportListMode : public CWindowMode {
public:
    enum State { StateChoosing = 0, StateCancelled = 1, StateChosen = 2, StateHovered = 3 };
    static constexpr int X = 180;
    static constexpr int Y = 140;
    static constexpr int FirstRowKey = 3;

    void Update(CSceneContext& context) override;

protected:
    // The frame, the title and the right click.
    void BuildFrame(CSceneContext& context, int titleGraphic);
};

// A row that stands for a slot: hovering or clicking it hands the slot to
// the list.
class CSlotRow : public CButton {
public:
    CSlotRow();

    int GetSlot() const { return slot_; }
    void SetSlot(int slot) { slot_ = slot; }
    CTextLabel& GetLabel() { return label_; }

    void OnEnter(CSceneContext& context) override;
    void OnClick(CSceneContext& context) override;
    // The button, then its label.
    void Draw(CSceneContext& context) override;

protected:
    void ReportSlot(CSceneContext& context, int listState);

private:
    int slot_ = -1;
    CTextLabel label_;
};

class CSpiritButton : public CSlotRow {
public:
    enum CostFace { CostNormal = 0, CostWarning = 1 };

    CSpiritButton();

    // Name, position of the name, shown cost and its face from the acting
    // unit's slot.
    void Reset(CSceneContext& context) override;
    // A command the unit cannot pay for only sounds.
    void OnClick(CSceneContext& context) override;
    void Draw(CSceneContext& context) override;

    CNumberSwitch& GetCost() { return cost_; }

private:
    CNumberSwitch cost_;
};

class CItemButton : public CSlotRow {
public:
    // The name of the acting unit's item in the row's slot.
    void Reset(CSceneContext& context) override;
};

class CSpiritListMode : public CSupportListMode {
public:
    static constexpr int RowCount = 6;
    static constexpr int SpKey = 9;
    // The SP icon that names the panel's numbers.
    static constexpr int SpLabelKey = 10;

    void Reset(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;

    CSpiritButton& GetRow(int slot) { return *rows_[static_cast<std::size_t>(slot)]; }
    CValueMaxPanel& GetSpPanel() { return *sp_; }

private:
    std::array<CSpiritButton*, RowCount> rows_{};
    CValueMaxPanel* sp_ = nullptr;
};

class CItemListMode : public CSupportListMode {
public:
    static constexpr int RowCount = 4;

    void Reset(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;

    CItemButton& GetRow(int row) { return *rows_[static_cast<std::size_t>(row)]; }

private:
    // The usable held items in slot order, as far as the rows go.
    void FillRows(CWorld& world);

    std::array<CItemButton*, RowCount> rows_{};
};

} // namespace QLN::SLG
