// The battle-demo step commands.
#include "battle/demo/demo_commands.h"

#include "battle/backgrounds/back_settings.h"
#include "battle/demo/battle_demo_context.h"
#include "battle/demo/damage_number.h"
#include "battle/demo/demo_message_box.h"

namespace QLN::Demo {

void CBackVelocityCommand::Update(CSceneContext& context)
{
    Battle::BackVelocity = GetOperand();
    EndTurn(context);
}

void CBackDrawCommand::Update(CSceneContext& context)
{
    Battle::BackDrawEnabled = GetOperand() == 1;
    EndTurn(context);
}

void CDemoMessageCommand::Update(CSceneContext& context)
{
    const CBattleDemoContext* demo = AsDemoContext(context);
    if (demo != nullptr && demo->messageBox != nullptr) demo->messageBox->ShowMessage(GetOperand(), context);
}

void CDamageNumberShowCommand::Update(CSceneContext& context)
{
    const CBattleDemoContext* demo = AsDemoContext(context);
    if (demo != nullptr && demo->damageNumber != nullptr) demo->damageNumber->Show(xIndex_, value_);
}

void CDamageNumberHideCommand::Update(CSceneContext& context)
{
    const CBattleDemoContext* demo = AsDemoContext(context);
    if (demo != nullptr && demo->damageNumber != nullptr) demo->damageNumber->SetVisible(false);
}

} // namespace QLN::Demo
