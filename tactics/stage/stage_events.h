// The stage-event emitters: what the stage-file grammar appends to the
// function being read for the units' arrivals, exits, creation, weapons,
// messages and cut-ins, and the grammar actions that call them.
#pragma once

#include <string>

#include "framework/script/command.h"

namespace QLN::SLG {

class CWorld;

void EmitAddToMap(int unitId, int cell, int way, int effect, CCommandBlock& block);
void EmitDeleteUnit(int unitId, CCommandBlock& block);
void EmitExitUnit(int unitId, int way, CCommandBlock& block);
void EmitCutIn(int number, CCommandBlock& block);
void EmitSpawnUnit(int unitId, int trainingSet, int character, int side, int aiType, int aiParameter,
                   CCommandBlock& block);
void EmitEquipWeapons(int unitId, CCommandBlock& block);
// A unit speaker's message (unit id 0 or more) carries its expression name,
// resolved when the message runs.
void EmitMapMessage(int side, int unitId, int character, int face, int textIndex, bool masked, CCommandBlock& block,
                    const std::string& expressionName = {});
void EmitMessagePanelVisible(bool visible, CCommandBlock& block);
// The unit by its name in the stage's unit-name table; -1 when it is not there.
void EmitDeleteUnitByName(const std::string& unitName, CWorld& world, CCommandBlock& block);
void EmitEquipWeaponsByName(const std::string& unitName, CWorld& world, CCommandBlock& block);

// The values of the unit elements. A unit index of 0 or more names the
// unit; a negative one leaves it to the unit name.
struct AddCharaElement {
    int unit = -1;
    std::string unitName;
    int character = -1;
    int trainingSet = -1;
    int side = 0;
    int aiType = -1;
    int aiParameter = 0;
};

struct AddMapElement {
    int unit = -1;
    std::string unitName;
    int cell = -1;
    int way = 0;
    int effect = 0;
};

struct ExitElement {
    int unit = -1;
    std::string unitName;
    int way = 0;
};

// A message's speaker is a unit (by index or by name) or, when neither is
// given, a face. The text is Shift-JIS with escaped line breaks.
struct MapMessageElement {
    int side = 0;
    int unit = -1;
    std::string unitName;
    int face = -1;
    std::string expressionName;
    std::string text;
    bool masked = false;
};

// The element's unit index when it is 0 or more, else the id of its name
// (-1 when the name is not there).
int ResolveElementUnit(int unit, const std::string& unitName, CWorld& world);

void OnAddCharaElement(const AddCharaElement& element, CWorld& world, CCommandBlock& block);
void OnAddMapElement(const AddMapElement& element, CWorld& world, CCommandBlock& block);
void OnExitElement(const ExitElement& element, CWorld& world, CCommandBlock& block);
// Stores the text in the world's text table and emits the message.
void OnMapMessageElement(const MapMessageElement& element, CWorld& world, CCommandBlock& block);

} // namespace QLN::SLG
