// How a battle-demo character turns names and special keyframes into nodes.
#include "battle/demo/demo_chara.h"

#include <algorithm>
#include <array>
#include <utility>

#include "battle/demo/demo_commands.h"
#include "battle/demo/demo_message_box.h"
#include "battle/demo/demo_msg.h"
#include "battle/demo/one_shot_clip.h"
#include "framework/script/command_list.h"

namespace QLN::Demo {
namespace {

struct OpponentPose {
    std::string_view name;     // as weapon files write it
    std::string_view poseName; // in the opponent's pose file
};

// Numbered from FirstOpponentNumber down. The symbol grammar gives an
// unresolved name -1, so low numbers would turn a misspelt name into an
// opponent pose.
constexpr int FirstOpponentNumber = -1001;
constexpr std::array<OpponentPose, 12> OpponentPoses = {{
    {"DEF_HIT", "DAMAGE"},
    {"DEF_AVOID", "AVOID"},
    {"DEF_DEFENCE", "DEFENCE"},
    {"DEF_DEFAULT", "DEFAULT"},
    {"DEF_HIT_SIZE", "DAMAGE_SIZE"},
    {"DEF_AVOID_SIZE", "AVOID_SIZE"},
    {"DEF_DEFENCE_SIZE", "DEFENCE_SIZE"},
    {"DEF_DEFAULT_SIZE", "DEFAULT_SIZE"},
    {"DEF_HIT_ROTATE", "DAMAGE_ROTATE"},
    {"DEF_AVOID_ROTATE", "AVOID_ROTATE"},
    {"DEF_DEFENCE_ROTATE", "DEFENCE_ROTATE"},
    {"DEF_DEFAULT_ROTATE", "DEFAULT_ROTATE"},
}};

constexpr std::array<std::string_view, 4> OneShotPoses = {"ATTACK", "HIT", "DEFENCE", "AVOID"};

// The opponent pose of the number, null for any other number.
const OpponentPose* FindOpponentPose(int id)
{
    const int index = FirstOpponentNumber - id;
    if (index < 0 || index >= static_cast<int>(OpponentPoses.size())) return nullptr;
    return &OpponentPoses[static_cast<size_t>(index)];
}

// A runner of its own over a block of the one command.
std::unique_ptr<CNode> MakeRunner(std::unique_ptr<CCommand> command)
{
    CSmartPointer<CCommandBlock> block(new CCommandBlock);
    block->AddCommand(std::move(command));
    auto runner = std::make_unique<CRetryCommandList>();
    runner->SetBlock(std::move(block));
    return runner;
}

} // namespace

CDemoChara::CDemoChara()
{
    RegisterOpponentNames();
}

int CDemoChara::OpponentNumber(std::string_view name)
{
    const auto found = std::find_if(OpponentPoses.begin(), OpponentPoses.end(),
                                    [name](const OpponentPose& pose) { return pose.name == name; });
    if (found == OpponentPoses.end()) return -1;
    return FirstOpponentNumber - static_cast<int>(found - OpponentPoses.begin());
}

void CDemoChara::RegisterOpponentNames()
{
    for (const OpponentPose& pose : OpponentPoses) GetNames().Add(std::string(pose.name), OpponentNumber(pose.name));
}

void CDemoChara::Clear()
{
    CSymbolLibrary::Clear();
    opponent_.Clear();
    RegisterOpponentNames();
}

std::unique_ptr<CNode> CDemoChara::CreateSymbol(int id)
{
    if (const OpponentPose* pose = FindOpponentPose(id)) return opponent_.CreateByName(pose->poseName);
    return CSymbolLibrary::CreateSymbol(id);
}

std::unique_ptr<CNode> CDemoChara::CreateByName(std::string_view name)
{
    if (std::find(OneShotPoses.begin(), OneShotPoses.end(), name) != OneShotPoses.end()) {
        auto clip = std::make_unique<COneShotClip>();
        BuildClipByName(name, *clip);
        return clip;
    }
    if (name == "DEF_DEATH") return opponent_.CreateByName("DEATH");
    return CreateSymbol(GetNames().FindAsked(name, "symbol"));
}

std::unique_ptr<CNode> CDemoChara::CreateSoundNode(int kind, const CKeyframeRecord& record)
{
    const int value = record.parameters[0];
    switch (kind) {
    case NodeKindBackVelocity: return MakeRunner(std::make_unique<CBackVelocityCommand>(value));
    case NodeKindBackVisibility: return MakeRunner(std::make_unique<CBackDrawCommand>(value));
    case NodeKindMessage: return CreateLineNode(value);
    default: return CSymbolLibrary::CreateSoundNode(kind, record);
    }
}

bool CDemoChara::HasAttackLine(const CDemoMsg* line) const
{
    return attackLines_ != nullptr && line != nullptr
        && std::ranges::any_of(attackLines_->entries, [line](const auto& entry) { return entry.get() == line; });
}

// A line the attack lines lack, or no box to show it in, shows nothing.
std::unique_ptr<CNode> CDemoChara::CreateLineNode(int lineNumber)
{
    if (attackLines_ == nullptr || messageBox_ == nullptr || lineNumber < 0
        || lineNumber >= static_cast<int>(attackLines_->entries.size()))
        return std::make_unique<CNode>();
    CDemoMsg* line = attackLines_->entries[static_cast<size_t>(lineNumber)].get();
    if (line == nullptr) return std::make_unique<CNode>();
    return std::make_unique<CDemoMessageCommand>(messageBox_->AddMessage(line));
}

} // namespace QLN::Demo
