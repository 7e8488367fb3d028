// An adventure context for the adventure tests: the story world's headless
// game and database, both message windows built and linked, a background
// window, a screen to draw on, and helpers that run commands and show
// compiled blocks as text.
#pragma once

#include <memory>
#include <string>

#include "framework/name_table.h"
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
    explicit AdvWorld(const std::string& inputScript = "") : world(inputScript)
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

    // The names the tests' scripts use: MIRA (face 3: DEFAULT, SMILE), the
    // characters ALLY_A 4 and ALLY_B 6, the sound CHIME 2, the tune EVENT 0
    // and the chapter 02_T 1.
    void AddNames()
    {
        FaceNames = CNameTable();
        FaceNames.Add("MIRA", 3);
        auto face = std::make_unique<CFace>();
        face->expressionNames.Add("DEFAULT", 0);
        face->expressionNames.Add("SMILE", 1);
        Database().faces.faces[3] = std::move(face);
        CharaIdNames = CNameTable();
        CharaIdNames.Add("ALLY_A", 4);
        CharaIdNames.Add("ALLY_B", 6);
        SeNames = CNameTable();
        SeNames.Add("CHIME", 2);
        BgmNames = CNameTable();
        BgmNames.Add("EVENT", 0);
        Database().scenarios.names.Add("02_T", 1);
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
