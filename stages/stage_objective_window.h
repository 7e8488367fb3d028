// The stage's objective window (mode 35): the shared frame with the stage's
// victory, defeat and bonus texts, each shown while its variable is 0.
#pragma once

#include "tactics/modes/objective_window.h"

namespace QLN::SLG {

// UTF-8 source literals, shown as Shift-JIS like every other literal.
struct ObjectiveTexts {
    const char* victory = "";
    const char* defeat = "";
    const char* bonus = "";
};

class CStageObjectiveWindow : public CObjectiveWindow {
public:
    explicit CStageObjectiveWindow(const ObjectiveTexts& texts) : texts_(texts) {}

    // Built once per battle: the texts depend on neither hero nor turn.
    void Reset(CSceneContext& context) override { BuildText(context); }
    void BuildText(CSceneContext& context);

private:
    const ObjectiveTexts& texts_;
};

} // namespace QLN::SLG
