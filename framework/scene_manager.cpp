// The request loop of the state stack, and the scene base.
#include "framework/scene_manager.h"

#include <string>
#include <utility>

#include "framework/log.h"

namespace QLN {

void CStateManager::Call(int type, bool keep)
{
    argument_ = type;
    SetState(keep ? RequestCallKeep : RequestCall);
}

void CStateManager::Jump(int type)
{
    argument_ = type;
    SetState(RequestJump);
}

int CStateManager::TakeRequest(int& argument)
{
    const int request = GetState();
    SetState(RequestNone);
    argument = argument_;
    return request;
}

CSmartPointer<CCompositeNode> CStateManager::MakeState(int type, CSceneContext& context)
{
    CSmartPointer<CCompositeNode> state;
    if (factory_) factory_->Create(state, type);
    if (state) {
        state->SetManager(CSmartPointer<CStateManager>::Link(this));
        state->SetParent(GetParent());
        state->OnInit(context);
    }
    return state;
}

CSceneManager::~CSceneManager()
{
    // Bottom up: a caller outlives the states it called until the end.
    for (SceneManagerEntry& entry : entries_) entry.scene.Release();
}

void CSceneManager::Update(CSceneContext& context)
{
    callsRefusedInUpdate_ = 0;
    CStateStack::Update(context);
}

void CSceneManager::CarryOut(int request, int argument, CSceneContext& context)
{
    switch (request) {
    case RequestCall:
        if (!entries_.empty()) entries_.back().scene.Release();
        Push(argument, context);
        break;
    case RequestCallKeep:
        Push(argument, context);
        break;
    case RequestReturn:
        ReturnToCaller(context);
        break;
    case RequestJump:
        PopTop();
        Push(argument, context);
        break;
    case RequestExit:
        OnEmpty(context);
        break;
    default:
        break;
    }
}

void CSceneManager::Push(int type, CSceneContext& context)
{
    if (depthLimit_ > 0 && static_cast<int>(entries_.size()) >= depthLimit_) {
        RefuseCall(type, context);
        return;
    }
    CSmartPointer<CCompositeNode> scene = MakeState(type, context);
    entries_.push_back(SceneManagerEntry{type, std::move(scene)});
}

void CSceneManager::RefuseCall(int type, CSceneContext& context)
{
    const std::string limit = std::to_string(depthLimit_);
    // A state that calls itself twice or more would be answered without end
    // (each answer lets it call again), so past as many refusals in one
    // update as the limit allows the stack empties after all.
    if (depthOverflow_ == DepthOverflow::ResumeCaller && ++callsRefusedInUpdate_ <= depthLimit_) {
        LogLine("call of state " + std::to_string(type) + " beyond " + limit + " entries: answered at once");
        entries_.push_back(SceneManagerEntry{type, {}});
        ReturnToCaller(context);
        return;
    }
    LogLine("state stack deeper than " + limit + " entries: emptied");
    entries_.clear();
    OnEmpty(context);
}

void CSceneManager::UncoverCaller(CSceneContext& context)
{
    if (entries_.back().scene) return;
    const int callerType = entries_.back().type;
    PopTop();
    Push(callerType, context);
}

CSmartPointer<CCompositeNode> CSceneManager::GetCurrentScene() const
{
    return entries_.empty() ? CSmartPointer<CCompositeNode>() : entries_.back().scene;
}

CScene::CScene(std::unique_ptr<CSceneContext> context) : context_(std::move(context)) {}

void CScene::Dispatch(CSceneContext& parentContext)
{
    context_->pass = parentContext.pass;
    if (parentContext.pass) {
        Update(parentContext);
        UpdateChildren(*context_);
    } else {
        DrawChildren(*context_);
    }
}

void CScene::UpdateChildren(CSceneContext& ownContext)
{
    UpdateEachChild(ownContext);
}

void CScene::InheritContext(CSceneContext& parentContext)
{
    context_->game = parentContext.game;
    context_->screen = parentContext.screen;
    context_->music = parentContext.music;
    context_->soundEffects = parentContext.soundEffects;
    context_->input = parentContext.input;
    context_->scenario = parentContext.scenario;
    // The exchange link too: the map scene and the battle demo it calls
    // work on the one exchange record the game made at start-up.
    context_->exchange = parentContext.exchange;
    context_->owner = this;
}

} // namespace QLN
