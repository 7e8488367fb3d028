// The stage base: the mode map, the factory call and the stage registry.
#include "tactics/stage/stage.h"

#include <array>
#include <cstdio>
#include <cstdlib>

#include "framework/script/command_list.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/mode_registry.h"
#include "tactics/stage/stage_log.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

constexpr int StageTypeCount = 10;

std::array<StageMaker, StageTypeCount>& StageClasses()
{
    static std::array<StageMaker, StageTypeCount> makers;
    return makers;
}

// With QLN_LOG set, one line naming a mode number the stage cannot serve.
void LogUnservedMode(int number)
{
    if (std::getenv("QLN_LOG") == nullptr) return;
    std::fprintf(stderr, "stage: no mode %d, the caller resumes at once\n", number);
}

} // namespace

CStage::~CStage()
{
    program_.Release();
    modes_.clear();
}

void CStage::Create(CSmartPointer<CCompositeNode>& state, int number)
{
    if (number >= ModeFirstFunction) {
        GetCustomState(state, number);
        // Every stage function and named state that starts, however it was
        // called; a caller stays on the stack, so none starts twice.
        if (program_ && IsStageLogOn()) LogStageEvent(program_->FindFunctionName(number), number);
        return;
    }
    auto found = modes_.find(number);
    if (found != modes_.end()) {
        state = found->second;
        return;
    }
    LogUnservedMode(number);
    // A runner without a block returns to its caller at its first update.
    state = CSmartPointer<CCompositeNode>(new CCommandList);
}

void CStage::GetCustomState(CSmartPointer<CCompositeNode>& state, int number)
{
    auto* runner = new CCommandList;
    state = CSmartPointer<CCompositeNode>(runner);
    CSmartPointer<CCommandBlock> block = program_ ? program_->ShareFunctionBlock(number) : nullptr;
    if (block) {
        runner->SetBlock(std::move(block));
    } else {
        LogUnservedMode(number);
    }
}

void CStage::BuildCommonStates(CWorld& world)
{
    for (int number : CommonModeOrder) {
        if (const ModeMaker* maker = FindModeMaker(number)) Register(number, (*maker)(), world);
    }
}

void CStage::Register(int number, std::unique_ptr<CCompositeNode> mode, CWorld& world)
{
    mode->Reset(world);
    modes_[number] = CSmartPointer<CCompositeNode>(mode.release());
}

bool CStage::Insert(int number, std::unique_ptr<CCompositeNode> mode, CWorld& world)
{
    mode->Reset(world);
    return modes_.try_emplace(number, CSmartPointer<CCompositeNode>(mode.release())).second;
}

CSmartPointer<CCompositeNode> CStage::FindMode(int number) const
{
    const auto found = modes_.find(number);
    return found == modes_.end() ? CSmartPointer<CCompositeNode>() : found->second;
}

void RegisterStageClass(int type, StageMaker maker)
{
    if (type < 0 || type >= StageTypeCount) return;
    StageClasses()[static_cast<std::size_t>(type)] = std::move(maker);
}

void ClearStageClasses()
{
    for (StageMaker& maker : StageClasses()) maker = nullptr;
}

std::unique_ptr<CStage> CreateStage(int type)
{
    if (type < 0 || type >= StageTypeCount) return nullptr;
    const StageMaker& maker = StageClasses()[static_cast<std::size_t>(type)];
    if (!maker) return nullptr;
    LogStageMade(type);
    return maker();
}

} // namespace QLN::SLG
