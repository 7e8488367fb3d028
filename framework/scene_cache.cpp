// The request loop of the state cache.
#include "framework/scene_cache.h"

namespace QLN {

void CSceneCache::Update(CSceneContext& context)
{
    do {
        int argument = 0;
        const int request = TakeRequest(argument);
        CarryOut(request, argument, context);
        if (current_) current_->Dispatch(context);
    } while (HasRequest());
}

void CSceneCache::Draw(CSceneContext& context)
{
    if (current_) current_->Dispatch(context);
}

CSmartPointer<CCompositeNode> CSceneCache::CreateScene(int type, CSceneContext& context)
{
    CSmartPointer<CCompositeNode> state = MakeState(type, context);
    if (state) scenes_.emplace(type, state);
    return state;
}

void CSceneCache::Open(int type, CSceneContext& context)
{
    CSmartPointer<CCompositeNode> state = KeptState(type);
    if (!state) state = CreateScene(type, context);
    if (state) state->Reset(context);
    current_ = state;
    entries_.push_back(Entry{type, false});
}

CSmartPointer<CCompositeNode> CSceneCache::KeptState(int type) const
{
    const auto found = scenes_.find(type);
    return found == scenes_.end() ? CSmartPointer<CCompositeNode>() : found->second;
}

void CSceneCache::CarryOut(int request, int argument, CSceneContext& context)
{
    switch (request) {
    case RequestCall:
        MarkTop(true);
        Open(argument, context);
        break;
    case RequestCallKeep:
        MarkTop(false);
        Open(argument, context);
        break;
    case RequestReturn:
        ReturnToCaller(context);
        break;
    case RequestJump:
        PopTop();
        Open(argument, context);
        break;
    case RequestExit:
        OnEmpty(context);
        break;
    default:
        break;
    }
}

void CSceneCache::MarkTop(bool reopen)
{
    if (!entries_.empty()) entries_.back().reopen = reopen;
}

void CSceneCache::PopTop()
{
    if (!entries_.empty()) entries_.pop_back();
}

void CSceneCache::ReturnToCaller(CSceneContext& context)
{
    const int returningType = GetCurrentType();
    PopTop();
    if (entries_.empty()) {
        // The current state stays as it was.
        OnEmpty(context);
        return;
    }
    const Entry caller = entries_.back();
    if (caller.reopen) {
        PopTop();
        Open(caller.type, context);
    } else {
        current_ = KeptState(caller.type);
    }
    if (current_) current_->OnResume(returningType, context);
}

} // namespace QLN
