// The summary that follows the unit under the pointer in the player phase:
// CUnitHoverPanel chooses one of two CHoverSummaryPanels, the right-hand one
// for player units and the left-hand one for the others, and refreshes it
// when the pointed unit changes.
#pragma once

#include <memory>

#include "tactics/panels/unit_panel.h"

namespace QLN::SLG {

// A unit panel with the morale number; its numbers show only for a
// revealed unit, its pips only for one that is not.
class CHoverSummaryPanel : public CUnitPanel {
public:
    static constexpr int MoraleKey = 4;

    using CUnitPanel::CUnitPanel;

    void OnInit(CSceneContext& context) override;
    // Fills the panel for the world's target unit; without one it hides.
    void Reset(CSceneContext& context) override;
};

class CUnitHoverPanel : public CNode {
public:
    CUnitHoverPanel() { SetVisible(false); }

    // The update pass updates the hover panel; the draw pass draws the
    // current summary panel.
    void Dispatch(CSceneContext& context) override;
    // Works only while the player phase points at the map (its StatePointing).
    void Update(CSceneContext& context) override;
    // Builds both summary panels afresh; nothing shown.
    void Reset(CSceneContext& context) override;

    int GetLastUnitId() const { return lastUnitId_; }
    // Null until a unit was shown.
    CHoverSummaryPanel* GetCurrentPanel() const { return currentPanel_; }

private:
    bool IsPlayerPhasePointing(CSceneContext& context) const;
    void ShowUnit(int unitId, CSceneContext& context);

    int lastUnitId_ = -1;
    CHoverSummaryPanel* currentPanel_ = nullptr;
    std::unique_ptr<CHoverSummaryPanel> otherSidesPanel_;
    std::unique_ptr<CHoverSummaryPanel> playerPanel_;
};

} // namespace QLN::SLG
