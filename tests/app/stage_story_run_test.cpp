// The stages' story in the real executable, headless, from `--stage`: the
// duels of the second and the last stage where they should play, and the
// last stage's trap on damaged copies of its stage file. The input clicks
// the messages through, ends the first player phase from the system menu
// and clicks the result windows of the enemy's attacks, so each run reaches
// the battle's first end-of-turn check. QUENNA's defeat on damaged copies
// of her stage is played by the battle bot in a game of this process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/scene_registry.h"
#include "database/game_database.h"
#include "framework/file/file_accessor.h"
#include "platform/application.h"
#include "platform/input_script.h"
#include "platform/silent_sound_device.h"
#include "stages/stage_classes.h"
#include "stages/turn_end_check.h"
#include "tactics/map/map.h"
#include "tactics/map_scene.h"
#include "tactics/stage/stage_file.h"
#include "tactics/stage/stage_log.h"
#include "tactics/world/world.h"
#include "tests/app/game_command.h"
#include "tests/app/headless_game.h"
#include "tests/data/demo_story_world.h"
#include "tests/support/test_folder.h"
#include "tests/support/watched_scene.h"
#include "tests/tactics/bot/battle_bot.h"

namespace {

namespace fs = std::filesystem;
using namespace QLN;

const fs::path DemoFolder = DemoData::TreeFolder(DemoData::LooseTree);

// The system menu's "フェイズ終了" row, the frame the player's phase is
// ended (after the start event, battle demos of its exchanges included), and
// the last frame a run needs (the enemy's attacks are shown in the demo too).
constexpr int PhaseEndX = 548;
constexpr int PhaseEndY = 60;
constexpr int PhaseEndFrame = 844;
constexpr int RunFrames = 3000;
// The forecast's confirm button, which each enemy attack waits for.
constexpr int ConfirmX = 558;
constexpr int ConfirmY = 384;

// Clicks on the screen's middle through the start event, the menu that a
// click there may have opened closed, the system menu from the empty cell
// at (x, y), the phase ended, then clicks through the enemy's phase,
// confirming each of its forecasts.
std::string ClicksToTheFirstCheck(int emptyX, int emptyY)
{
    std::string script;
    const auto click = [&script](int frame, int x, int y) {
        script += std::to_string(frame) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
            std::to_string(frame + 1) + " tap left\n";
    };
    const auto clickMiddle = [&click](int from, int to, bool confirm = false) {
        for (int frame = from; frame < to; frame += 10) {
            click(frame, 320, 240);
            if (confirm) click(frame + 5, ConfirmX, ConfirmY);
        }
    };
    const auto at = [](int beforePhaseEnd) { return std::to_string(PhaseEndFrame - beforePhaseEnd); };
    clickMiddle(100, PhaseEndFrame - 44);
    script += at(44) + " tap right\n" + at(24) + " mouse " + std::to_string(emptyX) + " " + std::to_string(emptyY) + "\n";
    script += at(20) + " tap left\n" + at(4) + " mouse " + std::to_string(PhaseEndX) + " " + std::to_string(PhaseEndY) + "\n";
    script += at(0) + " tap left\n";
    clickMiddle(PhaseEndFrame + 56, RunFrames, true);
    return script;
}

struct LoggedLine {
    int frame;
    std::string what;
};

std::vector<LoggedLine> ReadLog(const fs::path& file)
{
    std::vector<LoggedLine> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        const size_t space = line.find(' ');
        if (space != std::string::npos) lines.push_back({std::stoi(line.substr(0, space)), line.substr(space + 1)});
    }
    return lines;
}

// The frame of the first line that says `what`; -1 when none does.
int FirstFrame(const std::vector<LoggedLine>& lines, const std::string& what)
{
    for (const LoggedLine& line : lines)
        if (line.what == what) return line.frame;
    return -1;
}

