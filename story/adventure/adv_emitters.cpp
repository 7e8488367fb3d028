/*
 * Turns each adventure-script element into commands added to a command block. Values go in as PUSH
 * commands, and a CALL to a built-in state id or a dedicated command takes them off the value
 * stack when the block runs. Face, background, function, scenario and character names are looked
 * up while the element is emitted, so the block carries only numbers. The message emitter also
 * stores its text in the context's text table and returns the values it pushed, so the caller can
 * see which lookups failed.
 */
#include "story/adventure/adv_emitters.h"

#include <memory>

#include "database/game_database.h"
#include "framework/name_table.h"
#include "framework/script/call_command.h"
#include "framework/script/script_keywords.h"
#include "framework/script/value_tuple.h"
#include "framework/string_util.h"
#include "story/adventure/adv_commands.h"
#include "story/adventure/adv_program.h"
#include "story/adventure/back_table.h"

namespace QLN {
namespace {

void Push(CCommandBlock& block, int value) { block.AddCommand(std::make_unique<CPushCommand>(value)); }
void Call(CCommandBlock& block, int id) { block.AddCommand(std::make_unique<CCallCommand>(id)); }

// With no face for the chara this gives -1. Otherwise the face's own expression-name table
// decides, so one expression name can resolve differently for different characters.
int FindExpression(CSceneContext& context, int chara, const std::string& name)
{
    const CFace* face = GetGameDatabase(context).faces.GetFace(chara);
    return face ? face->expressionNames.Find(name) : -1;
}

} // namespace

AdvMessageValues EmitMsgCommand(const MsgRecord& record, CSceneContext& context, CCommandBlock& block)
{
    const int chara = FaceNames.Find(record.chara);
    // The expression lookup is skipped for an unknown chara, so both values come out -1 and no
    // face is ever looked up with a negative id.
    const int expression = chara < 0 ? -1 : FindExpression(context, chara, record.face);
    std::string text = record.text;
    // Escaped newlines become real ones before the text is stored. Only the stored text's index
    // goes on the stack, never the text itself.
    CStringUtil::UnescapeNewline(text);
    const int textIndex = context.AddText(std::move(text));
    const AdvMessageValues message{
        .side = record.side, .chara = chara, .expression = expression, .textIndex = textIndex, .mask = record.mask};
    // Pushed in field order: side, chara, expression, textIndex, mask.
    EmitValues(message, block);
    Call(block, AdvMessageState);
    return message;
}

void EmitWindowCtrl(const WindowCtrlRecord& record, CCommandBlock& block)
{
    // The side goes on the stack, not into the command: CWindowCtrlCommand takes it with TakeValue
    // when it runs. A nonzero record flag becomes true.
    Push(block, record.side);
    block.AddCommand(std::make_unique<CWindowCtrlCommand>(record.ctrl, record.flag != 0));
}

void EmitWaitCall(int kind, CCommandBlock& block)
{
    switch (kind) {
    case WaitInput:
        Call(block, AdvWaitInputState);
        break;
    case WaitBgm:
        Call(block, AdvWaitBgmState);
        break;
    // Any kind other than input or BGM compiles into the fade wait.
    default:   // SE waits for the fade: stored scripts are written so
        Call(block, AdvWaitFadeState);
        break;
    }
}

void EmitBackCommand(const std::string& id, const CBackTable& table, CCommandBlock& block)
{
    // An absent id is pushed as -1, and the background state receives that value.
    Push(block, table.FindEntry(id));
    Call(block, AdvBackState);
}

void EmitFunctionCall(const std::string& name, const CAdvProgram& program, CCommandBlock& block)
{
    const int id = program.GetFunctionNames().Find(name);
    // A name not yet registered emits no command at all.
    if (id >= 0) Call(block, id);
}

void EmitNextScenario(const std::string& name, CSceneContext& context, CCommandBlock& block)
{
    // An unknown scenario name sets the next chapter to -1.
    block.AddCommand(std::make_unique<CSetNextScenarioCommand>(GetGameDatabase(context).scenarios.names.Find(name)));
}

void EmitPartyCtrl(const PartyRecord& record, CCommandBlock& block)
{
    if (record.ctrl != CPartyCtrlCommand::Clear) {
        // The -1 is the end marker. Only ids >= 0 are pushed above it, so when the party command
        // meets a negative top, that value is this marker. CLEAR pushes nothing because the
        // command clears the party without reading the stack.
        Push(block, -1);
        for (const std::string& name : record.names) {
            const int id = CharaIdNames.Find(name);
            if (id >= 0) Push(block, id);
        }
    }
    block.AddCommand(std::make_unique<CPartyCtrlCommand>(record.ctrl));
}

void EmitHeroRouteCall(CCommandBlock& block) { Call(block, AdvHeroRouteState); }

void EmitReturn(CCommandBlock& block) { block.AddCommand(std::make_unique<CReturnCommand>()); }

} // namespace QLN
