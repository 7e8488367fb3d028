// States for the state-manager tests: each logs what happens to it (made,
// initialised, updated, drawn, reset, resumed, destroyed) and, on each
// update, carries out the next requests scripted for its type.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "framework/scene_manager.h"

namespace QLN::test {

using TraceLog = std::vector<std::string>;

// One request a state makes of its manager.
struct Request {
    int code;   // CStateManager::Request
    int type = 0;
};

// Per type, the requests of each of its updates in turn (all instances of a
// type share the queue, so a rebuilt state carries on where the last ended).
using RequestScript = std::map<int, std::deque<std::vector<Request>>>;

inline void MakeRequest(CStateManager& manager, const Request& request)
{
    switch (request.code) {
    case CStateManager::RequestCall: manager.Call(request.type, false); break;
    case CStateManager::RequestCallKeep: manager.Call(request.type, true); break;
    case CStateManager::RequestReturn: manager.Return(); break;
    case CStateManager::RequestJump: manager.Jump(request.type); break;
    case CStateManager::RequestExit: manager.Exit(); break;
    default: break;
    }
}

class CTraceState : public CCompositeNode {
public:
    CTraceState(int type, int serial, TraceLog& log, RequestScript& script)
        : name_(std::to_string(type) + "#" + std::to_string(serial)), type_(type), log_(log), script_(script)
    {
    }
    ~CTraceState() override { log_.push_back("destroy " + name_); }

    void OnInit(CSceneContext&) override
    {
        log_.push_back("init " + name_ + " over " + std::to_string(GetManager()->GetCurrentType()));
    }
    int OnResume(int returnedType, CSceneContext&) override
    {
        log_.push_back("resume " + name_ + " from " + std::to_string(returnedType));
        return 0;
    }
    void Reset(CSceneContext&) override { log_.push_back("reset " + name_); }
    void Update(CSceneContext&) override
    {
        log_.push_back("update " + name_);
        auto& queue = script_[type_];
        if (queue.empty()) return;
        for (const Request& request : queue.front()) MakeRequest(*GetManager(), request);
        queue.pop_front();
    }
    void DrawChildren(CSceneContext&) override { log_.push_back("draw " + name_); }

private:
    std::string name_;
    int type_;
    TraceLog& log_;
    RequestScript& script_;
};

// Knows the types 0 to 9; every state it makes gets the next serial number.
class CTraceFactory : public CStateFactory {
public:
    CTraceFactory(TraceLog& log, RequestScript& script) : log_(log), script_(script) {}

    void Create(CSmartPointer<CCompositeNode>& state, int type) override
    {
        if (type < 0 || type > 9) return;
        state = CSmartPointer<CCompositeNode>(new CTraceState(type, ++made_, log_, script_));
    }

private:
    TraceLog& log_;
    RequestScript& script_;
    int made_ = 0;
};

// Runs a manager for whole frames (update pass, then draw pass) over one
// context, as the frame loop does.
template <typename Manager>
class CTracedManager : public Manager {
public:
    explicit CTracedManager(TraceLog& log) : log_(log) {}
    void OnEmpty(CSceneContext&) override { log_.push_back("empty"); }

private:
    TraceLog& log_;
};

template <typename Manager>
struct ManagerFixture {
    TraceLog log;
    RequestScript script;
    CSceneContext context;
    CTracedManager<Manager> manager{log};

    ManagerFixture() { manager.SetFactory(CSmartPointer<CStateFactory>(new CTraceFactory(log, script))); }

    void RunFrame()
    {
        context.pass = true;
        manager.Dispatch(context);
        context.pass = false;
        manager.Dispatch(context);
    }
};

} // namespace QLN::test
