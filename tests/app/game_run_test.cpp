// Runs the real executable headless, as a player's session would run it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "database/campaign.h"
#include "framework/file/file_accessor.h"
#include "framework/file/serializer.h"
#include "platform/image_decoder.h"
#include "platform/plane.h"
#include "platform/text_codec.h"
#include "story/intermission/status_screen.h"
#include "tests/app/first_battle_recording.h"
#include "tests/app/game_command.h"
#include "tests/data/demo_story_world.h"
#include "tests/story/intermission_harness.h"
#include "tests/support/test_folder.h"
#include "tests/tactics/status/status_page_dump.h"

namespace {

namespace fs = std::filesystem;

class GameRun : public ::testing::Test {
protected:
    fs::path Path(const std::string& name) const { return folder_ / name; }

    void WriteInput(const std::string& text) const { std::ofstream(Path("input.txt")) << text; }

    std::string Command(const std::string& arguments) const
    {
        return QLN::Testing::GameCommand(folder_.Path(), "", HeadlessArguments() + " " + arguments);
    }
    std::string HeadlessArguments() const { return "--headless --user-dir " + Path("user").string(); }

    int Run(const std::string& arguments) const
    {
        return QLN::Testing::ExitCodeOf(std::system(Command(arguments).c_str()));
    }