// The id the stage program gives the function name; -1 when it has none.
int FunctionId(const fs::path& tree, const std::string& stageFile, const std::string& name)
{
    DemoData::DemoStoryWorld story(tree.string());
    SLG::CWorld world;
    world.game = story.context.game;
    SLG::LoadStageFile(stageFile, world);
    CFileAccessor::SetBaseFolder(DemoFolder.string());
    return world.GetStageProgram().FindFunctionId(name);
}

std::string Open(int id) { return "open " + std::to_string(id); }

class StageStoryRun : public testing::Test {
protected:
    struct Logs {
        std::vector<LoggedLine> scenes;
        std::vector<LoggedLine> stage;
        std::string errors;
        int firstCheck = -1;   // the frame of the first end-of-turn check
    };

    fs::path Path(const std::string& name) const { return folder_.Path() / name; }

    // `--stage` on the file of the tree with the clicks to the first check,
    // the data log on.
    Logs Play(const std::string& stageFile, int emptyX, int emptyY, const fs::path& tree = DemoFolder)
    {
        std::ofstream(Path("input.txt")) << ClicksToTheFirstCheck(emptyX, emptyY);
        const Testing::GameExit exit = Testing::RunGame(
            folder_.Path(), "QLN_LOG=1",
            "--headless --user-dir " + Path("user").string() + " --data " + tree.string() + " --seed 1 --frames " +
                std::to_string(RunFrames) + " --stage " + stageFile + " --input " + Path("input.txt").string() +
                " --scene-log " + Path("scenes.txt").string() + " --stage-log " + Path("stage.txt").string());
        EXPECT_EQ(exit.code, 0) << exit.errors;
        Logs logs{ReadLog(Path("scenes.txt")), ReadLog(Path("stage.txt")), exit.errors};
        logs.firstCheck = FirstFrame(logs.stage, "open 36");
        EXPECT_GT(logs.firstCheck, 0) << "no end-of-turn check within the run";
        return logs;
    }

