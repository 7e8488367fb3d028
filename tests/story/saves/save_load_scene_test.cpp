// The save screen over scripted clicks: loading from the title, saving and
// loading from the intermission, the notices of damaged slots and failed
// saves, the pages, the detail panel and the scan of the save folder.
#include <gtest/gtest.h>

#include "framework/scene_factory.h"
#include "framework/widgets/state_switch.h"
#include "framework/windows/notice_window.h"
#include "platform/file_system.h"
#include "platform/text_codec.h"
#include "story/saves/save_detail_panel.h"
#include "story/saves/save_file.h"
#include "story/saves/save_load_scene.h"
#include "story/saves/save_slot_page.h"
#include "tests/story/saves/save_data.h"
#include "tests/story/screen_world.h"

namespace QLN {
namespace {

namespace fs = std::filesystem;
using namespace SaveTest;
using StoryTest::ScreenWorld;

// Screen points: slot i of a page is at y 82 + 26 i; the buttons below.
std::string ClickAt(int frame, int x, int y)
{
    // The pointer moves on the given frame and the left tap lands on the next one, so each click
    // spans two frames.
    return std::to_string(frame) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(frame + 1) + " tap left\n";
}
std::string ClickSlot(int frame, int slot) { return ClickAt(frame, 100, 88 + 26 * slot); }
std::string RightClick(int frame) { return std::to_string(frame) + " tap right\n"; }
constexpr int PreviousX = 15, PageButtonY = 200, NextX = 612;
constexpr int ChoiceX = 300, ChoiceSaveY = 205, ChoiceLoadY = 244;
constexpr int NoticeButtonX = 300, NoticeButtonY = 260;

// Builds the path of a save file inside the world's user folder.
fs::path Slot(const ScreenWorld& world, const char* name) { return world.UserFolder() / "savedata" / name; }

class SaveLoadSceneTest : public testing::Test {
protected:
    // Mode 0 opens at once, as from the title; mode 1 from a staying
    // intermission that called it.
    void Open(int mode, const std::string& script)
    {
        // The world is rebuilt per test, so the saves in files_ are written into its fresh user
        // folder before any scene starts.
        world_ = std::make_unique<ScreenWorld>(script);
        FillDatabase(world_->Database());
        world_->Database().campaign = NewGameCampaign();
        for (const auto& [name, bytes] : files_) WriteFile(Slot(*world_, name.c_str()), bytes);
        world_->Register<CSaveLoadScene>(SceneSaveLoad);
        for (int type : {SceneTitle, SceneScenario, SceneIntermission}) world_->RegisterStaying(type);
        // In mode 1 the intermission runs one frame first, then calls the save screen from its own
        // manager, so a return lands back in it.
        if (mode == 1) {
            world_->scenes.Call(SceneIntermission, false);
            world_->RunFrames(1);
            world_->scenes.GetCurrentScene()->GetManager()->Call(SceneSaveLoad, true);
        } else {
            world_->scenes.Call(SceneSaveLoad, false);
        }
        // The mode is pushed after the call and before any further frame runs.
        world_->context.PushValue(mode);
    }

    CSaveLoadScene& Screen() { return world_->Top<CSaveLoadScene>(); }
    // Slots are 1-based, ten to a page: slot 42 is item 1 on page 4.
    CSaveSlotItem& SlotItem(int number)
    {
        CNode* pages = Screen().FindChild(CSaveLoadScene::PagesKey);
        auto& page = dynamic_cast<CSaveSlotPage&>(*static_cast<CStateSwitch*>(pages)->GetChild((number - 1) / 10));
        return dynamic_cast<CSaveSlotItem&>(*page.FindChild((number - 1) % 10));
    }
    CNoticeWindow& Notice() { return dynamic_cast<CNoticeWindow&>(*Screen().FindChild(CSaveLoadScene::NoticeKey)); }

