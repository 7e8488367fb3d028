// The question the save screen asks about an occupied slot: save over it or
// load it. The answer goes onto the screen's own value stack (0 none, 1 save,
// 2 load) and the screen's state becomes 7.
#pragma once

#include "framework/node.h"

namespace QLN {

class CSaveLoadChoiceWindow : public CNodeList {
public:
    enum Answer { AnswerNone = 0, AnswerSave = 1, AnswerLoad = 2 };
    enum State { StateOpen = 0, StateRightClick = 1, StateSave = 2, StateLoad = 3 };
    enum Key { SaveButtonKey = 2, LoadButtonKey = 4 };

    // Children first: the answer is passed on in the frame it is given.
    void Dispatch(CSceneContext& context) override { DispatchChildrenFirst(context); }
    // Builds the hidden, inactive window.
    void Build(CSceneContext& context);
    void Update(CSceneContext& context) override;
};

} // namespace QLN