    // A copy of the demo tree whose stage file went through `damage`.
    fs::path DamagedStage(const std::string& stage, const std::function<std::string(std::string)>& damage)
    {
        const fs::path tree = Path("demo");
        fs::copy(DemoFolder, tree, fs::copy_options::recursive);
        const fs::path file = tree / "data1" / "stage" / (stage + ".xml");
        std::ifstream in(file, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        in.close();
        std::ofstream(file, std::ios::binary) << damage(text);
        return tree;
    }

    Testing::CTestFolder folder_;
};

// Scene 9: the battle demo.
bool DemoShownBefore(const std::vector<LoggedLine>& scenes, int frame)
{
    for (const LoggedLine& scene : scenes)
        if (scene.what == "9" && scene.frame < frame) return true;
    return false;
}

TEST_F(StageStoryRun, SecondStagePlaysBothDuelsOnTheMapBeforeTheFirstCheck)
{
    const Logs logs = Play("data1/stage/t02.xml", 440, 270);
    for (const char* duel : {"OSKEL_VS_MOLDRAN", "OSKEL_WITH_VESTOR_VS_MOLDRAN"}) {
        const int opened = FirstFrame(logs.stage, Open(FunctionId(DemoFolder, "data1/stage/t02.xml", duel)));
        EXPECT_GT(opened, 0) << duel << " never opened";
        EXPECT_LT(opened, logs.firstCheck) << duel;
    }
    // The enemy's attacks after the phase may show the demo; the duels do not.
    EXPECT_FALSE(DemoShownBefore(logs.scenes, PhaseEndFrame)) << "the second stage's duels play on the map";
}

TEST_F(StageStoryRun, LastStageShowsPellansRescueInTheBattleDemoBeforeTheFirstCheck)
{
    {
        DemoData::DemoStoryWorld story(DemoData::LooseTree);
        const CWeapon* weapon = story.Database().weapons.Find(WeaponIdNames.Find("OLBEN_TARSK"));
        ASSERT_NE(weapon, nullptr);
        ASSERT_GE(weapon->demoSymbolId, 0) << "OLBEN_TARSK has no battle-demo pictures: the rescue cannot show";
    }
    const Logs logs = Play("data1/stage/c06.xml", 380, 400);
    const int rescue = FirstFrame(logs.stage, Open(FunctionId(DemoFolder, "data1/stage/c06.xml", "PELLAN_VS_MERRIT")));
    EXPECT_GT(rescue, 0);
    EXPECT_TRUE(DemoShownBefore(logs.scenes, logs.firstCheck));
}

// The trap sprung at the start instead of at turn 4, on damaged copies: one
// without the trap's declaration (the call finds no state and its caller
// goes on to ISOLD's duel), one with only three player units on the map
// (the trap ends with their three clips).
TEST_F(StageStoryRun, DamagedLastStageStillSpringsItsTrapAndGoesOn)
{
    struct Case {
        const char* label;
        std::vector<const char*> unitsLeftOut;
        bool trapDeclared;
    };
    const Case cases[] = {
        {"no TRAP function", {}, false},
        {"three player units", {"LIMERA", "OSKEL", "TOVA", "JORUNE"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path tree = DamagedStage("c06", [&c](std::string text) {
            if (!c.trapDeclared) text = std::regex_replace(text, std::regex(R"(<fun name="TRAP"/>\r?\n)"), "");
            for (const char* unit : c.unitsLeftOut)
                text = std::regex_replace(
                    text, std::regex(std::string(R"(<(addchara|setweapon|addmap) slg=")") + unit + R"("[^>]*>\r?\n)"), "");
            // Declared, so that START, written before it, can call it.
            text.insert(text.find("<def>") + 5, "\r\n<fun name=\"MERRIT_TRAP\"/>");
            const size_t startEnd = text.find("</fun>", text.find("<fun name=\"START\">"));
            return text.insert(startEnd, "<call name=\"MERRIT_TRAP\"/>\r\n");
        });
        // The trap centres the map on the hero: another empty cell.
        const Logs logs = Play("data1/stage/c06.xml", 480, 290, tree);
        const int trap = FunctionId(tree, "data1/stage/c06.xml", "TRAP");
        const int duel = FirstFrame(logs.stage, Open(FunctionId(tree, "data1/stage/c06.xml", "ISOLD_VS_MERRIT_EVENT")));
        EXPECT_EQ(trap >= 0, c.trapDeclared);
        EXPECT_EQ(logs.errors.find("no function TRAP") != std::string::npos, !c.trapDeclared) << logs.errors;
        const int trapOpened = trap >= 0 ? FirstFrame(logs.stage, Open(trap)) : -1;
        EXPECT_EQ(trapOpened > 0, c.trapDeclared);
        EXPECT_GT(duel, trapOpened) << "the trap's caller goes on to ISOLD's duel";
        EXPECT_LT(duel, logs.firstCheck);
        fs::remove_all(tree);
    }
}

// The map scene the bot reads while it lives.
using CBotMapScene = Testing::CWatchedScene<SLG::CMapScene>;

// `--stage` in this process, with the bot on the player's side. `look`
// sees the world after every frame of the battle and may end the run by
// answering true; the run also ends once the battle has, or at the cap.
struct BotStageRun {
    std::vector<std::string> stageLog;
    bool battleEnded = false;

    void Play(const fs::path& tree, const fs::path& userFolder, const std::string& stageFile,
              const std::function<bool(SLG::CWorld&)>& look)
    {
        constexpr int FrameCap = 12000;
        CFileAccessor::SetBaseFolder(tree.string());
        CFileAccessor::SetUserFolder(userFolder.string());
        auto owned = std::make_unique<CInputScript>();
        CInputScript& script = *owned;
        CGameMain::RunOptions run;
        std::unique_ptr<IPlatform> platform = Testing::PrepareHeadlessGame(std::move(owned), run);
        RegisterStageTrial(*run.sceneFactory, stageFile);
        run.sceneFactory->Register(SceneMap, [] { return CSmartPointer<CCompositeNode>(new CBotMapScene); });
        SLG::Testing::CBattleBot bot(script, {});
        bool began = false;
        run.afterFrame = [&](int frame, CGameMain& game) {
            CBotMapScene* scene = CBotMapScene::current;
            battleEnded = began && scene == nullptr;
            if (frame >= FrameCap || battleEnded) game.CloseApp();
            if (scene == nullptr) return;
            began = true;
            if (look(scene->GetWorld())) game.CloseApp();
            bot.AfterFrame(frame, scene->GetWorld());
        };
        std::unique_ptr<CSilentSoundDevice> sound = CreateSilentSoundDevice();
        SLG::SetStageLogSink([this](const std::string& line) { stageLog.push_back(line); });
        {
            CGameApp app(*platform, *sound, run);
            RunApplication(app);
        }
        SLG::SetStageLogSink({});
        SLG::ClearStageClasses();
        CFileAccessor::SetBaseFolder(DemoFolder.string());
    }

    bool Logged(const std::string& line) const { return std::find(stageLog.begin(), stageLog.end(), line) != stageLog.end(); }
};

// QUENNA, left one HP, next to VESTOR on copies of her stage that lack what
// DUSKEN's arrival needs: she falls, her defeat plays without him, MOLDRAN
// leaves and the battle is won.
TEST_F(StageStoryRun, QuennasDefeatWithoutDuskensDataStillEndsTheBattle)
{
    struct Case {
        const char* label;
        const char* pattern;   // what the copy loses
    };
    const Case cases[] = {
        {"no DUSKEN in the id list", R"(<map slg="DUSKEN"/>\r?\n)"},
        {"no training sets", R"(<train name="[^"]*">(.|\r|\n)*?</train>\r?\n)"},
    };
    setenv("QLN_LOG", "1", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path tree = DamagedStage("t05", [&c](std::string text) {
            text = std::regex_replace(text, std::regex(c.pattern), "");
            return std::regex_replace(text, std::regex(R"(<addmap slg="QUENNA" index="10")"),
                                      R"(<addmap slg="QUENNA" index="37")");
        });
        BotStageRun run;
        testing::internal::CaptureStderr();
        run.Play(tree, Path("user"), "data1/stage/t05.xml", [](SLG::CWorld& world) {
            // One HP left at her first frame on the map.
            SLG::CUnit* quenna = world.GetUnitByName("QUENNA");
            if (quenna != nullptr && quenna->status.consumption.hp == 0)
                quenna->status.consumption.hp = quenna->status.battle.hp - 1;
            return false;
        });
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_NE(errors.find("no arrival after QUENNA's defeat"), std::string::npos) << errors;
        EXPECT_TRUE(run.Logged("event QUENNA_TETTAI " + std::to_string(FunctionId(tree, "data1/stage/t05.xml",
                                                                                      "QUENNA_TETTAI"))))
            << testing::PrintToString(run.stageLog);
        EXPECT_TRUE(run.Logged("verdict " + std::to_string(SLG::VerdictVictory))) << testing::PrintToString(run.stageLog);
        EXPECT_TRUE(run.battleEnded);
        fs::remove_all(tree);
        fs::remove_all(Path("user"));
    }
    unsetenv("QLN_LOG");
}

// A copy of the second stage whose withdrawal event lacks its <delmap>:
// MOLDRAN, worn down as he arrives, withdraws but stays drawn on the map;
// he takes no further action, and the side change deletes him and his
// figure with him.
TEST_F(StageStoryRun, AWithdrawnUnitWithoutAnExitActsNoMoreAndLeavesWithItsFigure)
{
    const fs::path tree = DamagedStage("t02", [](std::string text) {
        return std::regex_replace(text, std::regex(R"(<delmap slg="MOLDRAN" effect="REMOVE"/>\r?\n)"), "");
    });
    BotStageRun run;
    int moldran = -1;
    int framesSinceDeleted = -1;
    bool figureStayed = false;
    std::vector<int> statesAfterWithdrawal;
    run.Play(tree, Path("user"), "data1/stage/t02.xml", [&](SLG::CWorld& world) {
        SLG::CUnit* unit = world.GetUnitByName("MOLDRAN");
        if (unit != nullptr && unit->position.cell >= 0) {
            moldran = unit->id;
            // 70 percent: the withdrawal's term holds from his first check.
            unit->status.consumption.hp = std::max(unit->status.consumption.hp, unit->status.battle.hp * 3 / 10);
            const int state = unit->position.state;
            if (state == SLG::UnitWithdrawn || !statesAfterWithdrawal.empty()) statesAfterWithdrawal.push_back(state);
        }
        if (moldran < 0 || unit != nullptr) return false;
        for (int index = 0; world.GetMap() && index < world.GetMap()->GetCellCount(); ++index)
            if (SLG::Map::CMapCell* cell = world.GetCell(index); cell != nullptr && cell->GetFigureUnitId() == moldran)
                figureStayed = true;
        // A few frames drawn after the deletion.
        return ++framesSinceDeleted >= 30;
    });
    EXPECT_TRUE(run.Logged("event MOLDRAN_TETTAI " +
                           std::to_string(FunctionId(tree, "data1/stage/t02.xml", "MOLDRAN_TETTAI"))))
        << testing::PrintToString(run.stageLog);
    ASSERT_FALSE(statesAfterWithdrawal.empty()) << "MOLDRAN never withdrew";
    EXPECT_TRUE(std::all_of(statesAfterWithdrawal.begin(), statesAfterWithdrawal.end(),
                            [](int state) { return state == SLG::UnitWithdrawn; }))
        << "he acted after withdrawing: " << testing::PrintToString(statesAfterWithdrawal);
    // His withdrawal wins the stage here, so the battle may end before a
    // side change deletes him; if it does come, his figure goes with him.
    EXPECT_TRUE(framesSinceDeleted == 30 || run.battleEnded) << "MOLDRAN stayed while the battle went on";
    EXPECT_FALSE(figureStayed) << "his figure stayed on the map";
}

// The third stage's reinforcement has no name: it takes the battle's first
// automatic id and arrives, armed, on the enemy's side at turn 3.
TEST_F(StageStoryRun, ThirdStageReinforcementArrivesUnderAnAutomaticId)
{
    constexpr int ReinforcementId = 1000;
    BotStageRun run;
    bool arrived = false;
    run.Play(DemoFolder, Path("user"), "data1/stage/t03.xml", [&arrived](SLG::CWorld& world) {
        // WOLLIS kept unhurt: worn down, he withdraws and may end the battle
        // before turn 3, as the exchanges' random draws fall.
        if (SLG::CUnit* wollis = world.GetUnitByName("WOLLIS")) wollis->status.consumption.hp = 0;
        const SLG::CUnit* soldier = world.GetUnit(ReinforcementId);
        arrived = soldier != nullptr && soldier->position.cell >= 0;
        if (!arrived) return false;
        EXPECT_EQ(soldier->side, SLG::SideEnemy);
        EXPECT_EQ(soldier->status.characterId, CharaIdNames.Find("ENEMY_SOLDIER"));
        EXPECT_TRUE(world.IsUnitEquipped(ReinforcementId));
        return true;
    });
    const int firstAttack = FunctionId(DemoFolder, "data1/stage/t03.xml", "FIRST_ATTACK");
    EXPECT_TRUE(run.Logged("event FIRST_ATTACK " + std::to_string(firstAttack))) << testing::PrintToString(run.stageLog);
    EXPECT_TRUE(arrived) << "the reinforcement never stood on the map";
}

} // namespace
