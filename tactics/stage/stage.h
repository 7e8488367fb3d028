// CStage: the factory of a battle's mode stack. It creates every mode once
// when the battle starts, keeps each under its number and hands out the same
// object at every call; numbers from 73 on run the stage file's functions.
// The stage classes of each stage type come from a registry that the
// program fills at start-up, as do the makers of modes from higher layers.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "framework/scene_manager.h"
#include "tactics/stage/stage_program.h"

namespace QLN::SLG {

class CWorld;

class CStage : public CStateFactory {
public:
    ~CStage() override;

    // Numbers from 73 on go to GetCustomState; others are looked up among
    // the registered modes. A number the stage cannot serve gets a runner
    // without a block, which returns to its caller at once.
    void Create(CSmartPointer<CCompositeNode>& state, int number) override;
    // A new runner on the function block of the number; one without a block
    // when the program holds none.
    virtual void GetCustomState(CSmartPointer<CCompositeNode>& state, int number);
    // The modes every stage shares, in their fixed order.
    virtual void BuildCommonStates(CWorld& world);
    // The stage's own modes; none in the base.
    virtual void BuildStageStates(CWorld& world) {}
    // Clears the stage's flags at a fresh start; nothing in the base.
    virtual void InitStageFlags(CWorld& world) {}

    void SetProgram(CSmartPointer<CStageProgram> program) { program_ = std::move(program); }
    const CSmartPointer<CStageProgram>& GetProgram() const { return program_; }

protected:
    // Resets the new mode with the world and keeps it under the number.
    void Register(int number, std::unique_ptr<CCompositeNode> mode, CWorld& world);
    // Resets the new mode and keeps it under the number unless a mode is
    // there already, which stays (false).
    bool Insert(int number, std::unique_ptr<CCompositeNode> mode, CWorld& world);
    // The mode kept under the number; empty when none is.
    CSmartPointer<CCompositeNode> FindMode(int number) const;

private:
    // Declared first so the program link is released before the modes.
    std::map<int, CSmartPointer<CCompositeNode>> modes_;
    CSmartPointer<CStageProgram> program_;
};

using StageMaker = std::function<std::unique_ptr<CStage>()>;

// Registers the stage class of a stage-script type (0..9); other types are
// ignored. Types 4 and 8 share a class, so both are registered.
void RegisterStageClass(int type, StageMaker maker);
void ClearStageClasses();
// A new stage of the type; null for a type outside 0..9 or without a class.
std::unique_ptr<CStage> CreateStage(int type);

} // namespace QLN::SLG
