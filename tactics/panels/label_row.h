// Rows of fixed one-word labels drawn as one node: the spirit-effect icon bar
// and the timed-state words of the unit support window. Each label is
// rendered once, in the label's default font, when the row is made.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "database/chara_status.h"
#include "framework/draw/text_label.h"

namespace QLN::SLG {

class CLabelRow : public CNode {
public:
    // The labels' texts in order, UTF-8.
    explicit CLabelRow(std::span<const char* const> texts);

    // Every label in order.
    void Draw(CSceneContext& context) override;

    int CountLabels() const { return static_cast<int>(labels_.size()); }
    CTextLabel& GetLabel(int index) { return *labels_[index]; }

private:
    std::vector<std::unique_ptr<CTextLabel>> labels_;
};

// One icon per spirit-command effect, shown for the set flags only, in flag
// order and 15 pixels apart. The state is the layout.
class CEffectIconBar : public CLabelRow {
public:
    enum Layout { LayoutTwoLines = 0, LayoutRight = 1, LayoutLeft = 2 };

    explicit CEffectIconBar(int layout);

    void ShowFlags(const CSpiritFlags& flags);
};

// One word per timed-state counter, word i at x = 35i.
class CStatusWordRow : public CLabelRow {
public:
    CStatusWordRow();

    // Word i shows while counter i is above 0.
    void ShowCounters(const CStatusCounters& counters);
};

} // namespace QLN::SLG
