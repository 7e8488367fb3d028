// CUnitCard: the unit summary of the unit information, filled for the
// world's target unit. An unrevealed unit shows its face, level line and
// gauges' bars only: its name reads "？？？" and a mark stands in each of
// its numbers' places.
#pragma once

#include "framework/windows/unit_summary_window.h"

namespace QLN::SLG {

class CUnitCard : public CUnitSummaryWindow {
public:
    enum Key {
        PortraitKey = 1,
        LevelKey = 3,
        ExperienceKey = 5,
        NameKey = 6,
        SideKey = 7,
        HpKey = 9,
        EnKey = 11,
        SpKey = 13,
        MoraleKey = 14,
        PipGridKey = 15,
        CoverKey = 16,
    };

    // The summary with the pip grid, hidden, and the cover.
    void OnInit(CSceneContext& context) override;
    // Without a target unit the card hides.
    void Reset(CSceneContext& context) override;
};

} // namespace QLN::SLG
