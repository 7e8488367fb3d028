// Mode 60: after a won battle in which player units fell, the list of the
// fallen with their penalties and the total, which a click takes off the
// battle's money.
#pragma once

#include <array>

#include "framework/draw/number_node.h"
#include "framework/draw/text_label.h"
#include "tactics/modes/window_mode.h"

namespace QLN::SLG {

class CWorld;

// Rows of a name and a number, filled from the top.
class CPenaltyList : public CNodeList {
public:
    static constexpr int RowCount = 12;

    void Build(CSceneContext& context);
    void Clear();
    // False once every row is taken.
    bool AddRow(const std::string& name, int value);

    CTextLabel& GetName(int row) { return *names_[static_cast<std::size_t>(row)]; }
    CNumberNode& GetValue(int row) { return *values_[static_cast<std::size_t>(row)]; }
    int CountRows() const { return filled_; }

private:
    std::array<CNode*, RowCount> rows_{};
    std::array<CTextLabel*, RowCount> names_{};
    std::array<CNumberNode*, RowCount> values_{};
    int filled_ = 0;
};

class CPenaltyMode : public CWindowMode {
public:
    enum State { StateShown = 0, StateClicked = 1, StateNothingToShow = 2 };
    // The verdict that shows no penalty.
    static constexpr int VerdictDefeat = 1;

    void Reset(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

    CPenaltyList& GetList() { return *list_; }
    int GetTotal() const { return total_->GetValue(); }

private:
    // Every fallen unit that still exists in ascending id order; the sum of
    // all their penalties.
    int FillList(CWorld& world);

    CPenaltyList* list_ = nullptr;
    CNumberNode* total_ = nullptr;
};

} // namespace QLN::SLG