    std::map<std::string, std::vector<uint8_t>> files_;
    std::unique_ptr<ScreenWorld> world_;
};

TEST_F(SaveLoadSceneTest, FromTheTitleNothingReactsUntilFadedInThenALoadStartsTheChapterDriver)
{
    files_["003.sav"] = Bytes(SecondChapterCampaign());
    // Both clicks hit 003.sav; the one at frame 10 falls in the fade-in and must do nothing, the
    // one at frame 40 loads.
    Open(0, ClickSlot(10, 2) + ClickSlot(40, 2));
    world_->RunFrames(30);
    // The new game campaign has money 0, so any load would have changed it.
    EXPECT_EQ(world_->Database().campaign.summary.money, 0) << "a click during the fade-in loaded";
    world_->RunFrames(45);
    EXPECT_EQ(Bytes(world_->Database().campaign), Bytes(SecondChapterCampaign()));
    world_->RunFrames(30);
    const std::vector<std::string> expected = {"1 4", "73 5"};
    EXPECT_EQ(world_->log, expected);
    EXPECT_EQ(world_->context.TopValue(), 1) << "the chapter driver's loaded-game mode";
}

TEST_F(SaveLoadSceneTest, DamagedSlotShowsTheNoticeAndOneRightClickOnlyClosesIt)
{
    std::vector<uint8_t> truncated = Bytes(SecondChapterCampaign());
    // Cut to 100 bytes, the file reads as damaged.
    truncated.resize(100);
    files_["004.sav"] = truncated;
    files_["003.sav"] = Bytes(SecondChapterCampaign());
    // The click at 40 hits 004.sav, the right click at 50 closes the notice, and the click at 60
    // on 003.sav checks that the screen still answers afterwards.
    Open(0, ClickSlot(40, 3) + RightClick(50) + ClickSlot(60, 2));
    world_->RunFrames(45);
    EXPECT_EQ(SlotItem(4).GetShownName(), Sjis("(破損)"));
    EXPECT_FALSE(SlotItem(4).AreNumbersShown());
    EXPECT_TRUE(Notice().IsShown());
    EXPECT_EQ(world_->Database().campaign.summary.money, 0);
    world_->RunFrames(10);
    EXPECT_FALSE(Notice().IsShown());
    EXPECT_EQ(Screen().GetState(), CSaveLoadScene::StateIdle);
    world_->RunFrames(50);
    const std::vector<std::string> expected = {"1 4", "93 5"};
    EXPECT_EQ(world_->log, expected) << "the right click must not also leave for the title";
    // Reading a damaged slot leaves the file itself as it was.
    EXPECT_EQ(ReadFile(Slot(*world_, "004.sav")), truncated);
}

TEST_F(SaveLoadSceneTest, VanishedSlotIsToldAndTheScreenStaysUsable)
{
    files_["003.sav"] = Bytes(SecondChapterCampaign());
    Open(0, ClickSlot(40, 2) + ClickAt(50, NoticeButtonX, NoticeButtonY));
    world_->RunFrames(35);
    // The file is removed after the list was built, so the click at frame 40 finds the slot gone.
    fs::remove(Slot(*world_, "003.sav"));
    world_->RunFrames(10);
    EXPECT_TRUE(Notice().IsShown());
    world_->RunFrames(10);
    EXPECT_FALSE(Notice().IsShown());
    EXPECT_TRUE(Screen().FindChild(CSaveLoadScene::PagesKey)->IsActive());
}

TEST_F(SaveLoadSceneTest, RightClickFromTheTitleFadesBackToTheTitle)
{
    Open(0, RightClick(40));
    world_->RunFrames(80);
    const std::vector<std::string> expected = {"1 4", "72 2"};
    EXPECT_EQ(world_->log, expected);
}

TEST_F(SaveLoadSceneTest, PageButtonsWrapBothWays)
{
    // Previous from page 0 wraps to page 9, then next wraps back to 0 and next again moves to 1.
    Open(1, ClickAt(10, PreviousX, PageButtonY) + ClickAt(20, NextX, PageButtonY) + ClickAt(30, NextX, PageButtonY));
    world_->RunFrames(15);
    CNode& pages = *Screen().FindChild(CSaveLoadScene::PagesKey);
    EXPECT_EQ(pages.GetState(), 9) << "previous on page 0 shows slots 91-100";
    world_->RunFrames(10);
    EXPECT_EQ(pages.GetState(), 0);
    world_->RunFrames(10);
    EXPECT_EQ(pages.GetState(), 1);
}

TEST_F(SaveLoadSceneTest, FromTheIntermissionAnEmptySlotSavesAtOnceAndShowsTheLine)
{
    Open(1, ClickSlot(10, 0));
    // The campaign is changed after Open and before any frame, so what lands in 001.sav is the
    // second chapter campaign.
    world_->Database().campaign = SecondChapterCampaign();
    world_->RunFrames(15);
    EXPECT_EQ(ReadFile(Slot(*world_, "001.sav")), Bytes(SecondChapterCampaign()));
    // After saving, the slot shows the name of hero 1, the hero of the saved campaign.
    EXPECT_EQ(SlotItem(1).GetShownName(), Sjis(HeroFullName(1)));
    EXPECT_TRUE(SlotItem(1).AreNumbersShown());
    EXPECT_EQ(Screen().GetState(), CSaveLoadScene::StateIdle);
}

TEST_F(SaveLoadSceneTest, OccupiedSlotAsksAndEachAnswerDoesItsPart)
{
    files_["002.sav"] = Bytes(SecondChapterCampaign());
    // Right click in the question, then save over it, then load it.
    Open(1, ClickSlot(10, 1) + RightClick(20) + ClickSlot(30, 1) + ClickAt(40, ChoiceX, ChoiceSaveY) +
                ClickSlot(50, 1) + ClickAt(60, ChoiceX, ChoiceLoadY));
    world_->RunFrames(15);
    CNode& choice = *Screen().FindChild(CSaveLoadScene::ChoiceKey);
    EXPECT_TRUE(choice.IsVisible());
    EXPECT_FALSE(Screen().FindChild(CSaveLoadScene::PagesKey)->IsActive());
    world_->RunFrames(10);
    EXPECT_FALSE(choice.IsVisible());
    EXPECT_TRUE(Screen().FindChild(CSaveLoadScene::PagesKey)->IsActive()) << "the right click re-enables the list";
    EXPECT_EQ(ReadFile(Slot(*world_, "002.sav")), Bytes(SecondChapterCampaign()));
    world_->RunFrames(20);
    EXPECT_EQ(ReadFile(Slot(*world_, "002.sav")), Bytes(NewGameCampaign())) << "saved over it";
    // The campaign in memory is made to differ from what was just saved, so the load can only be
    // told by the file's contents.
    world_->Database().campaign = SecondChapterCampaign();
    world_->RunFrames(60);
    EXPECT_EQ(Bytes(world_->Database().campaign), Bytes(NewGameCampaign())) << "loaded it";
    const std::vector<std::string> expected = {"1 8", "2 4", "resumed with 0"};
    EXPECT_EQ(world_->log, expected);
}

TEST_F(SaveLoadSceneTest, CancelFromTheIntermissionReturnsAtOnce)
{
    Open(1, RightClick(10));
    world_->RunFrames(11);
    const std::vector<std::string> expected = {"1 8", "2 4", "resumed with -1"};
    EXPECT_EQ(world_->log, expected);
}

TEST_F(SaveLoadSceneTest, FailedSaveIsToldAndTheSlotKeepsItsLine)
{
    files_["002.sav"] = Bytes(NewGameCampaign());
    // Save over 002.sav at frame 20 while renames fail, then click the empty 001.sav at frame 30
    // while the notice is still up.
    Open(1, ClickSlot(10, 1) + ClickAt(20, ChoiceX, ChoiceSaveY) + ClickSlot(30, 0));
    world_->Database().campaign = SecondChapterCampaign();
    FileSystem::SetWriteFault(FileSystem::WriteFault::Rename);
    world_->RunFrames(25);
    FileSystem::SetWriteFault(FileSystem::WriteFault::None);
    EXPECT_TRUE(Notice().IsShown());
    EXPECT_EQ(ReadFile(Slot(*world_, "002.sav")), Bytes(NewGameCampaign()));
    // The slot keeps the line of the old save's hero 0 rather than showing the campaign that
    // failed to save.
    EXPECT_EQ(SlotItem(2).GetShownName(), Sjis(HeroFullName(0)));
    world_->RunFrames(10);
    EXPECT_FALSE(fs::exists(Slot(*world_, "001.sav"))) << "the list reacted while the notice was shown";
}

TEST_F(SaveLoadSceneTest, DetailPanelFollowsTheMouse)
{
    // Slot 1 holds a save in scenario 0 and slot 2 one in scenario 1; with chapter numbers set to
    // 9 and 10 below, the two hovered slots differ in their chapter number.
    CCampaign ninth = SecondChapterCampaign();
    ninth.summary.currentScenario = 0;
    files_["001.sav"] = Bytes(ninth);
    files_["002.sav"] = Bytes(SecondChapterCampaign());
    // The pointer rests on rows 0, 1 and 2 in turn: 001.sav, 002.sav, then the empty 003.sav.
    Open(1, "10 mouse 100 88\n20 mouse 100 114\n30 mouse 100 140\n");
    world_->Database().scenarios.scenarios[0].chapterNumber = 9;
    world_->Database().scenarios.scenarios[1].chapterNumber = 10;
    world_->RunFrames(12);
    auto& detail = dynamic_cast<CSaveDetailPanel&>(*Screen().FindChild(CSaveLoadScene::DetailKey));
    EXPECT_TRUE(detail.FindChild(CSaveDetailPanel::ChapterKey)->IsVisible());
    // The chapter label's x differs between the slot of chapter 9 and the slot of chapter 10.
    EXPECT_EQ(detail.FindChild(CSaveDetailPanel::ChapterKey)->GetX(), 56);
    world_->RunFrames(10);
    EXPECT_EQ(detail.FindChild(CSaveDetailPanel::ChapterKey)->GetX(), 62);
    world_->RunFrames(10);
    for (int key : {CSaveDetailPanel::ChapterKey, CSaveDetailPanel::TitleKey})
        EXPECT_FALSE(detail.FindChild(key)->IsVisible()) << "an empty slot shows only the frames: key " << key;
    EXPECT_TRUE(detail.FindChild(CSaveDetailPanel::FrameKey)->IsVisible());
    EXPECT_TRUE(detail.FindChild(CSaveDetailPanel::FigureFrameKey)->IsVisible());
}

// Only three-digit ".sav" files directly in the folder count, whatever else
// lies there and in whatever order.
TEST(SaveLoadScene, ScanTakesOnlyNumberedLooseFiles)
{
    Testing::CTestFolder folder;
    CFileAccessor::SetUserFolder(folder.Path().string());
    CGameDatabase database;
    FillDatabase(database);
    const std::vector<uint8_t> valid = Bytes(SecondChapterCampaign());
    const fs::path saves = folder.Path() / "savedata";
    // Out-of-range numbers, too many or too few digits, a subfolder, a temporary name and other
    // extensions are all written with valid bytes, so only the name can keep them out.
    for (const char* name : {"000.sav", "999.sav", "000999.sav", "abc.sav", "1.sav", "sub/001.sav", "savedata.dat",
                             ".001.sav.Xk3j9a", "003.sav", "005.SAV", "100.sav", "101.sav", "007.dat"})
        WriteFile(saves / name, valid);
    WriteFile(folder.Path() / "savedata.dat", valid);
    // A folder named 002.sav and a symlink 006.sav to a folder must both be skipped.
    fs::create_directories(saves / "002.sav");
    fs::create_directory_symlink(saves / "sub", saves / "006.sav");
    std::vector<uint8_t> damaged = valid;
    // One extra byte makes 004.sav damaged, the only number that must report so.
    damaged.push_back(7);
    WriteFile(saves / "004.sav", damaged);

    CSaveLoadContext context;
    context.ScanSaveFiles(database);
    for (int number = 0; number <= 101; ++number) {
        // Only 003.sav, the upper-case 005.SAV and 100.sav give summaries.
        const bool valid = number == 3 || number == 5 || number == 100;
        EXPECT_EQ(context.FindSummary(number) != nullptr, valid) << number;
        EXPECT_EQ(context.IsDamaged(number), number == 4) << number;
    }
}

TEST(SaveLoadScene, SaveNumberOfName)
{
    const struct {
        const char* name;
        int number;
    } cases[] = {{"001.sav", 1}, {"100.SAV", 100}, {"042.Sav", 42}, {"000.sav", -1}, {"101.sav", -1},
                 {"1.sav", -1},  {"0001.sav", -1}, {"-01.sav", -1}, {"001.sav.tmp", -1}, {"001.dat", -1}};
    for (const auto& test : cases) EXPECT_EQ(SaveNumberOfName(test.name), test.number) << test.name;
}

} // namespace
} // namespace QLN
