// A state manager that makes each state type once and keeps it for its whole
// life: a state is reset whenever it is opened and resumed untouched when a
// state it called with keep returns.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "framework/scene_manager.h"

namespace QLN {

struct SceneCacheEntry {
    int type;
    // The caller was called without keep: it is reset when uncovered.
    bool reopen;
};

class CSceneCache : public CStateStack<SceneCacheEntry> {
public:
    explicit CSceneCache(CSmartPointer<CStateFactory> factory = {}) : CStateStack(std::move(factory)) {}

    // May differ from the top entry's state once the stack has run empty.
    CSmartPointer<CCompositeNode> GetCurrentScene() const override { return current_; }
    // The stack ran empty or was told to exit: the game asks whether to
    // quit, as when the root scenes run empty. An owner that goes on after
    // its cache gives its own answer.
    void OnEmpty(CSceneContext& context) override;

    // Makes and keeps a state of the type without opening it, so an owner
    // can build states ahead of their first use. A state already kept for
    // the type stays. Returns the factory's result.
    CSmartPointer<CCompositeNode> CreateScene(int type, CSceneContext& context);
    // Resets the kept state of the type (made first when there is none),
    // makes it current and pushes its entry. A type the factory cannot make
    // changes nothing and answers false.
    bool Open(int type, CSceneContext& context);

protected:
    // Every kept state, in ascending type order.
    template <typename Visit>
    void ForEachKeptScene(Visit&& visit) const
    {
        for (const auto& [type, scene] : scenes_) visit(*scene);
    }

private:
    void CarryOut(int request, int argument, CSceneContext& context) override;
    // A caller called without keep is reset; one kept resumes untouched. An
    // empty stack leaves the current state as it was.
    void UncoverCaller(CSceneContext& context) override;
    void JumpTo(int type, CSceneContext& context);
    void MarkTop(bool reopen);
    CSmartPointer<CCompositeNode> KeptState(int type) const;
    // The kept state of the type, made when there is none; empty, and
    // logged, when the factory cannot make it.
    CSmartPointer<CCompositeNode> ObtainState(int type, CSceneContext& context);

    // In this order so that destruction releases the current state first,
    // then the kept states.
    std::map<int, CSmartPointer<CCompositeNode>> scenes_;
    CSmartPointer<CCompositeNode> current_;
};

} // namespace QLN
