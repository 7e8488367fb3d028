// The commands of the stage events that are not general script commands:
// moving a popped value into the variable a script-driven mode reads, the
// map message and the message panel's visibility.
#pragma once

#include <string>

#include "framework/script/command.h"

namespace QLN::SLG {

class CWorld;

// The number of the expression among the face's; -1 for an unknown face or
// expression.
int FindFaceExpression(CWorld& world, int faceNumber, const std::string& expressionName);

// Operand 0 pops into the target unit, 1 into the cursor cell; the turn
// goes on.
class CPopVariableCommand : public CCommand {
public:
    enum Target : int { TargetUnit = 0, CursorCell = 1 };
    using CCommand::CCommand;
    void Update(CSceneContext& context) override;
};

// The map message's operands in the order pushed (a value tuple). Only the
// masked value 1 masks.
struct MapMessageValues {
    int side = 0;
    int unitId = -1;
    int character = -1;
    int face = -1;
    int textIndex = 0;
    int masked = 0;
};

// Takes its operands, shows the text in the window of the side and centres
// the map on the speaker. The turn goes on.
class CMapMessageCommand : public CCommand {
public:
    // A unit speaker exists only once the stage has spawned it, so its face
    // and expression are looked up when the message runs, by this name.
    explicit CMapMessageCommand(std::string expressionName = {}) : expressionName_(std::move(expressionName)) {}
    void Update(CSceneContext& context) override;

private:
    std::string expressionName_;
};

// Shows (operand 1) or hides (0) the message panel's windows; ends the turn.
class CMessagePanelVisibleCommand : public CCommand {
public:
    explicit CMessagePanelVisibleCommand(bool visible) : CCommand(visible ? 1 : 0) {}
    void Update(CSceneContext& context) override;
};

} // namespace QLN::SLG
