#include "framework/scene_cache.h"

#include <string>

#include "framework/game_main.h"
#include "framework/log.h"

namespace QLN {

CSmartPointer<CCompositeNode> CSceneCache::CreateScene(int type, CSceneContext& context)
{
    CSmartPointer<CCompositeNode> state = MakeState(type, context);
    if (state) scenes_.emplace(type, state);
    return state;
}

void CSceneCache::OnEmpty(CSceneContext& context)
{
    if (CGameMain* game = context.game.get()) game->Quit();
}

bool CSceneCache::Open(int type, CSceneContext& context)
{
    CSmartPointer<CCompositeNode> state = ObtainState(type, context);
    if (!state) return false;
    state->Reset(context);
    current_ = state;
    entries_.push_back(SceneCacheEntry{type, false});
    return true;
}

CSmartPointer<CCompositeNode> CSceneCache::ObtainState(int type, CSceneContext& context)
{
    CSmartPointer<CCompositeNode> state = KeptState(type);
    if (!state) state = CreateScene(type, context);
    if (!state) LogLine("scene cache: no state of type " + std::to_string(type) + ", request dropped");
    return state;
}

CSmartPointer<CCompositeNode> CSceneCache::KeptState(int type) const
{
    const auto found = scenes_.find(type);
    return found == scenes_.end() ? CSmartPointer<CCompositeNode>() : found->second;
}

void CSceneCache::CarryOut(int request, int argument, CSceneContext& context)
{
    // A request to open a type that cannot be made is dropped whole, so the
    // current state stays current and can still go on.
    const bool calls = request == RequestCall || request == RequestCallKeep;
    if (calls && !ObtainState(argument, context)) return;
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
        JumpTo(argument, context);
        break;
    case RequestExit:
        OnEmpty(context);
        break;
    default:
        break;
    }
}

// The state is made after its predecessor left the stack, as on a call it is
// made over its caller; the predecessor comes back when none can be made.
void CSceneCache::JumpTo(int type, CSceneContext& context)
{
    const std::vector<SceneCacheEntry> before = entries_;
    PopTop();
    if (!Open(type, context)) entries_ = before;
}

void CSceneCache::MarkTop(bool reopen)
{
    if (!entries_.empty()) entries_.back().reopen = reopen;
}

void CSceneCache::UncoverCaller(CSceneContext& context)
{
    const SceneCacheEntry caller = entries_.back();
    if (caller.reopen) {
        PopTop();
        Open(caller.type, context);
    } else {
        current_ = KeptState(caller.type);
    }
}

} // namespace QLN
