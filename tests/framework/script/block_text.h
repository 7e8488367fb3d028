// Command blocks as text ("PUSH 12, SE 7"): tests write the blocks they run
// and compare what a compiler or library appended with one string.
#pragma once

#include <climits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/script/call_command.h"
#include "framework/script/command.h"
#include "framework/script/fade_command.h"
#include "framework/script/keyframe_command.h"
#include "framework/script/sound_command.h"

namespace QLN::test {

inline std::string CommandText(const CCommand& command)
{
    const std::string operand = " " + std::to_string(command.GetOperand());
    if (dynamic_cast<const CPushCommand*>(&command)) return "PUSH" + operand;
    if (dynamic_cast<const CCallCommand*>(&command)) return "CALL" + operand;
    if (dynamic_cast<const CReturnCommand*>(&command)) return "RETURN";
    if (dynamic_cast<const CBgmCommand*>(&command)) return "BGM" + operand;
    if (dynamic_cast<const CSeCommand*>(&command)) return "SE" + operand;
    if (dynamic_cast<const CSeWaitCommand*>(&command)) return "SEWAIT" + operand;
    if (dynamic_cast<const CHoldKeyframeCommand*>(&command)) return "HOLD";
    if (dynamic_cast<const CEndCommand*>(&command)) return "END";
    if (dynamic_cast<const CFadeCommand*>(&command)) return "FADE";
    return "?";
}

// `name` lets a script's own commands join the text.
inline std::string BlockText(const CCommandBlock& block, std::string (*name)(const CCommand&) = CommandText)
{
    std::string text;
    for (int index = 0; index < block.GetCommandCount(); ++index) {
        if (index > 0) text += ", ";
        text += name(*block.GetCommand(index));
    }
    return text;
}

// Builds a block from its text; an unknown word adds nothing.
inline CSmartPointer<CCommandBlock> MakeBlock(const std::string& text)
{
    CSmartPointer<CCommandBlock> block(new CCommandBlock);
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        if (word.ends_with(",")) word.pop_back();
        int operand = 0;
        if (word != "RETURN" && word != "HOLD" && word != "END") {
            words >> operand;
            words.ignore(1);
        }
        std::unique_ptr<CCommand> command;
        if (word == "PUSH") command = std::make_unique<CPushCommand>(operand);
        if (word == "CALL") command = std::make_unique<CCallCommand>(operand);
        if (word == "RETURN") command = std::make_unique<CReturnCommand>();
        if (word == "BGM") command = std::make_unique<CBgmCommand>(operand);
        if (word == "SE") command = std::make_unique<CSeCommand>(operand);
        if (word == "SEWAIT") command = std::make_unique<CSeWaitCommand>(operand);
        if (word == "HOLD") command = std::make_unique<CHoldKeyframeCommand>();
        if (command) block->AddCommand(std::move(command));
    }
    return block;
}

// The stack cannot tell its size, so tests put a marker at its bottom and
// take the values back down to it.
constexpr int StackBottom = INT_MIN;

// The values above the marker, bottom first; the marker is popped too.
inline std::vector<int> DrainValues(CSceneContext& context)
{
    std::vector<int> values;
    // Bounded: a command that popped the marker leaves an empty stack, which
    // reads 0 for ever.
    for (int taken = 0; taken < 64 && context.TopValue() != StackBottom; ++taken) {
        values.insert(values.begin(), context.TopValue());
        context.PopValue();
    }
    context.PopValue();
    return values;
}

} // namespace QLN::test
