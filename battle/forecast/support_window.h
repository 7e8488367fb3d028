// The support windows of the battle forecast: CSupportWindow, their base,
// holds up to four candidate supporters (CSupportCandidateButton) from the
// neighbours of the attacker or the defender; the side in turn plays its own
// window (the active one), the other side's window only shows its pick.
#pragma once

#include <array>
#include <string>

#include "battle/forecast/battle_forecast_mode.h"
#include "framework/widgets/button.h"
#include "framework/widgets/value_max_panel.h"

namespace QLN::SLG {
class CWorld;
}

namespace QLN::Battle {

class CSupportCandidateButton : public CToggleButton {
public:
    static constexpr int NoUnit = -1;

    // The remaining-supports panel hangs from the button.
    void Build(CSceneContext& context);

    int GetUnitId() const { return unitId_; }
    void SetUnitId(int unitId) { unitId_ = unitId; }
    bool IsActiveSide() const { return activeSide_; }
    void SetActiveSide(bool active) { activeSide_ = active; }
    CValueMaxPanel& GetCountPanel() { return counts_; }

    // The candidate's figure sprites and its remaining supports.
    void Refresh(SLG::CWorld& world);

    void Draw(CSceneContext& context) override;
    // Unselected: the unit becomes the window's pick (PickUnit); selected:
    // the pick is dropped (DropPick).
    void OnClick(CSceneContext& context) override;
    void OnClickSelected(CSceneContext& context) override;

private:
    void Report(CSceneContext& context, int pickedUnit, int windowState);

    int unitId_ = NoUnit;
    bool activeSide_ = false;
    CValueMaxPanel counts_;
};

class CSupportWindow : public CNodeList {
public:
    static constexpr int SlotCount = 4;
    static constexpr int TitleKey = 0;
    static constexpr int FirstButtonKey = 10;
    // The support windows stand on a dark frame: their texts are light.
    static constexpr COLORREF TextColour = 0xFFFFFF;
    // What a candidate's click writes into the window's state.
    enum Pick { NoPick = 0, PickUnit = 1, DropPick = 2 };

    void OnInit(CSceneContext& context) override;
    // Places the window and its buttons for the side that plays it.
    void Reset(CSceneContext& context) override;

    void SetEntries(ParticipantEntries* entries) { entries_ = entries; }
    void SetActiveSide(bool active) { active_ = active; }
    bool IsActiveSide() const { return active_; }
    void SetReach(int distance, int heightDifference);
    void ClearSlots();
    // False when the four slots are full.
    bool AddCandidate(int unitId);
    // The slot holding the unit, or -1.
    int FindSlot(int unitId) const;
    int GetSelectedSlot() const { return selectedSlot_; }
    CSupportCandidateButton& GetButton(int slot) { return *buttons_[slot]; }

protected:
    // Marks the slot's button selected and releases the others; -1 marks none.
    void MarkSlot(int slot);
    // The filled slot with the highest score; ties go to the later slot. -1
    // when none is filled.
    template <typename Score>
    int BestSlot(Score score) const
    {
        int best = -1;
        int bestScore = 0;
        for (int slot = 0; slot < SlotCount; ++slot) {
            if (buttons_[slot]->GetUnitId() < 0) continue;
            const int value = score(buttons_[slot]->GetUnitId());
            if (best < 0 || value >= bestScore) best = slot, bestScore = value;
        }
        return best;
    }
    // The unit's name from the face table; "--------" for none.
    void ShowUnitName(int unitId, SLG::CWorld& world);
    // The title of a window without a supporter.
    static const std::string& NoSupporterText();

    ParticipantEntries* entries_ = nullptr;
    int distance_ = -1;
    int heightDifference_ = 0;

private:
    bool active_ = false;
    int selectedSlot_ = -1;
    std::array<CSupportCandidateButton*, SlotCount> buttons_{};
};

} // namespace QLN::Battle
