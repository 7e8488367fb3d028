// An adventure context for the adventure tests: the story world's headless
// game and database, both message windows built and linked, a background
// window, a screen to draw on, and helpers that run commands and show
// compiled blocks as text.
#pragma once

#include <memory>
#include <string>

#include "story/adventure/adv_commands.h"
#include "story/adventure/adv_scene.h"
#include "tests/framework/script/block_text.h"
#include "tests/story/story_world.h"

namespace QLN::AdvTest {

inline std::string AdvCommandText(const CCommand& command)
{
    const std::string operand = " " + std::to_string(command.GetOperand());
    if (auto* window = dynamic_cast<const CWindowCtrlCommand*>(&command))
        return "WINDOW" + operand + (window->GetFlag() ? " on" : " off");
    if (dynamic_cast<const CPartyCtrlCommand*>(&command)) return "PARTY" + operand;
    if (dynamic_cast<const CSetNextScenarioCommand*>(&command)) return "NEXT" + operand;
    return test::CommandText(command);
}

inline std::string AdvBlockText(const CCommandBlock& block) { return test::BlockText(block, AdvCommandText); }

class AdvWorld {
public:
    AdvWorld()
    {
        context.game = world.context.game;
        context.input = world.context.input;
        context.screen = &screen;
        for (int side : {0, 1}) {
            windows[side].SetSide(side);
            windows[side].OnInit(context);
            context.messageWindows[side] = CSmartPointer<CMessageWindow>::Link(&windows[side]);
        }
        backWindow.OnInit(context);
        context.backWindow = CSmartPointer<CAdvBackWindow>::Link(&backWindow);
    }

    // Every command of the block once, in order, as one update pass.
    void Execute(const CCommandBlock& block)
    {
        context.pass = true;
        for (int index = 0; index < block.GetCommandCount(); ++index) block.GetCommand(index)->Dispatch(context);
    }

    CGameDatabase& Database() { return world.Database(); }
    CFadeLayer& Fade() { return *world.Game().GetFadeLayer(); }

    StoryTest::StoryWorld world;
    CSmartPointer<CFastPlane> screen{new CFastPlane(640, 480)};
    CAdvContext context;
    CMessageWindow windows[2];
    CAdvBackWindow backWindow;
};

} // namespace QLN::AdvTest
