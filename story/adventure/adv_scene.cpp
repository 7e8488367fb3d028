/*
 * Runs one adventure step as a scene. OnInit takes the step id from the caller's value stack and
 * keeps it as the result variable. It then builds the back window, two message windows and a
 * state-stack child, loads the step's script into a new program and jumps the stack to MAIN. The
 * windows are linked into the context without ownership, so commands reach them by side while the
 * scene owns them as children. When MAIN returns, OnEmpty marks the scene ended, and the next
 * Update pushes the result for the caller and returns.
 */
#include "story/adventure/adv_scene.h"

#include "framework/game_main.h"
#include "framework/input_node.h"
#include "framework/script/wait_state.h"
#include "story/adventure/adv_emitters.h"
#include "story/adventure/adv_parser.h"
#include "story/adventure/adv_program.h"
#include "story/adventure/adv_states.h"

namespace QLN {

// Ends the scene when the script's MAIN has returned.
class CAdvScene::CStateStack : public CSceneManager {
public:
    explicit CStateStack(CAdvScene& scene) : scene_(scene) {}
    void OnEmpty(CSceneContext&) override { scene_.SetState(StateEnded); }

private:
    CAdvScene& scene_;
};

CAdvScene::CAdvScene() : CScene(std::make_unique<CAdvContext>()) {}

CAdvContext& CAdvScene::GetAdvContext() { return static_cast<CAdvContext&>(GetContext()); }

bool CAdvScene::IsWaitingForInput() const
{
    // It only counts when the current state has the input-wait id and that state has not yet been
    // answered.
    if (!stateStack_ || stateStack_->GetCurrentType() != AdvWaitInputState) return false;
    const auto* wait = dynamic_cast<const CWaitInputState*>(stateStack_->GetCurrentScene().get());
    return wait != nullptr && !wait->IsAnswered();
}

void CAdvScene::OnInit(CSceneContext& context)
{
    CAdvContext& own = GetAdvContext();
    // The caller must push the step id before this scene starts. The id is popped here and also
    // becomes the default result.
    own.GetVariable(CAdvContext::ResultVariable) = context.TopValue();
    context.PopValue();
    InheritContext(context);

    auto backWindow = std::make_unique<CAdvBackWindow>();
    backWindow->OnInit(context);
    // Link keeps a non-owning pointer, taken before ownership of the window moves into the child
    // list.
    own.backWindow = CSmartPointer<CAdvBackWindow>::Link(backWindow.get());
    AddChild(std::move(backWindow), KeyBackWindow);
    // The left window sits at (20, 80) and the right one at (20, 365).
    AddMessageWindow(context, CMessageWindow::SideLeft, 20, 80, KeyLeftMessage);
    AddMessageWindow(context, CMessageWindow::SideRight, 20, 365, KeyRightMessage);

    auto stateStack = std::make_unique<CStateStack>(*this);
    CStateStack& stack = *stateStack;
    stateStack_ = CSmartPointer<CSceneManager>::Link(&stack);
    stack.SetDepthLimit(MaxStateDepth);
    AddChild(std::move(stateStack), KeyStateStack);
    CSmartPointer<CAdvProgram> program(new CAdvProgram);
    RegisterAdvStates(*program, own);
    const int stepId = own.GetVariable(CAdvContext::ResultVariable);
    // The step id, read back from the result variable, picks the script file through the game
    // data.
    LoadAdvFile(*program, context.game->GetGameData().GetStepFile(context, stepId), own);
    // The factory must be set before the Jump, so that MAIN can be created when the stack next
    // updates.
    stack.SetFactory(program);
    // MAIN starts on the next update of the stack.
    stack.Jump(CAdvProgram::MainId);
    HideAndLock(context);
}

void CAdvScene::AddMessageWindow(CSceneContext& context, int side, int x, int y, int key)
{
    auto window = std::make_unique<CMessageWindow>();
    window->SetSide(side);
    window->OnInit(context);
    window->SetPosition(x, y);
    // Indexed by side, which is only ever SideLeft or SideRight, so both slots of the array are
    // filled.
    GetAdvContext().messageWindows[side] = CSmartPointer<CMessageWindow>::Link(window.get());
    AddChild(std::move(window), key);
}

void CAdvScene::Update(CSceneContext& context)
{
    // While the script is running the children do the work; this only acts once the stack has run
    // empty.
    if (GetState() != StateEnded) return;
    context.PushValue(GetAdvContext().GetVariable(CAdvContext::ResultVariable));
    GetManager()->Return();
}

int CAdvScene::OnResume(int, CSceneContext& context)
{
    // The scene's states unlock the input when they wait for the player.
    HideAndLock(context);
    return 0;
}

void CAdvScene::HideAndLock(CSceneContext& context)
{
    context.input->SetCursorVisible(false);
    context.input->SetLocked(true);
}

} // namespace QLN
