// A world of the headless battle game (no map) with a real stage-script
// object as its mode stack's factory, below a caller that opens one of the stage's ids
// at a time, as the battle flow does, and records what returned to it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "stages/stage_classes.h"
#include "tactics/stage/stage_log.h"
#include "tactics/world/mode_stack.h"
#include "tactics/world/world.h"
#include "tests/tactics/world/battle_game.h"

namespace QLN::SLG::Testing {

// The stage classes in the registry for the life of the object.
class StageClassRegistration {
public:
    StageClassRegistration() { RegisterStageClasses(); }
    ~StageClassRegistration() { ClearStageClasses(); }
    StageClassRegistration(const StageClassRegistration&) = delete;
    StageClassRegistration& operator=(const StageClassRegistration&) = delete;
};

// The stage log's lines for the life of the object.
struct StageLogCapture {
    StageLogCapture()
    {
        SetStageLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~StageLogCapture() { SetStageLogSink({}); }
    StageLogCapture(const StageLogCapture&) = delete;
    StageLogCapture& operator=(const StageLogCapture&) = delete;

    // The names of the events called, in order.
    std::vector<std::string> Events() const
    {
        std::vector<std::string> names;
        for (const std::string& line : lines) {
            if (line.rfind("event ", 0) == 0) names.push_back(line.substr(6, line.rfind(' ') - 6));
        }
        return names;
    }

    std::vector<std::string> lines;
};

// Calls its target whenever one is set; records each id that returns.
class CStageOpener : public CCompositeNode {
public:
    void Update(CSceneContext& context) override
    {
        if (target_ < 0) return;
        const int target = target_;
        target_ = -1;
        GetManager()->Call(target, true);
    }
    int OnResume(int returnedType, CSceneContext& context) override
    {
        resumedBy.push_back(returnedType);
        return 0;
    }
    void SetTarget(int id) { target_ = id; }

    std::vector<int> resumedBy;

private:
    int target_ = -1;
};

// Serves the opener under its own number and everything else through the
// stage, which it owns.
class CStageBenchFactory : public CStateFactory {
public:
    static constexpr int OpenerNumber = 1000;

    CStageBenchFactory(CStageOpener& opener, std::unique_ptr<CStage> stage) : opener_(opener), stage_(std::move(stage)) {}
    void Create(CSmartPointer<CCompositeNode>& state, int number) override
    {
        if (number == OpenerNumber) {
            state = CSmartPointer<CCompositeNode>::Link(&opener_);
        } else {
            stage_->Create(state, number);
        }
    }
    CStage& GetStage() { return *stage_; }

private:
    CStageOpener& opener_;
    std::unique_ptr<CStage> stage_;
};

class StageBench {
public:
    // Add the stage file's functions and unit names to `world` before Build.
    explicit StageBench(BattleGame& game) : worldOwner_(game.MakeWorld()), world(*worldOwner_) { world.pass = true; }

    // The stage of the type built as at a fresh battle start (without the
    // common modes, which these tests never open); false without a class.
    bool Build(int type, bool freshStart = true) { return Build(CreateStage(type), freshStart); }
    bool Build(std::unique_ptr<CStage> made, bool freshStart = true)
    {
        if (!made) return false;
        stage = made.get();
        stage->SetProgram(CSmartPointer<CStageProgram>::Link(&world.GetStageProgram()));
        stage->BuildStageStates(world);
        if (freshStart) stage->InitStageFlags(world);
        auto* factory = new CStageBenchFactory(opener, std::move(made));
        stack = std::make_unique<CModeStack>(CSmartPointer<CStateFactory>(factory));
        world.SetModeStack(CSmartPointer<CModeStack>::Link(stack.get()));
        stack->Jump(CStageBenchFactory::OpenerNumber);
        stack->Update(world);
        return true;
    }

    // Opens the id and runs frames until it has returned to the opener;
    // false when the cap came first. `frames` counts the frames it took.
    bool Open(int id, int cap = 20)
    {
        const std::size_t returnsBefore = opener.resumedBy.size();
        opener.SetTarget(id);
        for (frames = 1; frames <= cap; ++frames) {
            stack->Update(world);
            if (opener.resumedBy.size() > returnsBefore) return true;
        }
        return false;
    }

private:
    std::unique_ptr<CWorld> worldOwner_;

public:
    CWorld& world;
    CStageOpener opener;
    CStage* stage = nullptr;   // owned by the stack's factory
    std::unique_ptr<CModeStack> stack;
    int frames = 0;
};

} // namespace QLN::SLG::Testing