    QLN::Testing::CTestFolder folder_;
};

TEST_F(GameRun, RunsTheGivenFramesAndExitsCleanly)
{
    EXPECT_EQ(Run("--frames 90 --screenshot 90:" + Path("last.png").string()), 0);
    EXPECT_TRUE(fs::exists(Path("last.png")));
}

TEST_F(GameRun, QuitQuestionAnsweredCancelKeepsPlaying)
{
    WriteInput("10 tap esc\n10 answer cancel\n");
    EXPECT_EQ(Run("--frames 30 --input " + Path("input.txt").string() + " --screenshot 30:" +
                  Path("after.png").string()),
              0);
    EXPECT_TRUE(fs::exists(Path("after.png")));
}

TEST_F(GameRun, QuitQuestionAnsweredOkEndsAfterThatFrame)
{
    WriteInput("10 tap esc\n10 answer ok\n");
    EXPECT_EQ(Run("--frames 30 --input " + Path("input.txt").string() + " --screenshot 10:" +
                  Path("last.png").string() + " --screenshot 11:" + Path("never.png").string()),
              0);
    EXPECT_TRUE(fs::exists(Path("last.png"))) << "the frame that asked completes";
    EXPECT_FALSE(fs::exists(Path("never.png")));
}

TEST_F(GameRun, SecondCopyExitsAtOnceAndFirstEndsOnTerminate)
{
    const std::string pidFile = Path("first.pid").string();
    const fs::path started = Path("started.png");
    ASSERT_EQ(std::system(("sh -c '" + Command("--frames 100000000 --screenshot 1:" + started.string()) + " & echo $! > " +
                           pidFile + "'")
                              .c_str()),
              0);
    for (int tries = 0; tries < 600 && !fs::exists(started); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(started)) << "the first copy did not start";
    const QLN::Testing::GameExit second =
        QLN::Testing::RunGame(folder_.Path(), "", HeadlessArguments() + " --frames 100000000");
    EXPECT_EQ(second.code, 0) << "the second copy must not start a game";
    EXPECT_EQ(second.errors, "quelmarin is already running\n");

    std::string pid;
    std::ifstream(pidFile) >> pid;
    ASSERT_FALSE(pid.empty());
    // timeout forwards the terminate signal to the game.
    EXPECT_EQ(std::system(("kill -TERM " + pid + " && while kill -0 " + pid + " 2>/dev/null; do sleep 0.05; done").c_str()),
              0);
}

TEST_F(GameRun, FirstRunWritesDefaultSettingsAndDamagedOnesAreRewritten)
{
    const fs::path config = Path("user") / "config.ini";
    ASSERT_EQ(Run("--frames 3"), 0);
    ASSERT_TRUE(fs::exists(config));
    EXPECT_EQ(fs::file_size(config), 23u) << "a first run records no ids";

    // Ten bytes, then a record that claims two billion ids.
    for (const std::string& damage : {std::string(10, '\x01'), std::string(19, '\0') + "\xFF\xFF\xFF\x7F"}) {
        std::ofstream(config, std::ios::binary | std::ios::trunc) << damage;
        ASSERT_EQ(Run("--frames 3"), 0);
        EXPECT_EQ(fs::file_size(config), 23u);
    }
}

std::vector<std::string> ReadLines(const fs::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

using QLN::Testing::AfterBattle;
using QLN::Testing::FirstBattleInput;

// The lines of a scene log without the battle demo's (scene 9), which every
// exchange of the recorded battle opens.
std::vector<std::string> ScenesBesideTheDemo(const std::vector<std::string>& lines)
{
    std::vector<std::string> kept;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(kept),
                 [](const std::string& line) { return !line.ends_with(" 9"); });
    return kept;
}

// The demo as far as its data goes: loading, the logo (clicked away), the
// title, "はじめから", hero selection, the first chapter with its battle
// played, Ctrl through the adventure after it, the intermission's "次の話へ",
// the second chapter's adventure and the start of its battle.
TEST_F(GameRun, DemoRunsFromLoadingThroughTheFirstChapterToTheSecondBattle)
{
    WriteInput(FirstBattleInput() + AfterBattle(2) + " press ctrl\n" + AfterBattle(145) + " mouse 569 369\n" +
               AfterBattle(146) + " tap left\n");
    ASSERT_EQ(Run("--seed 1 --frames " + AfterBattle(361) + " --input " + Path("input.txt").string() + " --scene-log " + Path("scenes.txt").string() +
                  " --screenshot 1:" + Path("loading.png").string() + " --screenshot 60:" + Path("logo.png").string() +
                  " --screenshot 180:" + Path("title.png").string() + " --screenshot 250:" + Path("hero.png").string() +
                  " --screenshot 1500:" + Path("battle.png").string()),
              0);
    // Logo: 30 frames of fade-in, shown until the click, 30 of fade-out; the
    // title, the hero screen, the chapter driver; adventure (6), battle (7),
    // adventure, intermission (8); then 02_T (the first hero's route): its
    // adventure and its battle.
    const std::vector<std::string> expected = {"1 0",   "3 1",   "131 2", "233 3", "303 5", "303 6", "445 7",
                                               AfterBattle(0) + " 6", AfterBattle(99) + " 8", AfterBattle(178) + " 6",
                                               AfterBattle(291) + " 7"};
    EXPECT_EQ(ScenesBesideTheDemo(ReadLines(Path("scenes.txt"))), expected);
    for (const char* shot : {"loading.png", "logo.png", "title.png", "hero.png", "battle.png"})
        EXPECT_TRUE(fs::exists(Path(shot))) << shot;
}

// From the title's "はじめから" (clicked at frame 201) the hero screen opens at
// 233 and takes clicks from 264 on.
struct NewGameCase {
    const char* name;
    const char* heroInput;
    std::vector<std::string> scenesAfterHero;
};

// The logo clicked away and "はじめから" on the title.
constexpr const char* NewGameInput = "100 tap left\n200 mouse 170 358\n201 tap left\n";
// Then the first hero confirmed on the hero screen as soon as it takes clicks.
const std::string NewGameWithTheFirstHero = std::string(NewGameInput) + "270 mouse 569 432\n271 tap left\n";

const NewGameCase NewGameCases[] = {
    {"SecondHeroAndOkStartTheFirstChapter", "270 mouse 100 195\n271 tap left\n280 mouse 569 432\n281 tap left\n",
     {"313 5", "313 6"}},
    {"RightClickGoesBackToTheTitle", "270 tap right\n", {"302 2"}},
};

class NewGameRun : public GameRun, public testing::WithParamInterface<NewGameCase> {};

TEST_P(NewGameRun, HeroScreenLeadsToItsScenes)
{
    const NewGameCase& test = GetParam();
    WriteInput(NewGameInput + std::string(test.heroInput));
    ASSERT_EQ(Run("--frames 320 --input " + Path("input.txt").string() + " --scene-log " + Path("scenes.txt").string()), 0);
    std::vector<std::string> expected = {"1 0", "3 1", "131 2", "233 3"};
    expected.insert(expected.end(), test.scenesAfterHero.begin(), test.scenesAfterHero.end());
    EXPECT_EQ(ReadLines(Path("scenes.txt")), expected);
}

INSTANTIATE_TEST_SUITE_P(HeroSelect, NewGameRun, testing::ValuesIn(NewGameCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<char> FileBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A user folder with a valid save in slot 3, its truncated copy in slot 4, a
// copy under a name that is no slot and one in a sub-folder: the damaged slot
// is told and refused, then slot 3 loads into the intermission, and no file
// of the folder changes.
TEST_F(GameRun, SaveScreenRefusesTheDamagedSlotThenLoadsTheValidOne)
{
    const fs::path saves = Path("user") / "savedata";
    fs::create_directories(saves / "sub");
    const std::vector<char> save = FileBytes(fs::path(QLN_FIXTURES) / "saves" / "new_game.sav");
    const std::vector<std::pair<fs::path, std::vector<char>>> files = {
        {saves / "003.sav", save},
        {saves / "004.sav", std::vector<char>(save.begin(), save.begin() + 100)},
        {saves / "000999.sav", save},
        {saves / "sub" / "001.sav", save}};
    for (const auto& [path, bytes] : files) std::ofstream(path, std::ios::binary).write(bytes.data(), bytes.size());
    // "ロード" at 201; the save screen takes clicks from 264 on.
    WriteInput("100 tap left\n200 mouse 170 383\n201 tap left\n270 mouse 100 166\n271 tap left\n"
               "280 tap right\n290 mouse 100 140\n291 tap left\n");
    ASSERT_EQ(Run("--frames 340 --input " + Path("input.txt").string() + " --scene-log " + Path("scenes.txt").string() +
                  " --screenshot 275:" + Path("notice.png").string()),
              0);
    // The loaded chapter's intermission waits for the player.
    const std::vector<std::string> expected = {"1 0", "3 1", "131 2", "233 4", "323 5", "323 8"};
    EXPECT_EQ(ReadLines(Path("scenes.txt")), expected);
    for (const auto& [path, bytes] : files) EXPECT_EQ(FileBytes(path), bytes) << path;
    EXPECT_TRUE(fs::exists(Path("notice.png")));
}

QLN::CCampaign CampaignOf(const std::vector<char>& bytes)
{
    QLN::CSerializer serializer;
    serializer.GetBuffer().assign(bytes.begin(), bytes.end());
    serializer.SetStoring(false);
    QLN::CCampaign campaign;
    serializer.SerializeObject(campaign);
    EXPECT_FALSE(serializer.Failed());
    return campaign;
}

// A new game saved from the first intermission into slot 3, then a second
// session: "ロード", slot 3, the intermission, "データ", the empty slot 1, a
// right click and "次の話へ". Loading and saving again changes no byte.
TEST_F(GameRun, SaveFromTheIntermissionLoadsAndSavesAgainUnchanged)
{
    const fs::path saves = Path("user") / "savedata";
    // The first battle played, Ctrl through the adventure after it; "データ"
    // and slot 3 once the intermission (made 99 frames after the adventure
    // opened) has faded in.
    WriteInput(FirstBattleInput() + AfterBattle(2) + " press ctrl\n" + AfterBattle(145) + " mouse 470 355\n" +
               AfterBattle(146) + " tap left\n" + AfterBattle(165) + " mouse 100 140\n" + AfterBattle(166) + " tap left\n");
    ASSERT_EQ(Run("--seed 1 --frames " + AfterBattle(185) + " --input " + Path("input.txt").string()), 0);
    ASSERT_TRUE(fs::exists(saves / "003.sav"));
    // The first battle, after its penalty, pays for the first intermission's
    // purchases: a strength point, a counter level, an HP level and a weapon level.
    const QLN::CCampaign afterFirstBattle = CampaignOf(FileBytes(saves / "003.sav"));
    EXPECT_GE(afterFirstBattle.summary.money, 1200);
    EXPECT_GE(afterFirstBattle.summary.points, 30);

    // "ロード" at 201, slot 3 at 291; the intermission fades in from 323.
    WriteInput("100 tap left\n200 mouse 170 383\n201 tap left\n290 mouse 100 140\n291 tap left\n"
               "370 mouse 470 355\n371 tap left\n380 mouse 100 88\n381 tap left\n400 tap right\n"
               "420 mouse 569 369\n421 tap left\n");
    ASSERT_EQ(Run("--frames 520 --input " + Path("input.txt").string() + " --scene-log " + Path("scenes.txt").string() +
                  " --screenshot 365:" + Path("intermission.png").string()),
              0);
    // Save screen, chapter driver, intermission, save screen, adventure.
    const std::vector<std::string> expected = {"1 0", "3 1", "131 2", "233 4", "323 5", "323 8", "373 4", "453 6"};
    EXPECT_EQ(ReadLines(Path("scenes.txt")), expected);
    EXPECT_EQ(FileBytes(saves / "001.sav"), FileBytes(saves / "003.sav"));
    EXPECT_TRUE(fs::exists(Path("intermission.png")));
}

std::vector<char> BytesOf(QLN::CCampaign& campaign)
{
    QLN::CSerializer serializer;
    serializer.SerializeObject(campaign);
    return {serializer.GetBuffer().begin(), serializer.GetBuffer().end()};
}

// The demo's characters and its one item.
constexpr int Vestor = 0, Oskel = 2, Isold = 3, Tova = 4, Jorune = 5;
constexpr int Bean = 0;

// A save in slot 1 with five members, two beans (one free, one Oskel's),
// 5000 money and 100 points. A session loads it and, in the character menu,
// opens Isold (the third figure), steps to Tova and buys her one point of
// strength, steps back to Vestor and, on the item page, puts the free bean
// into slot 0, takes Oskel's into slot 1 through the transfer page and takes
// slot 0's out again; a right click, "データ" and slot 2 save it. The save
// holds exactly those changes.
TEST_F(GameRun, IntermissionRunTrainsAndMovesItemsThroughTheCharacterMenu)
{
    QLN::CCampaign fixture = CampaignOf(FileBytes(fs::path(QLN_FIXTURES) / "saves" / "new_game.sav"));
    fixture.party.clear();
    for (int id : {Vestor, Oskel, Isold, Tova, Jorune}) {
        fixture.party.insert(id);
        fixture.GetProgress(id, true);
    }
    fixture.summary.money = 5000;
    fixture.summary.points = 100;
    fixture.itemCounts = {{Bean, 2}};
    fixture.GetProgress(Oskel, false)->items = {{Bean, 0}};
    const fs::path saves = Path("user") / "savedata";
    fs::create_directories(saves);
    const std::vector<char> fixtureBytes = BytesOf(fixture);
    std::ofstream(saves / "001.sav", std::ios::binary).write(fixtureBytes.data(), fixtureBytes.size());

    // "ロード" at 201, slot 1 at 291; the intermission takes clicks from 370.
    // The menu's places: ◀ (20, 120), ▶ (618, 120), 養成 (150, 200), アイテム
    // (250, 200); strength + (385, 265), its confirm (575, 440); the stock's
    // first row (100, 308), slots 0 and 1 (100, 265) and (230, 265), take-out
    // (525, 443), put-in and the transfer's confirm (578, 443).
    WriteInput("100 tap left\n200 mouse 170 383\n201 tap left\n290 mouse 100 88\n291 tap left\n"
               "370 mouse 240 120\n371 tap left\n380 mouse 618 120\n381 tap left\n"
               "390 mouse 150 200\n391 tap left\n400 mouse 385 265\n401 tap left\n410 mouse 575 440\n411 tap left\n"
               "420 mouse 20 120\n421 tap left\n431 tap left\n441 tap left\n450 mouse 250 200\n451 tap left\n"
               "460 mouse 100 308\n461 tap left\n470 mouse 100 265\n471 tap left\n480 mouse 578 443\n481 tap left\n"
               "490 mouse 100 308\n491 tap left\n500 mouse 230 265\n501 tap left\n510 mouse 578 443\n511 tap left\n"
               "531 tap left\n550 mouse 100 265\n551 tap left\n560 mouse 525 443\n561 tap left\n570 tap right\n"
               "590 mouse 470 355\n591 tap left\n600 mouse 100 114\n601 tap left\n");
    ASSERT_EQ(Run("--frames 640 --input " + Path("input.txt").string()), 0);
    ASSERT_TRUE(fs::exists(saves / "002.sav"));

    QLN::CCampaign expected = fixture;
    expected.GetProgress(Tova, false)->trainedGains.strength = 1;
    expected.summary.points = 90;
    expected.GetProgress(Oskel, false)->items.clear();
    expected.GetProgress(Vestor, false)->items = {{Bean, 1}};
    // The intermission names its top scorer: with no kills, the first member.
    expected.summary.pictureCharacter = Vestor;
    QLN::CCampaign saved = CampaignOf(FileBytes(saves / "002.sav"));
    EXPECT_EQ(saved.itemCounts, fixture.itemCounts) << "items only move";
    EXPECT_EQ(saved.GetProgress(Vestor, false)->items, expected.GetProgress(Vestor, false)->items);
    const std::vector<char> savedBytes = BytesOf(saved);
    const std::vector<char> expectedBytes = BytesOf(expected);
    const auto differ = std::mismatch(savedBytes.begin(), savedBytes.end(), expectedBytes.begin(), expectedBytes.end());
    EXPECT_TRUE(savedBytes == expectedBytes) << "first difference at byte " << (differ.first - savedBytes.begin());
    EXPECT_EQ(FileBytes(saves / "001.sav"), fixtureBytes);

    // Loaded again, the bean shows on its new holder's sheet.
    QLN::DemoData::DemoStoryWorld world(QLN::DemoData::LooseTree);
    world.Database().campaign = saved;
    QLN::StoryTest::IntermissionHarness harness(world);
    harness.Open(Vestor);
    auto& status = dynamic_cast<QLN::CStatusScreen&>(
        *harness.Menu().GetPages().GetChild(QLN::CIntermissionSubMenu::PageStatus));
    const std::string sheet = QLN::Testing::DumpStatusPages(status.GetSheet(), status.GetWeaponPage());
    EXPECT_NE(sheet.find("items: [" + QLN::Sjis("カリン豆") + "]"), std::string::npos) << sheet;
}

std::string ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Without input the first adventure shows its first message and waits for
// the reader: the picture stands still, and no battle starts.
TEST_F(GameRun, FirstAdventureWaitsForTheReader)
{
    WriteInput(NewGameWithTheFirstHero);
    ASSERT_EQ(Run("--seed 1 --frames 480 --input " + Path("input.txt").string() + " --scene-log " +
                  Path("scenes.txt").string() + " --sound-log " + Path("sounds.txt").string() + " --screenshot 400:" +
                  Path("first.png").string() + " --screenshot 440:" + Path("later.png").string()),
              0);
    EXPECT_EQ(ReadLines(Path("scenes.txt")).back(), "303 6");
    const std::string first = ReadBytes(Path("first.png"));
    EXPECT_EQ(first, ReadBytes(Path("later.png")));
    QLN::CFastPlane picture;
    ASSERT_TRUE(QLN::DecodeImage(first.data(), first.size(), picture));
    const uint32_t corner = picture.GetPixel(0, 0);
    int differing = 0;
    for (int y = 0; y < picture.GetHeight(); y += 8)
        for (int x = 0; x < picture.GetWidth(); x += 8) differing += picture.GetPixel(x, y) != corner;
    EXPECT_GT(differing, 1000) << "the scene is drawn, not a blank screen";
    const std::vector<std::string> sounds = ReadLines(Path("sounds.txt"));
    EXPECT_TRUE(std::ranges::any_of(sounds, [](const std::string& line) {
        return line.ends_with(" data1\\bgm\\event.wav Play");
    })) << "the adventure starts the EVENT tune";
}

// The scene-log line after `entry`; empty when there is none.
std::string SceneAfter(const std::vector<std::string>& scenes, const std::string& entry)
{
    const auto found = std::find(scenes.begin(), scenes.end(), entry);
    return found == scenes.end() || found + 1 == scenes.end() ? std::string() : *(found + 1);
}

// Holding Ctrl skips the first adventure: it hands its step back and the
// chapter driver goes on to the battle step.
TEST_F(GameRun, CtrlSkipsTheFirstAdventureToTheBattle)
{
    WriteInput(NewGameWithTheFirstHero + "272 press ctrl\n");
    ASSERT_EQ(Run("--seed 1 --frames 500 --input " + Path("input.txt").string() + " --scene-log " +
                  Path("scenes.txt").string()),
              0);
    const std::string next = SceneAfter(ReadLines(Path("scenes.txt")), "303 6");
    EXPECT_TRUE(next.ends_with(" 7")) << "after the adventure: " << next;
}

// A copy of the demo whose first adventure script is cut in half: the
// adventure runs what compiled, ends, and the chapter goes on to its battle.
TEST_F(GameRun, HalfAScriptStillLeadsToTheBattle)
{
    const fs::path demo = fs::path(QLN_GAME_BINARY).parent_path().parent_path() / "demo";
    fs::copy(demo, Path("demo"), fs::copy_options::recursive);
    const fs::path script = Path("demo") / "data1" / "adv" / "c01_open.xml";
    fs::resize_file(script, fs::file_size(script) / 2);
    WriteInput(NewGameWithTheFirstHero + "272 press ctrl\n");
    ASSERT_EQ(Run("--data " + Path("demo").string() + " --frames 500 --input " + Path("input.txt").string() +
                  " --scene-log " + Path("scenes.txt").string()),
              0);
    const std::string next = SceneAfter(ReadLines(Path("scenes.txt")), "303 6");
    EXPECT_TRUE(next.ends_with(" 7")) << "after the adventure: " << next;
}

TEST_F(GameRun, TitlePlaysItsMusic)
{
    WriteInput("100 tap left\n");
    ASSERT_EQ(Run("--frames 140 --input " + Path("input.txt").string() + " --scene-log " + Path("scenes.txt").string() +
                  " --sound-log " + Path("sounds.txt").string()),
              0);
    ASSERT_EQ(ReadLines(Path("scenes.txt")).back(), "131 2");
    const std::vector<std::string> sounds = ReadLines(Path("sounds.txt"));
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "130 data1\\bgm\\title.ogg Play"), sounds.end())
        << "the title starts the TITLE tune as it opens";
}

// The title's menu, after the logo was clicked away at frame 100: the title is
// idle from frame 162, and each case clicks from frame 200 on.
struct TitleCase {
    const char* name;
    const char* input;
    bool suspendFile;
    std::vector<std::string> scenesAfterTitle;
};

const TitleCase TitleCases[] = {
    // No save exists: the save screen opens and waits.
    {"LoadOpensTheSaveScreenWhichWaits", "200 mouse 170 383\n201 tap left\n", false, {"233 4"}},
    {"ContinueWithoutSuspendFileStaysOnTheTitle", "200 mouse 170 408\n201 tap left\n", false, {}},
    // A suspend file without a battle: the map scene refuses it and goes to
    // the title.
    {"ContinueWithSuspendFileStartsTheChapterDriver", "200 mouse 170 408\n201 tap left\n", true,
     {"233 5", "233 7", "233 2"}},
    // New games stop at the hero screen, which waits for its OK.
    {"QuitAnsweredCancelKeepsTheTitleClickable",
     "200 mouse 170 458\n200 answer cancel\n201 tap left\n250 mouse 170 358\n251 tap left\n", false, {"283 3"}},
    {"FourthItemDoesNothingAndTheOthersStillWork", "200 mouse 170 433\n201 tap left\n250 mouse 170 358\n251 tap left\n",
     false, {"283 3"}},
};

class TitleRun : public GameRun, public testing::WithParamInterface<TitleCase> {};

TEST_P(TitleRun, MenuChoiceLeadsToItsScenes)
{
    const TitleCase& test = GetParam();
    if (test.suspendFile) {
        QLN::CFileAccessor::SetUserFolder(Path("user").string());
        QLN::CCampaign campaign;
        QLN::CSerializer writer;
        writer.SerializeObject(campaign);
        ASSERT_EQ(writer.Save("savedata\\data.con"), QLN::WriteResult::Written);
    }
    WriteInput(std::string("100 tap left\n") + test.input);
    ASSERT_EQ(Run("--frames 400 --input " + Path("input.txt").string() + " --scene-log " + Path("scenes.txt").string()), 0);
    std::vector<std::string> expected = {"1 0", "3 1", "131 2"};
    expected.insert(expected.end(), test.scenesAfterTitle.begin(), test.scenesAfterTitle.end());
    EXPECT_EQ(ReadLines(Path("scenes.txt")), expected);
}

INSTANTIATE_TEST_SUITE_P(Title, TitleRun, testing::ValuesIn(TitleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameRun, LogoWithoutClickStaysTwoHundredFramesBetweenItsFades)
{
    // Made at frame 3; fade-in from frame 4 to 33, shown 200 updates from
    // frame 35, fade-out from frame 234 to 263; the title at frame 264.
    ASSERT_EQ(Run("--frames 270 --scene-log " + Path("scenes.txt").string()), 0);
    const std::vector<std::string> expected = {"1 0", "3 1", "264 2"};
    EXPECT_EQ(ReadLines(Path("scenes.txt")), expected);
}

// --stage: right after the data load the stage file's battle (scene 7),
// with no chapter driver, intermission or logo around it, then the title
// once the battle ends (the battle may outlast the frames given).
TEST_F(GameRun, StageOptionPlaysTheFileAsOneBattleThenTheTitle)
{
    ASSERT_EQ(Run("--frames 200 --stage data1/stage/c01.xml --scene-log " + Path("scenes.txt").string() +
                  " --stage-log " + Path("stage.txt").string()),
              0);
    EXPECT_TRUE(fs::exists(Path("stage.txt"))) << "the stage log is opened even before a stage is made";
    std::vector<std::string> types;
    for (const std::string& line : ReadLines(Path("scenes.txt"))) types.push_back(line.substr(line.find(' ') + 1));
    const std::vector<std::string> expected = {"0", "1", "7", "2"};
    ASSERT_GE(types.size(), 3u);
    ASSERT_LE(types.size(), expected.size());
    EXPECT_TRUE(std::equal(types.begin(), types.end(), expected.begin())) << testing::PrintToString(types);
}

// A stage file the data folder does not hold, a demo one copied beside the
// test included: the battle cannot start, the game says why in one line
// naming the file, and goes to the title.
TEST_F(GameRun, AStageFileOutsideTheDataFolderIsSaidToBeSo)
{
    const fs::path copied = Path("c01.xml");
    const fs::path demo = fs::path(QLN_GAME_BINARY).parent_path().parent_path() / "demo";
    fs::copy_file(demo / "data1" / "stage" / "c01.xml", copied);
    for (const std::string& file : {copied.string(), std::string("data1/stage/none.xml")}) {
        SCOPED_TRACE(file);
        const QLN::Testing::GameExit exit = QLN::Testing::RunGame(
            folder_.Path(), "", HeadlessArguments() + " --frames 200 --stage " + file + " --scene-log " + Path("scenes.txt").string());
        EXPECT_EQ(exit.code, 0);
        EXPECT_EQ(exit.errors, "quelmarin: stage 0: the stage file " + file +
                                   " is not in the data folder or cannot be read, the battle cannot start\n");
        std::vector<std::string> types;
        for (const std::string& line : ReadLines(Path("scenes.txt"))) types.push_back(line.substr(line.find(' ') + 1));
        EXPECT_EQ(types, (std::vector<std::string>{"0", "1", "7", "2"}));
    }
}

// Every stage file of the demo makes its own stage type and runs its START.
TEST_F(GameRun, EveryDemoStageFileStartsItsBattle)
{
    const std::pair<const char*, int> stages[] = {{"c01", 0}, {"t02", 1}, {"t03", 2}, {"t04", 3}, {"t05", 4},
                                                  {"h02", 5}, {"h03", 6}, {"h04", 7}, {"h05", 8}, {"c06", 9}};
    for (const auto& [file, type] : stages) {
        SCOPED_TRACE(file);
        const std::string log = Path(std::string(file) + ".txt").string();
        ASSERT_EQ(Run("--seed 1 --frames 400 --stage data1/stage/" + std::string(file) + ".xml --stage-log " + log), 0);
        const std::vector<std::string> lines = ReadLines(log);
        const auto has = [&](const std::string& words) {
            return std::any_of(lines.begin(), lines.end(),
                               [&](const std::string& line) { return line.find(words) != std::string::npos; });
        };
        EXPECT_TRUE(has(" stage " + std::to_string(type))) << testing::PrintToString(lines);
        EXPECT_TRUE(has(" event START ")) << testing::PrintToString(lines);
    }
}

} // namespace
