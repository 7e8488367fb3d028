// The commands only adventure scripts use: message-window control, party
// changes and the choice of the next chapter.
#pragma once

#include "framework/script/command.h"

namespace QLN {

// Pops the side and acts on that message window: VALID makes it the
// speaking one, INVALID dims it, VISIBLE shows or hides it by the flag.
// Ends the turn.
class CWindowCtrlCommand : public CCommand {
public:
    enum Ctrl { Valid = 0, Invalid = 1, Visible = 2 };

    CWindowCtrlCommand(int ctrl, bool flag) : CCommand(ctrl), flag_(flag) {}
    void Update(CSceneContext& context) override;
    bool GetFlag() const { return flag_; }

private:
    bool flag_;
};

// CLEAR empties the party. ADD and DEL take character ids down to the -1
// pushed below them and insert or erase each. The turn goes on.
class CPartyCtrlCommand : public CCommand {
public:
    enum Ctrl { Add = 0, Del = 1, Clear = 2 };

    using CCommand::CCommand;
    void Update(CSceneContext& context) override;
};

// The operand becomes the campaign's next chapter. The turn goes on.
class CSetNextScenarioCommand : public CCommand {
public:
    using CCommand::CCommand;
    void Update(CSceneContext& context) override;
};

} // namespace QLN
