// The battle demo watched through --exchange: the real executable, headless,
// shows each fixture exchange (tests/fixtures/battle/exchanges/) in scene 9
// and ends by itself, printing the frames the demo ran; refused files name
// their line; damaged data still plays to the end; three moments match
// golden screenshots on both trees; and the demo changes neither the
// exchange nor any unit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <regex>
#include <string>
#include <vector>

#include "battle/battle_log.h"
#include "battle/demo/battle_demo.h"
#include "database/weapon_action.h"
#include "framework/config_table.h"
#include "framework/file/list_loader.h"
#include "framework/file/serializer.h"
#include "framework/name_table.h"
#include "platform/image_decoder.h"
#include "tests/app/demo_exchange.h"
#include "tests/app/game_command.h"
#include "tests/data/demo_folders.h"
#include "tests/support/golden_image.h"
#include "tests/support/test_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace QLN;
using Testing::CDemoExchange;
using Testing::ExchangeFixtures;

// Far more than any demo needs: a run that reaches it did not end by itself.
constexpr int FrameLimit = 4000;
const fs::path Goldens = fs::path(QLN_FIXTURES) / "battle" / "golden";

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> ReadLines(const fs::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The frames a demo runs from its creation to its return: its steps (the
// fade-in runs alongside them), the frame in which it sees the last step
// ended and starts the fade-out, and the fade-out.
int DemoFrames(const std::vector<int>& stepFrames)
{
    const int steps = std::accumulate(stepFrames.begin(), stepFrames.end(), 0);
    EXPECT_GT(steps, Demo::CBattleDemo::FadeFrames) << "the steps outlast the fade-in";
    return steps + 1 + Demo::CBattleDemo::FadeFrames;
}

struct GameRun {
    int code = -1;
    std::string output;
    std::string errors;
    std::vector<std::string> scenes;   // "frame type"
    std::vector<std::string> sounds;   // "frame file call"

    // The N of the one "battle demo: N frames" line; -1 when there is none
    // (the layout reader writes lines of its own there).
    int PrintedFrames() const
    {
        static const std::regex line("^battle demo: (\\d+) frames$", std::regex::multiline);
        std::smatch match;
        if (!std::regex_search(output, match, line)) return -1;
        return match.suffix().str().find("battle demo") == std::string::npos ? std::stoi(match[1]) : -1;
    }
    // The frame in which scene 9 was made, -1 when never, -2 when twice.
    int DemoCreated() const
    {
        int created = -1;
        for (const std::string& entry : scenes) {
            if (!entry.ends_with(" 9")) continue;
            created = created == -1 ? std::stoi(entry) : -2;
        }
        return created;
    }
};

class BattleDemo : public testing::Test {
protected:
    fs::path Path(const std::string& name) const { return folder_.Path() / name; }

    GameRun Run(const fs::path& exchange, const std::string& more = "",
                const fs::path& data = DemoData::TreeFolder(DemoData::LooseTree))
    {
        const std::string arguments = "--headless --seed 1 --data " + data.string() + " --user-dir " + Path("user").string() +
            " --frames " + std::to_string(FrameLimit) + " --exchange " + exchange.string() + " --scene-log " +
            Path("scenes.txt").string() + " --sound-log " + Path("sounds.txt").string() + " " + more;
        fs::remove(Path("scenes.txt"));
        fs::remove(Path("sounds.txt"));
        GameRun run;
        const int status =
            std::system((Testing::GameCommand(folder_.Path(), "", arguments) + " >" + Path("out.txt").string() + " 2>" +
                         Path("errors.txt").string())
                            .c_str());
        run.code = Testing::ExitCodeOf(status);
        run.output = ReadText(Path("out.txt"));
        run.errors = ReadText(Path("errors.txt"));
        run.scenes = ReadLines(Path("scenes.txt"));
        run.sounds = ReadLines(Path("sounds.txt"));
        return run;
    }

    Testing::CTestFolder folder_;
};

// The sound file of a sound key in the tree's sound-effect list; empty when
// the list lacks it.
std::string SoundFile(const std::string& key)
{
    CListLoader list;
    list.ReadListFile(ConfigTable.GetFileName("SE"), false);
    const CListEntry* entry = list.GetEntry(SeNames.Find(key));
    return entry != nullptr ? entry->fileName : std::string();
}

struct PlayCase {
    const char* fixture;
    const char* sound;   // the attacker's weapon sound
};

const PlayCase PlayCases[] = {
    {"plain_hit.txt", "SLASH"},
    {"miss.txt", "SLASH"},
    {"critical_barrier.txt", "MAGIC"},
    {"kill.txt", "SLASH"},
    {"counter_after.txt", "SLASH"},
    {"counter_first_support_attack.txt", "SLASH"},
    {"support_defence_counter_support.txt", "SLASH"},
    {"status_weapon.txt", "CURE"},
    {"heaviest.txt", "MAGIC"},
};

TEST_F(BattleDemo, EveryFixturePlaysItsComposedFramesAndEnds)
{
    for (const PlayCase& c : PlayCases) {
        SCOPED_TRACE(c.fixture);
        CDemoExchange demo(DemoData::LooseTree, c.fixture);
        const int expected = DemoFrames(demo.StepFrames());
        const GameRun run = Run(ExchangeFixtures / c.fixture);
        ASSERT_EQ(run.code, 0) << run.errors;
        EXPECT_EQ(run.PrintedFrames(), expected) << run.output;
        const int created = run.DemoCreated();
        ASSERT_GT(created, 0) << "scene 9 made exactly once";
        EXPECT_LT(created + expected, FrameLimit / 2) << "the run ended by itself, long before its frame limit";

        // The weapon's sound plays while the demo runs.
        const CWeaponAction* weapon = demo.Exchange().records[0].action.weapon.get();
        ASSERT_NE(weapon, nullptr);
        const fs::path weaponFile = demo.TreeFile(DemoData::TreeFolder(DemoData::LooseTree), weapon->weapon.demoSymbolId);
        ASSERT_TRUE(fs::is_regular_file(weaponFile)) << weaponFile << ": the weapon's animation is in the tree";
        const std::string sound = SoundFile(c.sound);
        ASSERT_FALSE(sound.empty()) << c.sound << " is in the sound table";
        const bool played = std::any_of(run.sounds.begin(), run.sounds.end(), [&](const std::string& line) {
            const int frame = std::stoi(line);
            return line.ends_with(" " + sound + " Play") && frame >= created && frame < created + expected;
        });
        EXPECT_TRUE(played) << c.sound << " (" << sound << ") plays during the demo";
    }
}

TEST_F(BattleDemo, RefusedFilesNameTheirLineAndShowNoDemo)
{
    struct Case {
        const char* fixture;
        int line;
        const char* what;
    };
    const Case cases[] = {
        {"refused_unknown_key.txt", 6, "unknown key: damgae"},
        {"refused_record_range.txt", 3, "the record 4 is outside 0..3"},
        {"refused_part_before_unit.txt", 4, "the record has no unit line before it"},
        // Keys are known only once the database is loaded, after the data load.
        {"refused_unknown_character.txt", 3, "unknown character: ENEMY_NOBODY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const fs::path file = ExchangeFixtures / c.fixture;
        const GameRun run = Run(file);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.errors, "quelmarin: " + file.string() + ":" + std::to_string(c.line) + ": " + c.what + "\n");
        EXPECT_EQ(run.DemoCreated(), -1) << "no demo";
        EXPECT_EQ(run.output.find("battle demo"), std::string::npos) << run.output;
    }
}

// Damaged files of the demo's participants, one at a time in a copy of the
// loose tree: the demo still plays to its end and returns.
TEST_F(BattleDemo, DamagedDataStillPlaysToTheEnd)
{
    const fs::path tree = Path("demo");
    fs::copy(DemoData::TreeFolder(DemoData::LooseTree), tree, fs::copy_options::recursive);
    CDemoExchange demo(DemoData::LooseTree, "heaviest.txt");
    const CBattleRecord& attacker = demo.Exchange().records[0];
    const CBattleRecord& defender = demo.Exchange().records[1];
    enum class Damage { Cut, Removed, Unreadable };
    struct Case {
        const char* what;
        fs::path file;
        Damage damage;
    };
    const Case cases[] = {
        {"a pose file cut in the middle", demo.TreeFile(tree, defender.unit->status.demoSymbolId), Damage::Cut},
        {"a weapon file cut in the middle", demo.TreeFile(tree, attacker.action.weapon->weapon.demoSymbolId), Damage::Cut},
        {"a message file cut in the middle", demo.TreeFile(tree, attacker.action.messageFileId), Damage::Cut},
        {"no cut-in file", CDemoExchange::TreeFile(tree, "DEMO_ABILITY"), Damage::Removed},
        // A folder in the file's place: it opens but reads nothing.
        {"an unreadable background layout", CDemoExchange::TreeFile(tree, "BACK_KOHJO_IN"), Damage::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(fs::is_regular_file(c.file)) << c.file << " is in the tree";
        const std::string original = ReadText(c.file);
        ASSERT_GT(original.size(), 1u);
        if (c.damage == Damage::Cut) {
            fs::resize_file(c.file, original.size() / 2);
        } else {
            fs::remove(c.file);
            if (c.damage == Damage::Unreadable) fs::create_directory(c.file);
        }
        const GameRun run = Run(ExchangeFixtures / "heaviest.txt", "", tree);
        EXPECT_EQ(run.code, 0) << run.errors;
        EXPECT_GT(run.DemoCreated(), 0) << "scene 9 made exactly once";
        EXPECT_GT(run.PrintedFrames(), 0) << "the demo returned";

        fs::remove(c.file);
        std::ofstream(c.file, std::ios::binary) << original;
    }
}

struct ShotCase {
    const char* name;
    const char* fixture;
    int step;         // the step whose moment is shot
    int stepFrame;    // the frame within it, from 1
};

// The impact with the damage figure and the line (after the step's 10-frame
// fade-in of the figure); the counter's cut-in on the counter-first entrance;
// the support defender standing in the defender's place with its banner.
const ShotCase ShotCases[] = {
    {"impact", "plain_hit.txt", 5, 14},
    {"counter_cut_in", "counter_first_support_attack.txt", 0, 12},
    {"support_defender_swap", "support_defence_counter_support.txt", 5, 16},
};

TEST_F(BattleDemo, MomentsMatchTheirGoldenScreenshotsOnBothTrees)
{
    for (const ShotCase& c : ShotCases) {
        SCOPED_TRACE(c.name);
        CDemoExchange demo(DemoData::LooseTree, c.fixture);
        const int inDemo = demo.StepStart(c.step) + c.stepFrame - 1;
        const GameRun first = Run(ExchangeFixtures / c.fixture);
        ASSERT_GT(first.DemoCreated(), 0);
        const int frame = first.DemoCreated() + inDemo - 1;
        for (const char* tree : {DemoData::LooseTree, DemoData::PackedTree}) {
            SCOPED_TRACE(tree);
            const fs::path shot = Path(std::string(c.name) + ".png");
            const GameRun run = Run(ExchangeFixtures / c.fixture,
                                    "--screenshot " + std::to_string(frame) + ":" + shot.string(),
                                    DemoData::TreeFolder(tree));
            ASSERT_EQ(run.code, 0) << run.errors;
            ASSERT_EQ(run.DemoCreated(), first.DemoCreated()) << "both trees load in as many frames";
            const std::string bytes = ReadText(shot);
            CFastPlane picture;
            ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), picture));
            Testing::ExpectMatchesGoldenImage(picture, (Goldens / ("demo_" + std::string(c.name) + ".png")).string());
        }
    }
}

