// The yes/no question: a frame, a "yes" and a "no" button, and a right
// click anywhere meaning no. The question's modes derive from it and add
// their own question text under key 2.
#pragma once

#include "framework/node.h"

namespace QLN {

class CYesNoDialog : public CNodeList {
public:
    enum Answer { AnswerNone = 0, AnswerYes = 1, AnswerNo = 2 };
    static constexpr int QuestionKey = 2;
    static constexpr int YesKey = 3;
    static constexpr int NoKey = 5;

    // Children first: an answer is acted on in the frame it is given.
    void Dispatch(CSceneContext& context) override { DispatchChildrenFirst(context); }
    // Builds the dialog into this window.
    void Build(CSceneContext& context);
    // Runs the answer's operation once, then waits again.
    void Update(CSceneContext& context) override;

protected:
    virtual void OnYes(CSceneContext& context) {}
    virtual void OnNo(CSceneContext& context) {}
};

} // namespace QLN
