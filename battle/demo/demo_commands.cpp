/*
 * Each command's Update sets one background global or drives one part of the battle demo's
 * context: the message box, the damage number or a side's status panel. Only the two background
 * commands end the runner's turn. The others return early when the context or the part they need
 * is null.
 */
#include "battle/demo/demo_commands.h"

#include "battle/backgrounds/back_settings.h"
#include "battle/demo/battle_demo.h"
#include "battle/demo/battle_demo_context.h"
#include "battle/demo/damage_number.h"
#include "battle/demo/demo_message_box.h"
#include "battle/demo/demo_screen.h"
#include "battle/demo/demo_status_panel.h"

namespace QLN::Demo {

void CBackVelocityCommand::Update(CSceneContext& context)
{
    // The operand is stored as it stands, with no range check.
    Battle::BackVelocity = GetOperand();
    EndTurn(context);
}

void CBackDrawCommand::Update(CSceneContext& context)
{
    // Any operand but 1 turns the drawing off, so 0 and 2 act the same.
    Battle::BackDrawEnabled = GetOperand() == 1;
    EndTurn(context);
}

void CDemoMessageCommand::Update(CSceneContext& context)
{
    const CBattleDemoContext* demo = AsDemoContext(context);
    // ShowMessage returns at once for the index already shown, so a step can repeat this every
    // frame at no cost.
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


void CDemoPanelCommand::Update(CSceneContext& context)
{
    CBattleDemoContext* demo = AsDemoContext(context);
    if (demo == nullptr) return;
    // SideIndex turns any x index but 1 into 0, so this index is only ever 0 or 1.
    CDemoStatusPanel* panel = demo->panels[static_cast<size_t>(SideIndex(xIndex_))];
    switch (kind_) {
    case HpDrop:
        if (panel != nullptr) panel->StartGaugeDrop(value_, CDemoStatusPanel::HpDrop);
        break;
    case EnDrop:
        if (panel != nullptr) panel->StartGaugeDrop(value_, CDemoStatusPanel::EnDrop);
        break;
    case ShowRecord:
        // The record goes to the scene, not to the panel, so it is shown even when that side's
        // panel is null.
        if (demo->scene != nullptr) demo->scene->SetPanelRecord(value_, xIndex_, context);
        break;
    default: break;
    }
}

} // namespace QLN::Demo
