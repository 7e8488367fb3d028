// The summary of the selected party member (variable 0): portrait, level,
// experience, name, the HP, EN and SP gauges and morale. The main menu shows
// it in mode 0, the character menu in mode 1; the mode only moves the
// portrait.
#pragma once

#include "framework/windows/unit_summary_window.h"

namespace QLN {

class CPartySummaryWindow : public CUnitSummaryWindow {
public:
    enum Mode { ModeMainMenu = 0, ModeCharacterMenu = 1 };

    // The mode is kept in the state, before OnInit.
    explicit CPartySummaryWindow(Mode mode) { SetState(mode); }

    // Hidden while no member is selected.
    void Reset(CSceneContext& context) override;

private:
    void ShowPortrait(CSceneContext& context, int faceId);
    void ShowName(CSceneContext& context, int faceId);
};

} // namespace QLN
