// CSupportDefenceWindow: the forecast's choice of a support defender among
// the defender's neighbours, with its HP.
#pragma once

#include "battle/forecast/support_window.h"

namespace QLN::Battle {

class CSupportDefenceWindow : public CSupportWindow {
public:
    enum Key { HpCaptionKey = 1, MarkKey = 2, HpKey = 3 };

    void OnInit(CSceneContext& context) override;
    // Places the parts for the side, then picks the best defender.
    void Reset(CSceneContext& context) override;
    // Acts on the last pick, then clears it.
    void Update(CSceneContext& context) override;

    // The support defender named by the list-slot variable.
    void SwitchOn(SLG::CWorld& world);
    void SwitchOff();

private:
    // The supporter's HP gauge with its captions: none stands without it.
    void ShowFigures(bool shown);
};

} // namespace QLN::Battle
