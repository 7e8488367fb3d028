// Stacks of states (top-level scenes, adventure states, battle modes) that
// change only when a state asks its manager by a request code; the manager
// makes states by number through a factory. CScene is the base of the
// top-level scenes, each running its children on a context of its own.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "framework/node.h"

namespace QLN {

class CStateFactory {
public:
    virtual ~CStateFactory() = default;
    // Sets `state` to a new state of the type, or leaves it empty for a type
    // the factory does not know.
    virtual void Create(CSmartPointer<CCompositeNode>& state, int type) = 0;
};

// What every state manager offers its states: the request interface. A
// request is carried out in the manager's next update; a later request made
// before then replaces an earlier one.
class CStateManager : public CNode {
public:
    // The pending request, kept in the node's state field.
    enum Request {
        RequestNone = 0,
        RequestCall = 1,       // call, releasing the caller
        RequestCallKeep = 2,   // call, keeping the caller alive below
        RequestReturn = 3,
        RequestJump = 4,
        RequestExit = 5,
    };

    CSmartPointer<CStateFactory>& GetFactory() { return factory_; }
    void SetFactory(CSmartPointer<CStateFactory> factory) { factory_ = std::move(factory); }

    void Call(int type, bool keep);
    void Return() { SetState(RequestReturn); }
    void Jump(int type);
    void Exit() { SetState(RequestExit); }

    // -1 when the stack is empty.
    virtual int GetCurrentType() const = 0;
    // The state that is updated and drawn; empty when there is none.
    virtual CSmartPointer<CCompositeNode> GetCurrentScene() const = 0;
    virtual bool IsEmpty() const = 0;
    // The stack ran empty, or Exit was requested. Each use of a manager says
    // what that means for it.
    virtual void OnEmpty(CSceneContext& context) {}

protected:
    explicit CStateManager(CSmartPointer<CStateFactory> factory) : factory_(std::move(factory)) {}

    bool HasRequest() const { return GetState() != RequestNone; }
    // The pending request, cleared; `argument` receives the type that goes
    // with it.
    int TakeRequest(int& argument);
    // A new state of the type from the factory, linked to this manager and
    // initialised; empty when the factory knows no such type.
    CSmartPointer<CCompositeNode> MakeState(int type, CSceneContext& context);

private:
    CSmartPointer<CStateFactory> factory_;
    int argument_ = 0;
};

// What the scene manager and the scene cache share: a stack of entries,
// bottom first, each naming its state's type, and the request loop, the pop
// and the return that work on it. Each says how a call or jump opens a state
// (CarryOut) and how the caller under a returning state comes back
// (UncoverCaller).
template <typename Entry>
class CStateStack : public CStateManager {
public:
    // Carries out requests until none is pending, dispatching the current
    // state after each, so a chain of requests completes within one frame.
    void Update(CSceneContext& context) override
    {
        do {
            int argument = 0;
            const int request = TakeRequest(argument);
            CarryOut(request, argument, context);
            DispatchCurrent(context);
        } while (HasRequest());
    }
    void Draw(CSceneContext& context) override { DispatchCurrent(context); }

    int GetCurrentType() const override { return entries_.empty() ? -1 : entries_.back().type; }
    bool IsEmpty() const override { return entries_.empty(); }

protected:
    using CStateManager::CStateManager;

    virtual void CarryOut(int request, int argument, CSceneContext& context) = 0;
    // The entry now on top was uncovered by a return: its state becomes current.
    virtual void UncoverCaller(CSceneContext& context) = 0;

    void PopTop()
    {
        if (!entries_.empty()) entries_.pop_back();
    }
    // The top entry leaves; the caller under it comes back and resumes, or
    // the manager runs empty.
    void ReturnToCaller(CSceneContext& context)
    {
        const int returningType = GetCurrentType();
        PopTop();
        if (entries_.empty()) {
            OnEmpty(context);
            return;
        }
        UncoverCaller(context);
        if (CCompositeNode* caller = GetCurrentScene().get()) caller->OnResume(returningType, context);
    }

    std::vector<Entry> entries_;   // bottom first

private:
    void DispatchCurrent(CSceneContext& context)
    {
        if (CCompositeNode* current = GetCurrentScene().get()) current->Dispatch(context);
    }
};

struct SceneManagerEntry {
    int type;
    CSmartPointer<CCompositeNode> scene;   // empty while released or unknown
};

// Runs only the top state of its stack. A state leaves the stack for good:
// a caller released by a call comes back as a new object of its type.
class CSceneManager : public CStateStack<SceneManagerEntry> {
public:
    explicit CSceneManager(CSmartPointer<CStateFactory> factory = {}) : CStateStack(std::move(factory)) {}
    ~CSceneManager() override;

    // The loop of CStateStack, with the count of refused calls started anew.
    void Update(CSceneContext& context) override;

    CSmartPointer<CCompositeNode> GetCurrentScene() const override;
    // What a call that would make the stack deeper than its limit does
    // (scripts that call themselves for ever stop there).
    enum class DepthOverflow {
        EmptyStack,     // the stack empties, and OnEmpty ends its owner
        ResumeCaller,   // answered at once: the caller resumes as from a state that returned
    };
    // 0 entries sets no limit.
    void SetDepthLimit(int entries, DepthOverflow overflow = DepthOverflow::EmptyStack)
    {
        depthLimit_ = entries;
        depthOverflow_ = overflow;
    }

private:
    void CarryOut(int request, int argument, CSceneContext& context) override;
    // A caller released by the call comes back as a new object.
    void UncoverCaller(CSceneContext& context) override;
    // The entry goes on the stack only after the state's OnInit, so the
    // state still sees its caller as the current type there.
    void Push(int type, CSceneContext& context);
    void RefuseCall(int type, CSceneContext& context);

    int depthLimit_ = 0;
    DepthOverflow depthOverflow_ = DepthOverflow::EmptyStack;
    int callsRefusedInUpdate_ = 0;
};

// The base of the top-level scenes. Its children work on the scene's own
// context; the scene's own Update, OnInit and OnResume get its parent's.
class CScene : public CNodeList {
public:
    explicit CScene(std::unique_ptr<CSceneContext> context = std::make_unique<CSceneContext>());

    // Tests neither the active nor the visible flag.
    void Dispatch(CSceneContext& parentContext) override;
    // The walk leaves the owner alone: the scene owns its context for good.
    void UpdateChildren(CSceneContext& ownContext) override;
    // Takes the shared links from the parent context; every scene's OnInit
    // calls it first.
    virtual void InheritContext(CSceneContext& parentContext);

    CSceneContext& GetContext() { return *context_; }
    const CSceneContext& GetContext() const { return *context_; }

private:
    std::unique_ptr<CSceneContext> context_;
};

} // namespace QLN
