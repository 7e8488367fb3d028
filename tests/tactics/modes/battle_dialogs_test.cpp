// The battle's dialogs with scripted input: the unit detail (against a
// golden text dump), the settings window, the suspend sequence and the
// penalty window.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "database/game_database.h"
#include "framework/game_main.h"
#include "framework/sound/se_manager.h"
#include "framework/widgets/button.h"
#include "tactics/modes/dialogs/suspend_file_writer.h"
#include "tactics/modes/dialogs/suspend_modes.h"
#include "tactics/modes/dialogs/system_settings_mode.h"
#include "tactics/modes/dialogs/ability_list_mode.h"
#include "tactics/modes/dialogs/penalty_mode.h"
#include "tactics/modes/mode_id.h"
#include "tactics/status/unit_detail_panels.h"
#include "tests/data/golden_text.h"
#include "tests/support/golden_image.h"
#include "tests/tactics/modes/field_battle.h"
#include "tests/tactics/status/status_page_dump.h"

namespace QLN::SLG {
namespace {

using Testing::CCallerMode;
using Testing::FieldBattle;

// Combines a field battle that runs a scripted input, one caller mode that opens the dialog under
// test, a wait for that dialog to return, and access to the current mode.
struct DialogBench {
    explicit DialogBench(const std::string& script) : battle(script) {}

    CUnit& AddUnit(int id, const char* character, int side, int cell)
    {
        // Player units get AIPlayer, and units of any other side get AINormal.
        return battle.AddUnit(id, character, side, cell, side == SidePlayer ? AIPlayer : AINormal);
    }
    void Open(int mode)
    {
        // caller is a raw pointer into the driver that Start takes over.
        auto driver = std::make_unique<CCallerMode>(mode);
        caller = driver.get();
        battle.Start(std::move(driver));
    }
    bool RunUntilReturned(int cap = 20)
    {
        // Done once the opened mode has resumed the driver.
        return battle.RunUntil([&] { return !caller->resumedBy.empty(); }, cap);
    }
    template <typename Mode>
    Mode& Current()
    {
        // A dynamic_cast to a reference throws std::bad_cast when the current scene is some other
        // mode, and that fails the test.
        return dynamic_cast<Mode&>(*battle.modeStack->GetCurrentScene());
    }

