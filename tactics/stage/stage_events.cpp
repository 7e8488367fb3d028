/*
 * Turns stage-file elements into commands appended to a function's block. Most emitters hand the
 * unit to the mode they call by pushing its id and popping it straight into the target-unit
 * variable. They then push any further operands and append a call to the mode's number. Spawns and
 * messages push a whole value tuple instead. The On...Element actions first resolve the element's
 * unit from its index or from its name in the stage's unit-name table.
 */
#include "tactics/stage/stage_events.h"

#include <memory>

#include "framework/script/call_command.h"
#include "framework/script/value_tuple.h"
#include "framework/string_util.h"
#include "tactics/modes/map_effect_modes.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/unit_event_modes.h"
#include "tactics/stage/stage_event_commands.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

void Push(int value, CCommandBlock& block)
{
    block.AddCommand(std::make_unique<CPushCommand>(value));
}

void PopInto(CPopVariableCommand::Target target, CCommandBlock& block)
{
    block.AddCommand(std::make_unique<CPopVariableCommand>(target));
}

void Call(int mode, CCommandBlock& block)
{
    block.AddCommand(std::make_unique<CCallCommand>(mode));
}

// The pop follows the push at once, so the id ends up in the target-unit variable and nothing of
// it is left on the stack for the called mode.
void PushTargetUnit(int unitId, CCommandBlock& block)
{
    Push(unitId, block);
    PopInto(CPopVariableCommand::TargetUnit, block);
}

} // namespace

void EmitAddToMap(int unitId, int cell, int way, int effect, CCommandBlock& block)
{
    PushTargetUnit(unitId, block);
    Push(cell, block);
    // The cell also goes into a variable, the cursor cell, so only the arrival tuple remains on
    // the stack when the arrival mode starts.
    PopInto(CPopVariableCommand::CursorCell, block);
    EmitValues(ArrivalValues{.way = way, .effect = effect}, block);
    Call(ModeArrival, block);
}

void EmitDeleteUnit(int unitId, CCommandBlock& block)
{
    PushTargetUnit(unitId, block);
    Call(ModeDeleteUnit, block);
}

void EmitExitUnit(int unitId, int way, CCommandBlock& block)
{
    PushTargetUnit(unitId, block);
    // The way stays pushed, so it is on the stack when the exit mode starts.
    Push(way, block);
    Call(ModeExit, block);
}

void EmitCutIn(int number, CCommandBlock& block)
{
    Push(number, block);
    Call(ModeCutIn, block);
}

void EmitSpawnUnit(int unitId, int trainingSet, int character, int side, int aiType, int aiParameter,
                   CCommandBlock& block)
{
    // The unit id travels inside the tuple with the other spawn values rather than through the
    // target-unit variable.
    const SpawnUnitValues spawn{.unitId = unitId,
                                .trainingSet = trainingSet,
                                .character = character,
                                .side = side,
                                .aiType = aiType,
                                .aiParameter = aiParameter};
    EmitValues(spawn, block);
    Call(ModeSpawnUnit, block);
}

void EmitEquipWeapons(int unitId, CCommandBlock& block)
{
    PushTargetUnit(unitId, block);
    Call(ModeEquipWeapons, block);
}

void EmitMapMessage(int side, int unitId, int character, int face, int textIndex, bool masked, CCommandBlock& block,
                    const std::string& expressionName)
{
    const MapMessageValues message{.side = side,
                                   .unitId = unitId,
                                   .character = character,
                                   .face = face,
                                   .textIndex = textIndex,
                                   .masked = masked ? 1 : 0};
    // The tuple is pushed directly before the command that takes it, so the six values are the
    // latest on the stack when the message runs.
    EmitValues(message, block);
    block.AddCommand(std::make_unique<CMapMessageCommand>(expressionName));
}

void EmitMessagePanelVisible(bool visible, CCommandBlock& block)
{
    block.AddCommand(std::make_unique<CMessagePanelVisibleCommand>(visible));
}

void EmitDeleteUnitByName(const std::string& unitName, CWorld& world, CCommandBlock& block)
{
    // An unknown name yields -1, and the delete is still emitted with that id.
    EmitDeleteUnit(world.GetStageProgram().FindUnitId(unitName), block);
}

void EmitEquipWeaponsByName(const std::string& unitName, CWorld& world, CCommandBlock& block)
{
    EmitEquipWeapons(world.GetStageProgram().FindUnitId(unitName), block);
}

int ResolveElementUnit(int unit, const std::string& unitName, CWorld& world)
{
    // Example: unit 3 with name "boss" gives 3. Unit -1 with name "boss" gives the table's id for
    // "boss", or -1 when the table lacks it.
    return unit >= 0 ? unit : world.GetStageProgram().FindUnitId(unitName);
}

void OnAddCharaElement(const AddCharaElement& element, CWorld& world, CCommandBlock& block)
{
    EmitSpawnUnit(ResolveElementUnit(element.unit, element.unitName, world), element.trainingSet,
                  element.character, element.side, element.aiType, element.aiParameter, block);
}

void OnAddMapElement(const AddMapElement& element, CWorld& world, CCommandBlock& block)
{
    EmitAddToMap(ResolveElementUnit(element.unit, element.unitName, world), element.cell, element.way,
                 element.effect, block);
}

void OnExitElement(const ExitElement& element, CWorld& world, CCommandBlock& block)
{
    EmitExitUnit(ResolveElementUnit(element.unit, element.unitName, world), element.way, block);
}

void OnMapMessageElement(const MapMessageElement& element, CWorld& world, CCommandBlock& block)
{
    // Only the copy is unescaped, so the stored text has real line breaks while the element is
    // left as read.
    std::string text = element.text;
    CStringUtil::UnescapeNewline(text);
    const int textIndex = world.AddText(std::move(text));
    // A unit speaker passes -1 for character and face and carries the expression name, which is
    // resolved when the command runs.
    if (element.unit >= 0 || !element.unitName.empty()) {
        EmitMapMessage(element.side, ResolveElementUnit(element.unit, element.unitName, world), -1, -1, textIndex,
                       element.masked, block, element.expressionName);
        return;
    }
    // A face speaker's expression is resolved here, once, because the face does not depend on a
    // spawned unit; an unknown face or name gives -1.
    EmitMapMessage(element.side, -1, element.face, FindFaceExpression(world, element.face, element.expressionName),
                   textIndex, element.masked, block);
}

} // namespace QLN::SLG
