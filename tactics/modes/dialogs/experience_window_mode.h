// The frame of the experience window (mode 20): the click nodes that close
// it, the frame and the places for the unit's name, level, figure and the
// gains. The experience mode derives from it and fills the places.
#pragma once

#include "tactics/modes/window_mode.h"

namespace QLN::SLG {

class CExperienceWindowMode : public CWindowMode {
public:
    // A left or a right click writes this state.
    static constexpr int StateClicked = 1;
    enum Key {
        NameKey = 4,
        LevelKey = 6,
        LevelUpMarkKey = 7,
        FigureKey = 8,
        ExperienceKey = 12,
        SecondGainKey = 14,
        ThirdGainKey = 16,
        FirstLineKey = 19,
        SecondLineKey = 20,
    };
    // The level's faces: normal, and raised.
    enum LevelFace { LevelNormal = 0, LevelRaised = 1 };

    void Reset(CSceneContext& context) override;
};

} // namespace QLN::SLG