    FieldBattle battle;
    CCallerMode* caller = nullptr;
};

TEST(BattleDialogs, ThePenaltyWindowListsTheFallenOfAWonBattleAndTakesTheTotalOffTheMoney)
{
    struct Case {
        const char* what;
        int verdict;
        std::vector<int> fallen;
        int money;
        bool shown;
        int moneyAfter;
    };
    // Unit 5 has penalty 300 and unit 2 penalty 200; 9 is gone.
    const Case cases[] = {
        {"a won battle lists its fallen", 0, {5, 2, 9}, 1000, true, 500},
        {"a penalty above the money leaves 0", 0, {5, 2}, 100, true, 0},
        {"a lost battle shows nothing", 1, {5, 2}, 1000, false, 1000},
        {"a won battle without fallen shows nothing", 0, {}, 1000, false, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The left tap at frame 3 closes the window when it is shown.
        DialogBench bench("3 tap left\n");
        CWorld& world = *bench.battle.world;
        CUnit& second = bench.AddUnit(2, "PLAYER_LIMERA", SidePlayer, 10);
        CUnit& fifth = bench.AddUnit(5, "ALLY_OSKEL", SidePlayer, 11);
        second.status.penalty = 200;
        fifth.status.penalty = 300;
        // The set also receives 9, yet the list must still come to two rows.
        world.GetFallenSet().insert(c.fallen.begin(), c.fallen.end());
        world.GetVariable(VarMoney) = c.money;
        // The verdict is pushed before the window opens: 0 is a won battle and 1 a lost one in
        // these cases.
        world.PushValue(c.verdict);
        bench.Open(ModePenalty);
        // A single frame, within which a window with nothing to show has already returned.
        bench.battle.RunUntil([] { return false; }, 1);
        EXPECT_EQ(!bench.caller->resumedBy.empty(), !c.shown) << "returned in the first frame";
        if (c.shown) {
            auto& window = bench.Current<CPenaltyMode>();
            CPenaltyList& list = window.GetList();
            // Rows come in ascending id order, unit 2 before unit 5, although the case lists 5
            // first.
            ASSERT_EQ(list.CountRows(), 2);
            const CFaceMap& faces = bench.battle.game.Database().faces;
            EXPECT_EQ(list.GetName(0).GetFont().GetText(), faces.GetFace(second.status.faceId)->name);
            EXPECT_EQ(list.GetValue(0).GetValue(), 200) << "ascending ids";
            EXPECT_EQ(list.GetName(1).GetFont().GetText(), faces.GetFace(fifth.status.faceId)->name);
            EXPECT_EQ(list.GetValue(1).GetValue(), 300);
            // 500 = 200 + 300. With money at 100 the money ends at 0, not below it.
            EXPECT_EQ(window.GetTotal(), 500);
        }
        ASSERT_TRUE(bench.RunUntilReturned());
        // 1000 - 500 = 500. The lost and empty cases leave the money unchanged.
        EXPECT_EQ(world.ReadVariable(VarMoney), c.moneyAfter);
        EXPECT_EQ(world.CountValues(), 1) << "the verdict stays for the commit";
        EXPECT_EQ(world.TopValue(), c.verdict);
    }
}

// Screen points of the settings window at (190, 150).
const std::string GridSwitch = "400 172";
const std::string MusicRaise = "415 255";
const std::string SoundLower = "392 285";
const std::string ApplyButton = "430 327";

// Clicks on buttons: the pointer arrives, then a press and a release for
// each click, three frames apart.
std::string Clicks(int frame, const std::string& point, int count)
{
    // Worked example: Clicks(10, p, 2) moves the pointer at 10, presses at 12, releases at 13,
    // presses at 15 and releases at 16.
    std::string script = std::to_string(frame) + " mouse " + point + "\n";
    for (int click = 0; click < count; ++click) {
        script += std::to_string(frame + 2 + 3 * click) + " press left\n";
        script += std::to_string(frame + 3 + 3 * click) + " release left\n";
    }
    return script;
}

TEST(BattleDialogs, TheSettingsWindowAppliesItsValuesOrKeepsTheOldOnesOnARightClick)
{
    struct Case {
        const char* what;
        std::string close;
        bool applied;
    };
    const Case cases[] = {
        {"apply", Clicks(40, ApplyButton, 1), true},
        {"right click", "40 tap right\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Grid switched on, music two steps up, sound one step down.
        DialogBench bench(Clicks(3, GridSwitch, 1) + Clicks(10, MusicRaise, 2) + Clicks(20, SoundLower, 1) + c.close);
        // Stored values before opening: grid off, skip on, music 50 and sound 100, with the live
        // sound volume set to match.
        CSettings& settings = bench.battle.game.Game().GetSettings();
        settings.showGrid = false;
        settings.frameSkip = true;
        settings.musicVolume = 50;
        settings.soundEffectVolume = 100;
        SeVolume = CSettings::PercentToHundredthsOfDecibel(100);
        bench.Open(ModeSystemSettings);
        // 35 frames cover every click, the last ending at 23, and stop before the close at 40.
        bench.battle.RunUntil([] { return false; }, 35);
        auto& window = bench.Current<CSystemSettingsMode>();
        EXPECT_EQ(window.GetGridSwitch().GetState(), CSystemSettingsMode::SwitchOn) << "switched on";
        EXPECT_EQ(window.GetSkipSwitch().GetState(), CSystemSettingsMode::SwitchOn);
        // The controls show tens of percent: music 50 reads 5 and two raises make 7, while sound
        // 100 reads 10 and one step down makes 9.
        EXPECT_EQ(window.GetMusic().GetValue(), 7);
        EXPECT_EQ(window.GetSound().GetValue(), 9);
        ASSERT_TRUE(bench.RunUntilReturned(20));
        EXPECT_EQ(settings.showGrid, c.applied);
        EXPECT_TRUE(settings.frameSkip);
        EXPECT_EQ(settings.musicVolume, c.applied ? 70 : 50);
        EXPECT_EQ(settings.soundEffectVolume, c.applied ? 90 : 100);
        // The live sound volume takes the applied percent at once, through the same conversion.
        EXPECT_EQ(SeVolume, CSettings::PercentToHundredthsOfDecibel(c.applied ? 90 : 100)) << "applied at once";
        EXPECT_EQ(bench.battle.world->CountValues(), 0);
    }
}

// The settings window as it opens over the field map with the stored
// defaults, against tests/fixtures/map/golden/settings.png;
// QLN_UPDATE_GOLDEN=1 rewrites it.
TEST(BattleDialogs, TheSettingsWindowMatchesItsGoldenImage)
{
    // No script, so the window is pictured untouched as it opens.
    DialogBench bench("");
    bench.Open(ModeSystemSettings);
    bench.battle.RunUntil([] { return false; }, 3);
    QLN::Testing::ExpectMatchesGoldenImage(bench.battle.game.Screen(), QLN_FIXTURES "/map/golden/settings.png");
}

// The map scene as the suspend sequence sees it: it counts the writes and
// answers as told.
class CSuspendingScene : public CBattleOwner, public ISuspendFileWriter {
public:
    bool SaveSuspendFile() override
    {
        // Every call counts as a write, whether it reports success or not.
        ++writes;
        return writable;
    }
    int writes = 0;
    bool writable = true;
};

// The condition notice as far as the sequence relies on it: it takes its
// code and returns.
class CNoticeRecorder : public CCompositeNode {
public:
    // Takes the code off the top of the value stack, pops it and returns to its caller.
    void Update(CSceneContext& context) override
    {
        codes.push_back(context.TopValue());
        context.PopValue();
        GetManager()->Return();
    }
    std::vector<int> codes;
};

// Screen points of the yes and no buttons of the suspend questions.
const std::string YesButton = "300 260";
const std::string NoButton = "300 285";

TEST(BattleDialogs, TheSuspendSequenceSavesOnYesAndLeavesOnYes)
{
    struct Case {
        const char* what;
        std::string saveAnswer;
        std::string titleAnswer;
        bool writable;
        int writes;
        std::vector<int> notices;
        bool leaves;
    };
    // The first answer is to the save question and the second to the title question. A failed save
    // is expected to push notice code 4.
    const Case cases[] = {
        {"no, yes: leaves without saving", NoButton, YesButton, true, 0, {}, true},
        {"yes, no: saves and plays on", YesButton, NoButton, true, 1, {}, false},
        {"no, no: plays on", NoButton, NoButton, true, 0, {}, false},
        {"yes, yes: saves and leaves", YesButton, YesButton, true, 1, {}, true},
        {"a failed save is told before the title question", YesButton, NoButton, false, 1, {4}, false},
        {"a right click answers no", "", "", true, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without buttons, right taps at frames 12 and 22 answer both questions no.
        const std::string answers = c.saveAnswer.empty() ? "12 tap right\n22 tap right\n"
                                                         : Clicks(10, c.saveAnswer, 1) + Clicks(20, c.titleAnswer, 1);
        DialogBench bench(answers);
        CWorld& world = *bench.battle.world;
        CSuspendingScene scene;
        scene.writable = c.writable;
        // Link wraps the scene that lives on the stack; the battle's own owner is put back before
        // the scene goes out of scope.
        world.SetOwnerScene(CSmartPointer<CBattleOwner>::Link(&scene));
        auto notice = std::make_unique<CNoticeRecorder>();
        CNoticeRecorder& notices = *notice;
        // The recorder stands in for the condition notice, so the codes it received can be read
        // afterwards.
        bench.battle.stage->AddMode(ModeConditionNotice, std::move(notice), world);
        bench.Open(ModeSuspend);
        // No assertion here: when the sequence leaves it never returns, so the wait may run all 40
        // frames.
        bench.battle.RunUntil([&] { return !bench.caller->resumedBy.empty(); }, 40);
        EXPECT_EQ(scene.writes, c.writes);
        EXPECT_EQ(notices.codes, c.notices);
        EXPECT_EQ(bench.caller->resumedBy.empty(), c.leaves) << "leaving keeps the sequence open and idle";
        // Leaving sets StateLeaveRequest and leaves -1 on the stack; playing on leaves the state
        // at 0 and the stack empty.
        EXPECT_EQ(scene.GetState(), c.leaves ? CBattleOwner::StateLeaveRequest : 0);
        EXPECT_EQ(world.CountValues(), c.leaves ? 1 : 0);
        EXPECT_EQ(world.TopValue(), c.leaves ? -1 : 0);
        world.SetOwnerScene(CSmartPointer<CBattleOwner>::Link(&bench.battle.owner));
    }
}

TEST(BattleDialogs, SuspendingAgainStartsWithTheGlide)
{
    // Two runs, each answering no twice; the glide must be requested in each run, the second
    // included.
    DialogBench bench(Clicks(10, NoButton, 1) + Clicks(20, NoButton, 1) + Clicks(40, NoButton, 1) +
                      Clicks(50, NoButton, 1));
    bench.Open(ModeSuspend);
    ASSERT_TRUE(bench.RunUntilReturned(35));
    auto& stage = *bench.battle.stage;
    const auto glides = [&] { return std::count(stage.requested.begin(), stage.requested.end(), ModePointerGlide); };
    EXPECT_EQ(glides(), 1);
    // Clearing resumedBy and putting the driver back to state 0 lets the wait below see a second
    // return.
    bench.caller->resumedBy.clear();
    bench.caller->SetState(0);
    ASSERT_TRUE(bench.RunUntilReturned(35));
    EXPECT_EQ(glides(), 2);
    EXPECT_EQ(bench.battle.world->CountValues(), 0);
}

const std::string UnitDetailGolden = QLN_FIXTURES "/tactics/unit_detail.txt";

// The header, the status panel and whether the face shows, as text.
std::string DumpPanels(CAbilityListMode& window)
{
    // One line each for the header, the status panel and the face. DumpRows writes the status rows
    // between the key pairs it is given.
    std::ostringstream out;
    // Header values in the order money, points, turns and proficiency, followed by the rank state.
    auto& header = dynamic_cast<CCampaignBar&>(*window.FindChild(CAbilityListMode::HeaderKey));
    out << "header:";
    for (int key : {CCampaignBar::MoneyKey, CCampaignBar::PointsKey, CCampaignBar::TurnsKey, CCampaignBar::ProficiencyKey})
        out << ' ' << dynamic_cast<CNumberNode&>(*header.FindChild(key)).GetValue();
    out << " rank " << header.FindChild(CCampaignBar::RankKey)->GetState() << "\nstatus:";
    auto& status = dynamic_cast<CCompositeNode&>(*window.FindChild(CAbilityListMode::StatusKey));
    QLN::Testing::DumpRows(out, status, CUnitStatusPanel::QuickKey, CUnitStatusPanel::JumpKey);
    out << " nature " << status.FindChild(CUnitStatusPanel::NatureKey)->GetState();
    QLN::Testing::DumpRows(out, status, CUnitStatusPanel::PenaltyKey, CUnitStatusPanel::KillsKey);
    out << (status.FindChild(CUnitStatusPanel::EmblemKey)->IsVisible() ? " emblem" : " no emblem") << "\nface: ";
    auto& face = dynamic_cast<CCompositeNode&>(*window.FindChild(CAbilityListMode::FaceKey));
    // The face counts as shown when its first child's sprite has a plane.
    out << (dynamic_cast<CSpriteNode&>(*face.FindChild(0)).GetSprite().plane ? "shown" : "empty") << "\n";
    return out.str();
}

// The rank grades the campaign's proficiency; this battle's own count
// (-14) must not move it either way.
TEST(BattleDialogs, TheUnitDetailRankFollowsTheCampaignsProficiency)
{
    struct Case {
        int campaign;
        int battle;
        int rank;
    };
    // With thresholds of 10 and 20, campaign 0 gives rank 0, 10 gives rank 1 and 21 gives rank 2.
    // In case {0, 25} the battle's 25 would pass both thresholds if it were counted, yet the rank
    // stays 0.
    CScenario chapter;
    chapter.normalThreshold = 10;
    chapter.hardThreshold = 20;
    for (const Case& c : {Case{0, 25, 0}, Case{10, 0, 1}, Case{21, 5, 2}}) {
        DialogBench bench("");
        CWorld& world = *bench.battle.world;
        // Link wraps the chapter on the stack; it is declared before the loop, so it outlives
        // every bench.
        world.scenario = CSmartPointer<CScenario>::Link(&chapter);
        bench.battle.game.Database().campaign.summary.proficiency = c.campaign;
        world.GetVariable(VarProficiency) = c.battle;
        world.GetVariable(VarTargetUnit) = bench.AddUnit(4, "PLAYER_LIMERA", SidePlayer, 10).id;
        bench.Open(ModeAbilityList);
        // One frame is enough to open the detail window.
        bench.battle.RunUntil([] { return false; }, 1);
        auto& header = dynamic_cast<CCampaignBar&>(*bench.Current<CAbilityListMode>().FindChild(CAbilityListMode::HeaderKey));
        EXPECT_EQ(header.FindChild(CCampaignBar::RankKey)->GetState(), c.rank) << c.campaign << " / " << c.battle;
    }
}

TEST(BattleDialogs, TheUnitDetailShowsBothPagesOfADemoUnitWithTheMapHidden)
{
    QLN::Testing::NameTables names;
    // The weapon tab at (540, 199) of the window, then a right click.
    DialogBench bench(Clicks(3, "555 215", 1) + "12 tap right\n");
    CWorld& world = *bench.battle.world;
    CUnit& unit = bench.AddUnit(4, "PLAYER_LIMERA", SidePlayer, 10);
    // Kills, penalty and one item are set so that the dump shows them.
    unit.status.kills = 50;
    unit.status.penalty = 300;
    unit.status.items = {{0, 0}};
    // An id without a weapon object takes no row.
    unit.status.weaponIds.insert(unit.status.weaponIds.begin(), 999);
    world.GetVariable(VarTargetUnit) = 4;
    world.GetVariable(VarMoney) = 1200;
    world.GetVariable(VarPoints) = 34;
    world.GetVariable(VarTurn) = 5;
    world.GetVariable(VarProficiency) = 7;
    bench.Open(ModeAbilityList);
    bench.battle.RunUntil([] { return false; }, 1);
    auto& window = bench.Current<CAbilityListMode>();
    EXPECT_FALSE(world.GetMap()->IsVisible());
    EXPECT_FALSE(world.GetMap()->IsActive());
    // The window opens on the sheet page.
    EXPECT_EQ(window.GetPages().GetState(), CAbilityListMode::PageSheet);
    // The tab of the page shown (the sheet's under key 8, the weapons' under
    // 10) is drawn pressed, the other is not.
    const auto shownTabs = [&window] {
        return std::to_string(dynamic_cast<CTabButton&>(*window.FindChild(8)).IsShown()) +
               std::to_string(dynamic_cast<CTabButton&>(*window.FindChild(10)).IsShown());
    };
    // The sheet's tab is drawn pressed and the weapons' tab is not.
    EXPECT_EQ(shownTabs(), "10");
    const std::string dump = DumpPanels(window) + QLN::Testing::DumpStatusPages(window.GetSheet(), window.GetWeaponPage());
    // When updating, the dump is written first and then read back, so the comparison below passes
    // and the file is refreshed.
    if (DemoData::UpdatingGolden()) std::ofstream(UnitDetailGolden, std::ios::binary) << dump;
    const std::string golden = DemoData::ReadText(UnitDetailGolden);
    ASSERT_FALSE(golden.empty()) << "no golden file " << UnitDetailGolden << " (QLN_UPDATE_GOLDEN=1 writes it)";
    EXPECT_EQ(DemoData::FirstDifference(golden, dump), "") << "the unit detail differs from " << UnitDetailGolden;

    // With the frame already run, eight more make nine, past the tab click (press at 5, release at
    // 6) and before the right tap at 12.
    bench.battle.RunUntil([] { return false; }, 8);
    EXPECT_EQ(window.GetPages().GetState(), CAbilityListMode::PageWeapons);
    EXPECT_EQ(shownTabs(), "01");
    // The right tap at frame 12 closes the window.
    ASSERT_TRUE(bench.RunUntilReturned());
    // Closing shows and activates the map again, and leaves 1 on the stack.
    EXPECT_TRUE(world.GetMap()->IsVisible());
    EXPECT_TRUE(world.GetMap()->IsActive());
    EXPECT_EQ(world.TopValue(), 1);
    EXPECT_EQ(world.CountValues(), 1) << "the hovered rows left nothing";
}

} // namespace
} // namespace QLN::SLG
