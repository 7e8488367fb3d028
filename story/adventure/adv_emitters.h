// What each element of an adventure script compiles into: the emitters
// append a statement's commands to the block being filled, resolving its
// names when the element is compiled. An unknown name never indexes a
// table: each emitter says what it does instead; the parser tells of the
// name with its line.
#pragma once

#include <string>
#include <vector>

#include "framework/script/command.h"

namespace QLN {

class CAdvProgram;
class CBackTable;

// The ids of the built-in states that compiled scripts call.
enum AdvStateId {
    AdvMessageState = 0,
    AdvBackState = 1,
    AdvWaitInputState = 2,
    AdvWaitBgmState = 3,
    AdvWaitSoundState = 4,
    AdvWaitFadeState = 5,
    AdvHeroRouteState = 7,
};

// What the message command hands the message state on the value stack, in
// the order pushed (a value tuple).
struct AdvMessageValues {
    int side = 0;
    int chara = -1;
    int expression = -1;
    int textIndex = 0;
    int mask = 0;
};

struct MsgRecord {
    int side = 0;
    std::string chara;
    std::string face;
    std::string text;
    int mask = 0;
};

struct WindowCtrlRecord {
    int side = 0;
    int ctrl = 0;
    int flag = 1;
};

struct PartyRecord {
    int ctrl = 0;
    std::vector<std::string> names;
};

// PUSH side, chara, expression, text index, mask; CALL 0. The text goes into
// the context's text table. An unknown chara gives chara and expression -1,
// an unknown expression of a known chara expression -1. Answers the values
// pushed.
AdvMessageValues EmitMsgCommand(const MsgRecord& record, CSceneContext& context, CCommandBlock& block);
// PUSH side; the window command.
void EmitWindowCtrl(const WindowCtrlRecord& record, CCommandBlock& block);
// CALL of the wait state of the kind; a wait for SE waits for the fade.
void EmitWaitCall(int kind, CCommandBlock& block);
// PUSH the number of the id in the table (-1 when absent); CALL 1.
void EmitBackCommand(const std::string& id, const CBackTable& table, CCommandBlock& block);
// CALL of the function; nothing for a name not defined yet.
void EmitFunctionCall(const std::string& name, const CAdvProgram& program, CCommandBlock& block);
// Sets the next chapter to the scenario of the name (-1 when absent).
void EmitNextScenario(const std::string& name, CSceneContext& context, CCommandBlock& block);
// CLEAR alone; ADD and DEL: PUSH -1, the known characters' ids in file order,
// the party command. Unknown names are left out.
void EmitPartyCtrl(const PartyRecord& record, CCommandBlock& block);
void EmitHeroRouteCall(CCommandBlock& block);
void EmitReturn(CCommandBlock& block);

} // namespace QLN
