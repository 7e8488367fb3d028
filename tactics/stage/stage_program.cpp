/*
 * Holds one stage file's compiled results: script function blocks, the names leading to their ids,
 * training sets, effects and unit names. The three preset names are added at construction and
 * again after Clear, so they always hold the first ids. Reading a file declares names, begins
 * functions and adds training sets; the battle then looks blocks up by id or name.
 */
#include "tactics/stage/stage_program.h"

namespace QLN::SLG {
namespace {

// Names that call built-in modes: the objective window, the removal of
// destroyed units and the penalty window.
struct PresetName {
    const char* name;
    int modeId;
};
constexpr PresetName PresetNames[] = {{"VICTORY_VIEW", 35}, {"ATTACK_DEL", 19}, {"PENALTY", 60}};

} // namespace

CStageProgram::CStageProgram()
{
    // Presets first, so nameCount_ starts at 3 and the first declared function gets 73 + 3 = 76.
    AddPresetNames();
}

void CStageProgram::Clear()
{
    mapId_ = -1;
    stageType_ = -1;
    functionBlocks_.clear();
    // The name table and its count are reset together, then the presets go back in, so ids restart
    // at 76.
    names_ = CNameTable();
    nameCount_ = 0;
    AddPresetNames();
    trainingSets_.clear();
    nextTrainingSet_ = 0;
    effects_.Clear();
    unitNames_ = CNameTable();
    currentBlock_.Release();
}

void CStageProgram::AddPresetNames()
{
    for (const PresetName& preset : PresetNames) {
        names_.Add(preset.name, preset.modeId);
        ++nameCount_;
    }
}

void CStageProgram::DeclareStageFunction(const std::string& name)
{
    // A preset name also counts as known, so a function named like a preset stores its block under
    // that mode's id.
    if (names_.Find(name) >= 0) return;
    names_.Add(name, FunctionIdBase + nameCount_);
    ++nameCount_;
}

void CStageProgram::RegisterStageFunction(const std::string& name, CSmartPointer<CCommandBlock> block)
{
    DeclareStageFunction(name);
    // try_emplace leaves an existing block in place: a second body under the same name is not
    // stored.
    functionBlocks_.try_emplace(names_.Find(name), std::move(block));
}

void CStageProgram::BeginStageFunction(const std::string& name)
{
    // currentBlock_ is replaced even when the name already has a block, so actions then append to
    // the new block that no id leads to.
    currentBlock_ = CSmartPointer<CCommandBlock>(new CCommandBlock);
    RegisterStageFunction(name, currentBlock_);
}

void CStageProgram::RegisterUnitName(const std::string& name, int unitId)
{
    unitNames_.Add(name, unitId);
}

int CStageProgram::AddTrainingSet(const CCharaProgress& trainingSet)
{
    // Numbers start at 0 and follow the order of adding: three sets get 0, 1 and 2. Clear restarts
    // them at 0.
    const int number = nextTrainingSet_++;
    trainingSets_.try_emplace(number, trainingSet);
    return number;
}

CCommandBlock* CStageProgram::FindFunctionBlock(int functionId) const
{
    const auto found = functionBlocks_.find(functionId);
    return found == functionBlocks_.end() ? nullptr : found->second.get();
}

CSmartPointer<CCommandBlock> CStageProgram::ShareFunctionBlock(int functionId) const
{
    const auto found = functionBlocks_.find(functionId);
    return found == functionBlocks_.end() ? CSmartPointer<CCommandBlock>() : found->second;
}

const CCharaProgress* CStageProgram::FindTrainingSet(int number) const
{
    const auto found = trainingSets_.find(number);
    return found == trainingSets_.end() ? nullptr : &found->second;
}

} // namespace QLN::SLG