// Everything the demo could touch, as text: the world record (units and
// weapon objects) and every field of the exchange.
std::string Snapshot(CDemoExchange& demo)
{
    CSerializer bytes;
    demo.World().Serialize(bytes);
    std::string text(bytes.GetBuffer().begin(), bytes.GetBuffer().end());
    Battle::SetBattleLogSink([&text](const std::string& line) { text += "\n" + line; });
    Battle::LogResolvedExchange(demo.Exchange());
    Battle::SetBattleLogSink({});
    for (const CBattleRecord& record : demo.Exchange().records) {
        text += "\n" + std::to_string(reinterpret_cast<uintptr_t>(record.unit.get())) + " " +
            std::to_string(reinterpret_cast<uintptr_t>(record.action.weapon.get()));
        for (const CBattleRecordPart* part : {static_cast<const CBattleRecordPart*>(&record.action),
                                              static_cast<const CBattleRecordPart*>(&record.reaction)})
            text += " " + std::to_string(part->messageFileId) + ":" + part->messageName;
    }
    return text;
}

// The demo opens with the first striker's line in its box, face and name
// included: the attacker's, or the defender's when it counters first. A
// striker without lines leaves the box empty: the first line then is the
// struck party's, which waits for its blow.
TEST(BattleDemoOpening, TheBoxOpensOnTheFirstStrikersLine)
{
    struct Case {
        const char* fixture;
        int speaker;   // the demo character whose line opens the box; -1: none
        bool attackerSilent;
    };
    const Case cases[] = {
        {"plain_hit.txt", 0, false},
        {"counter_first_support_attack.txt", 1, false},
        {"plain_hit.txt", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + (c.attackerSilent ? ", the attacker silent" : ""));
        CDemoExchange demo(DemoData::LooseTree, c.fixture);
        if (c.attackerSilent) demo.Exchange().records[0].action.messageName = "NO_SUCH_LIST";
        Demo::CBattleDemo scene;
        scene.OnInit(demo.Story().context);
        Demo::CDemoMessageBox& box = scene.GetMessageBox();
        ASSERT_GT(box.CountMessages(), 0);
        if (c.speaker < 0) {
            EXPECT_EQ(box.GetShownIndex(), -1);
            EXPECT_TRUE(box.GetText().GetFont().GetText().empty());
            continue;
        }
        EXPECT_EQ(box.GetShownIndex(), 0);
        EXPECT_TRUE(scene.GetChara(c.speaker).HasAttackLine(box.GetMessage(0)));
        EXPECT_EQ(box.GetText().GetFont().GetText(), box.GetMessage(0)->text);
        EXPECT_FALSE(box.GetName().GetFont().GetText().empty()) << "the speaker is named";
        EXPECT_TRUE(box.GetFace().GetSprite().plane) << "the speaker's face shows";
    }
}

TEST_F(BattleDemo, ChangesNeitherTheExchangeNorAnyUnit)
{
    CDemoExchange demo(DemoData::LooseTree, "heaviest.txt");
    const std::string before = Snapshot(demo);
    CSceneContext& context = demo.Story().context;
    const int frames = DemoFrames(demo.StepFrames());
    {
        Demo::CBattleDemo scene;
        scene.OnInit(context);
        for (int frame = 0; frame < frames; ++frame) {
            context.pass = true;
            scene.Dispatch(context);
            demo.Story().Game().GetFadeLayer()->Dispatch(context);
            context.pass = false;
            scene.Dispatch(context);
        }
        EXPECT_EQ(scene.GetState(), Demo::CBattleDemo::StateFadingOut);
    }
    EXPECT_EQ(Snapshot(demo), before);
}

} // namespace
