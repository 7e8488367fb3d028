/*
 * Runs three stage-event commands against the world. CPopVariableCommand moves one pushed value
 * into a context variable. CMapMessageCommand takes a MapMessageValues tuple, fills in a unit
 * speaker's face, shows the text in the side's window and centres the map.
 * CMessagePanelVisibleCommand shows or hides the window switch, and it is the only one of the
 * three that ends the runner's turn.
 */
#include "tactics/stage/stage_event_commands.h"

#include "database/game_database.h"
#include "framework/script/value_tuple.h"
#include "tactics/map/map.h"
#include "tactics/stage/map_message_panel.h"
#include "tactics/world/world.h"

namespace QLN::SLG {

void CPopVariableCommand::Update(CSceneContext& context)
{
    const int value = TakeValue(context);
    // Any operand other than TargetUnit writes the cursor cell, not just 1.
    context.GetVariable(GetOperand() == TargetUnit ? VarTargetUnit : VarCursorCell) = value;
}

int FindFaceExpression(CWorld& world, int faceNumber, const std::string& expressionName)
{
    const CFace* face = world.GetDatabase().faces.GetFace(faceNumber);
    return face != nullptr ? face->expressionNames.Find(expressionName) : -1;
}

void CMapMessageCommand::Update(CSceneContext& context)
{
    // The context must be the world; a reference dynamic_cast throws std::bad_cast otherwise.
    CWorld& world = dynamic_cast<CWorld&>(context);
    auto message = TakeValues<MapMessageValues>(context);
    // For a unit speaker, the pushed character and face (both -1 from the emitter) are replaced by
    // the unit's face id and the expression found by name. A unit that is not there leaves both at
    // -1.
    if (message.unitId >= 0) {
        const CUnit* unit = world.GetUnit(message.unitId);
        message.character = unit != nullptr ? unit->status.faceId : -1;
        message.face = FindFaceExpression(world, message.character, expressionName_);
    }
    if (CMapMessagePanel* panel = world.GetMessagePanel().get()) {
        if (CMessageWindow* window = panel->GetWindows().GetChild(message.side)) {
            window->SetMessage(message.character, message.face, world.GetText(message.textIndex), message.masked == 1,
                               world);
            window->SetActive(true);
            // The switch's state records this side as the last speaker.
            panel->GetWindows().SetState(message.side);
        }
    }
    // A face speaker is located on the map through its character id; when no unit matches, speaker
    // is null and the map does not move.
    const int speakerId = message.unitId >= 0 ? message.unitId : world.FindUnitIdByChara(message.character);
    const CUnit* speaker = world.GetUnit(speakerId);
    if (speaker != nullptr && world.GetMap()) world.GetMap()->CenterOnCell(speaker->position.cell);
}

void CMessagePanelVisibleCommand::Update(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    if (CMapMessagePanel* panel = world.GetMessagePanel().get()) panel->GetWindows().SetVisible(GetOperand() != 0);
    EndTurn(context);
}

} // namespace QLN::SLG
