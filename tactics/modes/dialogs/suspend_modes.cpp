/*
 * Runs the suspend sequence and its two yes/no questions. On each call, Update starts the pointer
 * glide or calls the child mode for the current state. OnResume, given the type of the mode that
 * just returned, picks the next state. Answers travel on the context's value stack:
 * CConfirmMode::Reply pushes them, and TakeSaveAnswer and TakeTitleAnswer pop them. Saving goes
 * through the owner scene when it implements ISuspendFileWriter, and a failed save puts a notice
 * before the title question. Leaving pushes -1, asks the owner scene to leave and idles the mode.
 */
#include "tactics/modes/dialogs/suspend_modes.h"

#include "framework/input_node.h"
#include "framework/scene_manager.h"
#include "framework/windows/window_builder.h"
#include "platform/text_codec.h"
#include "tactics/modes/condition_notice_mode.h"
#include "tactics/modes/dialogs/suspend_file_writer.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/pointer_glide_mode.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

// False when no scene that can write the file owns the battle.
bool SaveSuspendFile(CWorld& world)
{
    // The owner scene is reached through the world; a scene that does not implement
    // ISuspendFileWriter gives false, the same as a failed save.
    auto* writer = dynamic_cast<ISuspendFileWriter*>(world.GetOwnerScene().get());
    return writer != nullptr && writer->SaveSuspendFile();
}

} // namespace

void CSuspendMode::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateGlide:
        // The pointer glides to the dialogs' place over 3 frames; when the glide mode returns,
        // OnResume moves on to the save question.
        PointerGlide{.x = DialogX, .y = DialogY, .frames = GlideFrames}.Call(*this, context);
        break;
    case StateAskSave:
        // The state does not change here; OnResume sets the next one when the called mode returns.
        GetManager()->Call(ModeSaveConfirm, true);
        break;
    case StateSaveFailed:
        // The notice kind goes on the value stack before the notice mode is called.
        context.PushValue(CConditionNoticeMode::NoticeSuspendNotSaved);
        GetManager()->Call(ModeConditionNotice, true);
        break;
    case StateAskTitle:
        GetManager()->Call(ModeTitleConfirm, true);
        break;
    case StateBack:
        GetManager()->Return();
        break;
    default:
        break;
    }
}

int CSuspendMode::OnResume(int returnedType, CSceneContext& context)
{
    switch (returnedType) {
    case ModePointerGlide:
        SetState(StateAskSave);
        break;
    case ModeSaveConfirm:
        TakeSaveAnswer(context);
        break;
    case ModeConditionNotice:
        SetState(StateAskTitle);
        break;
    case ModeTitleConfirm:
        TakeTitleAnswer(context);
        break;
    default:
        break;
    }
    return 0;
}

void CSuspendMode::TakeSaveAnswer(CSceneContext& context)
{
    // Reply pushed 1 for yes and 0 for no; popping it here leaves the stack as deep as before the
    // question.
    const bool save = context.TopValue() != 0;
    context.PopValue();
    // The title question follows either way; the player hears first when
    // the battle could not be saved.
    const bool failed = save && !SaveSuspendFile(dynamic_cast<CWorld&>(context));
    SetState(failed ? StateSaveFailed : StateAskTitle);
}

void CSuspendMode::TakeTitleAnswer(CSceneContext& context)
{
    const bool leave = context.TopValue() != 0;
    context.PopValue();
    if (!leave) {
        // Staying returns to the caller on the next Update.
        SetState(StateBack);
        return;
    }
    // Stays open and idle while the map scene fades out; the chapter
    // driver receives the -1 and returns to the title.
    context.PushValue(-1);
    CWorld& world = dynamic_cast<CWorld&>(context);
    // Without an owner scene, the -1 is still pushed and the mode still idles.
    if (world.GetOwnerScene()) world.GetOwnerScene()->RequestLeave();
    SetState(StateIdle);
}

void CConfirmMode::OnInit(CSceneContext& context)
{
    // Each opening starts from AnswerNone and unlocks input so the buttons can be clicked.
    SetState(AnswerNone);
    if (context.input != nullptr) context.input->SetLocked(false);
}

CTextLabel& CConfirmMode::BuildQuestion(CSceneContext& context, int x, int y, int size)
{
    SetPosition(CSuspendMode::DialogX, CSuspendMode::DialogY);
    Build(context);
    // The question label goes under QuestionKey, among the children that Build has just made for
    // the yes/no dialog.
    CTextLabel& label = CWindowBuilder(*this, context).Label(QuestionKey, x, y);
    label.GetFont().SetSize(size);
    label.GetFont().SetFace(CFontSettings::GothicFace);
    return label;
}

void CConfirmMode::Reply(CSceneContext& context, int answer)
{
    context.PushValue(answer);
    // The answer is pushed before returning, so it is on top of the stack when the caller reads
    // it; input is locked again afterwards.
    GetManager()->Return();
    if (context.input != nullptr) context.input->SetLocked(true);
}

void CSaveConfirmMode::Reset(CSceneContext& context)
{
    CTextLabel& label = BuildQuestion(context, 9, 18, 12);
    label.GetFont().SetText(Sjis("セーブしますか？"));
    label.UpdateText();
}

void CTitleConfirmMode::Reset(CSceneContext& context)
{
    CTextLabel& label = BuildQuestion(context, 14, 12, 13);
    // The size sets the pitch too, so the pitch comes after it.
    label.GetFont().SetLinePitch(12);
    label.GetFont().SetText(Sjis("タイトルに\n戻りますか？"));
    label.UpdateText();
}

} // namespace QLN::SLG
