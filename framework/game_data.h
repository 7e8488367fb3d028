// The game database as the framework sees it: one object the program hands
// to the game at start-up and the game keeps for the whole run. The database
// layer gives it its tables; the framework's scenes only ask it for these.
#pragma once

#include <string>

namespace QLN {

class CSceneContext;

class CGameData {
public:
    virtual ~CGameData() = default;

    // Reads every database file in the game's order and builds the tables
    // made from them. A missing or faulty file leaves its table empty.
    virtual void Load() = 0;
    // The file of a step of the context's current scenario; empty when there
    // is no current scenario or it has no such step.
    virtual std::string GetStepFile(const CSceneContext& context, int stepId) const = 0;
};

} // namespace QLN
