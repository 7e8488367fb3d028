// The stage the tactics tests run battles with until the stage classes of
// the stage types exist: a start event that runs "START" once per battle,
// a turn-end check, a phase change and hooks that return at once and count
// their calls. It traces every number the mode stack asks it for.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "tactics/stage/stage.h"

namespace QLN::SLG::Testing {

class CTestStage : public CStage {
public:
    // Stage flag 0: the start event has run in this battle.
    static constexpr int StartEventFlag = 0;

    void Create(CSmartPointer<CCompositeNode>& state, int number) override;
    void BuildStageStates(CWorld& world) override;
    void InitStageFlags(CWorld& world) override;
    // A stand-in or driver under the number, replacing what is there.
    void AddMode(int number, std::unique_ptr<CCompositeNode> mode, CWorld& world) { Register(number, std::move(mode), world); }

    // The turn up to which an open bonus is earned by a victory.
    int turnLimit = 0;
    // Calls of the modes that only return (35, 66, 68 to 71).
    std::map<int, int> hookCalls;
    // Every number asked for, in order.
    std::vector<int> requested;
};

// CTestStage for all ten stage types, for the life of the object.
class TestStageRegistration {
public:
    TestStageRegistration();
    ~TestStageRegistration();
    TestStageRegistration(const TestStageRegistration&) = delete;
    TestStageRegistration& operator=(const TestStageRegistration&) = delete;
};

// A stand-in that leaves the next scripted answer (then -1 when none is
// left) and returns, counting its openings: the command menu and the end of
// action of the scenarios.
class CScriptedAnswerMode : public CCompositeNode {
public:
    explicit CScriptedAnswerMode(std::vector<int> answers) : answers_(std::move(answers)) {}
    void OnInit(CSceneContext& context) override { ++openings; }
    void Update(CSceneContext& context) override;

    int openings = 0;

private:
    std::vector<int> answers_;
    std::size_t next_ = 0;
};

// A mode that calls the number it is given and records each number that
// returns to it.
class CCallerMode : public CCompositeNode {
public:
    explicit CCallerMode(int callee) : callee_(callee) {}
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;

    std::vector<int> resumedBy;

private:
    int callee_;
};

} // namespace QLN::SLG::Testing
