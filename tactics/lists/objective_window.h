// The base of every stage's objective window (mode 35): the chapter and its
// title over three rows of text, the victory, defeat and bonus conditions,
// each showing the text its stage variable picks. A left click closes it.
#pragma once

#include <string>

#include "framework/widgets/text_switch.h"
#include "tactics/modes/window_mode.h"

namespace QLN::SLG {

class CObjectiveWindow : public CWindowMode {
public:
    static constexpr int StateClicked = 1;
    enum Key { ChapterKey = 2, TitleKey = 3, VictoryKey = 4, DefeatKey = 5, BonusKey = 6 };
    // The bonus row's own texts: no bonus, and a bonus kept secret.
    static constexpr int BonusNone = -1;
    static constexpr int BonusHidden = -2;

    // Each row shows the text of its variable (-11, -10, -9).
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

    CTextSwitch& GetRow(int key);

protected:
    // The window, its frame, the chapter and the three rows; a stage's
    // window calls it first in its Reset, then adds its texts.
    void BuildFrame(CSceneContext& context);
    // A text (UTF-8) of a row under the state, at its place in the window.
    void AddRowText(int key, int state, const char* text, int x, int y);
};

} // namespace QLN::SLG
