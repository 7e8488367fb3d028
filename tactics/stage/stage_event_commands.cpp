#include "tactics/stage/stage_event_commands.h"

#include "database/game_database.h"
#include "tactics/map/map.h"
#include "tactics/stage/map_message_panel.h"
#include "tactics/world/world.h"

namespace QLN::SLG {

void CPopVariableCommand::Update(CSceneContext& context)
{
    const int value = TakeValue(context);
    context.GetVariable(GetOperand() == TargetUnit ? VarTargetUnit : VarCursorCell) = value;
}

int FindFaceExpression(CWorld& world, int faceNumber, const std::string& expressionName)
{
    const CFace* face = world.GetDatabase().faces.GetFace(faceNumber);
    return face != nullptr ? face->expressionNames.Find(expressionName) : -1;
}

void CMapMessageCommand::Update(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    const bool masked = TakeValue(context) == 1;
    const int textIndex = TakeValue(context);
    int face = TakeValue(context);
    int character = TakeValue(context);
    int unitId = TakeValue(context);
    const int side = TakeValue(context);
    if (unitId >= 0) {
        const CUnit* unit = world.GetUnit(unitId);
        character = unit != nullptr ? unit->status.faceId : -1;
        face = FindFaceExpression(world, character, expressionName_);
    }
    if (CMapMessagePanel* panel = world.GetMessagePanel().get()) {
        if (CMessageWindow* window = panel->GetWindows().GetChild(side)) {
            window->SetMessage(character, face, world.GetText(textIndex), masked, world);
            window->SetActive(true);
            panel->GetWindows().SetState(side);
        }
    }
    if (unitId < 0) unitId = world.FindUnitIdByChara(character);
    const CUnit* speaker = world.GetUnit(unitId);
    if (speaker != nullptr && world.GetMap()) world.GetMap()->CenterOnCell(speaker->position.cell);
}

void CMessagePanelVisibleCommand::Update(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    if (CMapMessagePanel* panel = world.GetMessagePanel().get()) panel->GetWindows().SetVisible(GetOperand() != 0);
    EndTurn(context);
}

} // namespace QLN::SLG
