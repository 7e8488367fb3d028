// The demo's first battle played for real: the battle bot plays it inside a
// headless game started from the title, and its recording, committed as
// tests/fixtures/input/demo_first_battle.txt, wins it again in the
// executable. QLN_UPDATE_GOLDEN=1 rewrites the recording.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/name_tables.h"
#include "app/scene_registry.h"
#include "battle/battle_modes.h"
#include "database/game_database.h"
#include "framework/campaign_log.h"
#include "framework/file/file_accessor.h"
#include "framework/game_main.h"
#include "framework/scenes/title_scene.h"
#include "framework/widgets/state_switch.h"
#include "framework/widgets/text_switch.h"
#include "framework/windows/window_builder.h"
#include "platform/application.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "platform/silent_sound_device.h"
#include "stages/stage_classes.h"
#include "stages/turn_end_check.h"
#include "tactics/map_scene.h"
#include "tactics/modes/dialogs/penalty_mode.h"
#include "tactics/modes/condition_notice_mode.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/phase_mode.h"
#include "tactics/stage/condition_hooks.h"
#include "tactics/stage/stage_log.h"
#include "tactics/suspend_file.h"
#include "tactics/world/battle_exchange.h"
#include "tactics/world/mode_stack.h"
#include "tactics/world/system_variables.h"
#include "tests/app/first_battle_recording.h"
#include "tests/app/game_command.h"
#include "tests/app/headless_game.h"
#include "tests/data/demo_folders.h"
#include "tests/data/golden_text.h"
#include "tests/support/test_folder.h"
#include "tests/support/watched_scene.h"
#include "tests/tactics/bot/battle_bot.h"
#include "tests/tactics/bot/battle_hints.h"

namespace {

namespace fs = std::filesystem;
using namespace QLN;

const fs::path Recording = Testing::FirstBattleRecording();
// The same battle with the first forecast of the player's attacks cancelled.
const fs::path CancelRecording = fs::path(QLN_FIXTURES) / "input" / "demo_forecast_cancelled.txt";
const fs::path DemoFolder = DemoData::TreeFolder(DemoData::LooseTree);
const fs::path PackedDemoFolder = DemoData::TreeFolder(DemoData::PackedTree);

// The logo clicked away, "はじめから", the first hero, and Ctrl held through
// the opening adventure; the bot lets Ctrl go once the battle begins.
constexpr const char* NewGameToTheBattle =
    "100 tap left\n200 mouse 170 358\n201 tap left\n270 mouse 569 432\n271 tap left\n272 press ctrl\n";
// Enough for the battle and the intermission's fade-in after it.
constexpr int FrameCap = 20000;

using SLG::Testing::BattleHint;
using SLG::Testing::HintKind;

// The first battle's rules on the first hero's route, as the hint file has
// them; without its suspend unless asked.
std::vector<BattleHint> FirstBattleHints(bool withSuspend)
{
    const SLG::Testing::HintParse parse = SLG::Testing::ReadHintFile();
    EXPECT_EQ(parse.error, "");
    std::vector<BattleHint> hints = parse.file.For("C_01", SLG::Testing::HintRoute::T);
    if (!withSuspend) std::erase_if(hints, [](const BattleHint& hint) { return hint.kind == HintKind::Suspend; });
    return hints;
}

// The map scene the bot reads; it forgets itself when the scene ends, and
// notes what the chapter driver hands it and what it leaves for the driver.
class CWatchedMapScene : public SLG::CMapScene {
public:
    static inline CWatchedMapScene* current = nullptr;
    static inline int made = 0;
    // The verdict and the stage of the first battle, as the driver finds them.
    static inline std::vector<int> leftForDriver;
    // Each call's stage and bonus state, with the retries counted so far.
    struct Arrival {
        int stage;
        int bonus;
        int retries;
        bool operator==(const Arrival&) const = default;
    };
    static inline std::vector<Arrival> arrivals;

    CWatchedMapScene()
    {
        current = this;
        ++made;
    }
    ~CWatchedMapScene() override
    {
        if (current == this) current = nullptr;
    }

    void OnInit(CSceneContext& context) override
    {
        const int stage = context.TopValue();
        context.PopValue();
        arrivals.push_back({stage, context.TopValue(), GetGameDatabase(context).campaign.summary.retryCount});
        context.PushValue(stage);
        CMapScene::OnInit(context);
    }

    void Update(CSceneContext& context) override
    {
        const bool wasLeaving = GetState() == StateLeaving;
        CMapScene::Update(context);
        if (wasLeaving || GetState() != StateLeaving || context.CountValues() < 2 || !leftForDriver.empty()) return;
        const int stage = context.TopValue();
        context.PopValue();
        leftForDriver = {context.TopValue(), stage};
        context.PushValue(stage);
    }
};

// What the battle showed, noted after every frame from the top of its mode
// stack: the banners with the turn they opened in, the condition notices.
struct BattleWatch {
    std::vector<std::string> banners;
    std::vector<int> notices;
    int proficiencyAtStart = 0;
    int proficiencyAtEnd = 0;
    int stage = -1;
    bool started = false;
    int phaseState = -1;
    bool noticeShown = false;

    void Look(SLG::CWorld& world)
    {
        proficiencyAtEnd = world.ReadVariable(SLG::VarProficiency);
        if (!started) {
            proficiencyAtStart = proficiencyAtEnd;
            stage = world.ReadVariable(SLG::VarStage);
        }
        started = true;
        const SLG::CModeStack& stack = *world.GetModeStack();
        const CSmartPointer<CCompositeNode> top = stack.GetCurrentScene();
        if (auto* phase = dynamic_cast<SLG::CPhaseMode*>(top.get())) NoteBanner(*phase, world.ReadVariable(SLG::VarTurn));
        else phaseState = -1;
        auto* notice = dynamic_cast<SLG::CConditionNoticeMode*>(top.get());
        if (notice != nullptr && !noticeShown)
            notices.push_back(BuiltChild<CTextSwitch>(*notice, SLG::CConditionNoticeMode::TextKey).GetState());
        noticeShown = notice != nullptr;
    }

    // A banner counts once the phase controller has passed it: the demo has
    // no clips for them, so they are done within the frame they open in.
    void NoteBanner(const SLG::CPhaseMode& phase, int turn)
    {
        const int state = phase.GetState();
        if (state == phaseState) return;
        phaseState = state;
        const std::string when = "turn " + std::to_string(turn) + " ";
        if (state == SLG::CPhaseMode::StatePhaseChange)
            banners.push_back(when + "side " + std::to_string(phase.GetSideBanners().GetState()));
        if (state == SLG::CPhaseMode::StateReturn)
            banners.push_back(when + "end " + std::to_string(phase.GetEndBanners().GetState()));
    }
};

// The title the bot continues from after it left a suspended battle.
using CWatchedTitleScene = Testing::CWatchedScene<CTitleScene>;

// The title menu's コンティニュー, and how long the title takes to open.
constexpr int ContinueX = 170;
constexpr int ContinueY = 408;
constexpr int TitleOpenFrames = 60;

using Bytes = std::vector<uint8_t>;

// What the penalty window listed: each row's value, and the total.
struct PenaltyShown {
    std::vector<int> values;
    int total = -1;
    bool namesShown = true;
};

// The campaign's figures beside the world's, read at the battle's last frame.
struct CommitSeen {
    std::vector<int> campaign;
    std::vector<int> world;
};

// The game of the executable, in this process, with the bot answering the
// battle's player phases after every frame.
struct BotSession {
    std::string recording = NewGameToTheBattle;
    int battleStart = 0;
    int battleEnd = 0;
    std::vector<BattleHint> hints = FirstBattleHints(false);
    // A stage file played as --stage plays it, instead of the new game.
    std::string stageFile;
    // Suspend once at the first phase end, with this answer to going back
    // to the title; or, with `suspendAsHinted`, where the hints say.
    std::optional<bool> suspendLeaving;
    bool suspendAsHinted = false;
    bool browseWindows = false;
    // HP that units (by stage name) have lost when the bot first looks at
    // the battle.
    std::vector<std::pair<std::string, int>> wounds;
    // What the bot did with its hints.
    std::vector<SLG::Testing::CommandReport> reports;
    std::vector<std::string> missedCommands;
    std::vector<int> windowsOpened;
    int mostValuesWhilePointing = 0;
    PenaltyShown penalty;
    CommitSeen commit;
    int turnsBefore = -1;
    // Cancel the first forecast of the player's attacks.
    bool cancelForecastOnce = false;
    int forecastsConfirmed = 0;
    int forecastsCancelled = 0;
    // What the suspend brought: the questions and notices met, "data.con"
    // as the title saw it, the resumed battle stored at its first frame.
    std::vector<int> suspendModes;
    bool titleOfferedContinue = false;
    Bytes suspendFile;
    Bytes resumedBattle;
    int battlesMade = 0;
    BattleWatch watch;
    std::vector<std::string> stageLog;
    std::vector<std::string> campaignLog;

    void Play(const fs::path& userFolder, const fs::path& tree = DemoFolder)
    {
        CWatchedMapScene::made = 0;
        CWatchedMapScene::arrivals.clear();
        CWatchedMapScene::leftForDriver.clear();
        CFileAccessor::SetBaseFolder(tree.string());
        CFileAccessor::SetUserFolder(userFolder.string());
        auto owned = std::make_unique<CInputScript>();
        std::string error;
        if (!stageFile.empty()) recording.clear();
        ASSERT_TRUE(owned->Parse(recording, error)) << error;
        CInputScript& script = *owned;
        CGameMain::RunOptions run;
        std::unique_ptr<IPlatform> platform = Testing::PrepareHeadlessGame(std::move(owned), run);
        if (!stageFile.empty()) RegisterStageTrial(*run.sceneFactory, stageFile);
        run.sceneFactory->Register(SceneMap, [] { return CSmartPointer<CCompositeNode>(new CWatchedMapScene); });
        run.sceneFactory->Register(SceneTitle, [] { return CSmartPointer<CCompositeNode>(new CWatchedTitleScene); });
        int titleMade = 0;
        std::unique_ptr<SLG::Testing::CBattleBot> bot;
        run.afterFrame = [&](int frame, CGameMain& game) {
            if (frame >= FrameCap) game.CloseApp();
            CWatchedMapScene* scene = CWatchedMapScene::current;
            if (scene != nullptr && battleStart == 0) {
                battleStart = frame;
                Record(script, std::to_string(frame + 1) + " release ctrl\n");
            }
            // Once START has put the units on the map.
            if (scene != nullptr && !bot && !scene->GetWorld().GetUnits().empty()) {
                bot = std::make_unique<SLG::Testing::CBattleBot>(script, hints);
                if (suspendLeaving && !suspendAsHinted) bot->SuspendOnce(*suspendLeaving);
                if (browseWindows) bot->BrowseWindowsOnce();
                if (cancelForecastOnce) bot->CancelForecastOnce();
            }
            battlesMade = CWatchedMapScene::made;
            if (scene != nullptr && battlesMade == 2 && resumedBattle.empty())
                resumedBattle = SLG::StoreSuspendRecords(scene->GetWorld().GetDatabase().campaign, scene->GetWorld());
            if (scene != nullptr && bot) bot->AfterFrame(frame, scene->GetWorld());
            if (scene != nullptr) {
                Wound(scene->GetWorld());
                watch.Look(scene->GetWorld());
                LookAtResults(scene->GetWorld());
            }
            if (suspendLeaving && scene == nullptr && battlesMade == 1 && CWatchedTitleScene::current != nullptr) {
                if (titleMade == 0) {
                    titleMade = frame;
                    ReadSuspendFile();
                }
                if (frame == titleMade + TitleOpenFrames)
                    Record(script, std::to_string(frame + 1) + " mouse " + std::to_string(ContinueX) + " " +
                                       std::to_string(ContinueY) + "\n" + std::to_string(frame + 3) + " tap left\n");
                return;
            }
            // A battle called again (a lost one) is not played; a resumed one is.
            const bool calledAgain = !suspendLeaving && battlesMade > 1;
            if ((scene == nullptr || calledAgain) && battleStart > 0 && battleEnd == 0) battleEnd = frame;
            if (calledAgain || (battleEnd > 0 && frame >= battleEnd + 200)) game.CloseApp();
        };
        std::unique_ptr<CSilentSoundDevice> sound = CreateSilentSoundDevice();
        SLG::SetStageLogSink([this](const std::string& line) { stageLog.push_back(line); });
        SetCampaignLogSink([this](const std::string& line) { campaignLog.push_back(line); });
        {
            CGameApp app(*platform, *sound, run);
            RunApplication(app);
        }
        SLG::SetStageLogSink({});
        SetCampaignLogSink({});
        if (bot) {
            recording += bot->Recording();
            suspendModes = bot->suspendModes;
            reports = bot->Reports();
            missedCommands = bot->MissedCommands();
            windowsOpened = bot->windowsOpened;
            mostValuesWhilePointing = bot->mostValuesWhilePointing;
            EXPECT_EQ(bot->errors, std::vector<std::string>{}) << "presses the script refused";
            forecastsConfirmed = bot->forecastsConfirmed;
            forecastsCancelled = bot->forecastsCancelled;
        }
        ASSERT_GT(battleStart, 0) << "no battle began";
        ASSERT_GT(battleEnd, 0) << "the battle did not end within " << FrameCap << " frames; pressed:\n" << recording;
    }

    // Each wound once, as soon as its unit is on the map.
    void Wound(SLG::CWorld& world)
    {
        for (auto& [name, wound] : wounds) {
            SLG::CUnit* unit = world.GetUnitByName(name);
            if (unit == nullptr || wound == 0) continue;
            unit->status.consumption.hp += wound;
            wound = 0;
        }
    }

    // The penalty window while it shows; the campaign beside the world.
    void LookAtResults(SLG::CWorld& world)
    {
        CCampaign& campaign = world.GetDatabase().campaign;
        if (turnsBefore < 0) turnsBefore = campaign.summary.totalTurns;
        const CSmartPointer<CCompositeNode> top = world.GetModeStack()->GetCurrentScene();
        if (auto* window = dynamic_cast<SLG::CPenaltyMode*>(top.get()); window != nullptr && penalty.total < 0) {
            for (int row = 0; row < window->GetList().CountRows(); ++row) {
                penalty.values.push_back(window->GetList().GetValue(row).GetValue());
                penalty.namesShown = penalty.namesShown && !window->GetList().GetName(row).GetTextPlane().GetFont().GetText().empty();
            }
            penalty.total = window->GetTotal();
        }
        const CSaveSummary& summary = campaign.summary;
        commit.campaign = {summary.money, summary.points, summary.totalTurns, summary.proficiency};
        commit.world = {world.ReadVariable(SLG::VarMoney), world.ReadVariable(SLG::VarPoints),
                        turnsBefore + world.ReadVariable(SLG::VarTurn), world.ReadVariable(SLG::VarProficiency)};
        for (const auto& [id, unit] : world.GetUnits()) {
            if (unit->side != SLG::SidePlayer) continue;
            const CCharaProgress* record = campaign.GetProgress(unit->status.characterId, false);
            const CUnitStatus& status = unit->status;
            commit.world.insert(commit.world.end(), {status.level, status.experience, status.kills,
                                                     static_cast<int>(status.items.size())});
            if (record == nullptr) continue;
            commit.campaign.insert(commit.campaign.end(), {record->level, record->experience, record->kills,
                                                           static_cast<int>(record->items.size())});
        }
    }

    void ReadSuspendFile()
    {
        const std::string name = SLG::CMapScene::MakeSuspendFilePath();
        titleOfferedContinue = CFileAccessor().ReadLooseBytes(name, suspendFile, FileRoot::User) == ReadResult::Loaded;
    }

    int StartCalls() const
    {
        return static_cast<int>(std::count_if(stageLog.begin(), stageLog.end(), [](const std::string& line) {
            return line.starts_with("event START ");
        }));
    }

    void Record(CInputScript& script, const std::string& lines)
    {
        std::string error;
        EXPECT_TRUE(script.Parse(lines, error)) << error;
        recording += lines;
    }
};

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> ReadLines(const fs::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> DecidingVerdicts(const BotSession& session)
{
    std::vector<std::string> verdicts;
    for (const std::string& line : session.stageLog)
        if (line.starts_with("verdict ") && line != "verdict -1") verdicts.push_back(line);
    return verdicts;
}

void ExpectWonOnTurnThreeWithTheBonus(const BotSession& session)
{
    const BattleWatch& watch = session.watch;
    // Won on turn 3: the phases alternate from the first enemy phase on and
    // the map-clear banner closes the battle.
    const std::vector<std::string> banners = {"turn 1 side 1", "turn 1 side 0", "turn 2 side 1",
                                              "turn 2 side 0", "turn 3 side 1", "turn 3 end 0"};
    EXPECT_EQ(watch.banners, banners);
    // The bonus within the turn limit first, then the victory.
    EXPECT_EQ(DecidingVerdicts(session), (std::vector<std::string>{"verdict 2", "verdict 0"}));
    EXPECT_EQ(watch.notices, std::vector<int>{SLG::CConditionNoticeMode::NoticeBonusEarned});
    EXPECT_EQ(watch.proficiencyAtEnd, watch.proficiencyAtStart + 1);
    EXPECT_EQ(CWatchedMapScene::made, 1);
    EXPECT_EQ(CWatchedMapScene::leftForDriver, (std::vector<int>{0, watch.stage}));
}

// The session's presses against the recording; QLN_UPDATE_GOLDEN=1 rewrites it.
void ExpectAsRecorded(const BotSession& session, const fs::path& recording)
{
    if (DemoData::UpdatingGolden()) {
        fs::create_directories(recording.parent_path());
        std::ofstream(recording, std::ios::binary) << session.recording;
        return;
    }
    EXPECT_EQ(session.recording, ReadText(recording))
        << "the bot played differently (run with QLN_UPDATE_GOLDEN=1 to record again)";
}

// The bot wins within three turns and earns the bonus on the way; its
// presses are the committed recording.
TEST(DemoBattle, BotWinsTheFirstBattleAsRecorded)
{
    Testing::CTestFolder folder;
    BotSession session;
    ASSERT_NO_FATAL_FAILURE(session.Play(folder.Path() / "user"));
    ExpectWonOnTurnThreeWithTheBonus(session);
    ExpectAsRecorded(session, Recording);
}

int CountBattlesWon(const std::vector<std::string>& stageLog)
{
    const std::string won = "verdict " + std::to_string(SLG::VerdictVictory);
    return static_cast<int>(std::count(stageLog.begin(), stageLog.end(), won));
}

// The run's own rules on top of the first battle's: リメラ casts 信頼 on the
// most hurt ally, then heals one. The enemies hardly scratch anyone, so the
// hero starts the battle wounded, still above the recruit's HP so the
// enemies keep going for the recruit.
constexpr const char* SupportHints = "stage C_01\nspirit LIMERA TRUST hurt\nheal LIMERA\n";
constexpr int HeroWound = 1600;
// The recruit's 1050 HP down to 1, and what its fall costs.
constexpr int RecruitWound = 1049;
constexpr int RecruitPenalty = 300;

bool HpRose(const SLG::Testing::CommandReport& report)
{
    using Value = SLG::Testing::CommandReport;
    return report.after.size() > Value::TargetHp && report.after[Value::TargetHp] > report.before[Value::TargetHp];
}

// The first hero's route suspends after the first action of turn 2: "はい"
// to saving and to the title, and the title offers コンティニュー, which
// resumes the very battle that was stored, without its START. On the way
// the bot browses the battle's windows and carries out its support hints;
// it wins, the penalty window lists the recruit that fell, and the commit
// leaves the campaign with the world's values.
TEST(DemoBattle, SuspendAndContinueResumesTheStoredBattle)
{
    Testing::CTestFolder folder;
    BotSession session;
    session.hints = FirstBattleHints(true);
    const SLG::Testing::HintParse support = SLG::Testing::ParseHints(SupportHints);
    ASSERT_EQ(support.error, "");
    for (const BattleHint& hint : support.file.For("C_01", SLG::Testing::HintRoute::T)) session.hints.push_back(hint);
    session.suspendLeaving = true;
    session.suspendAsHinted = true;
    session.browseWindows = true;
    session.wounds = {{"VESTOR", HeroWound}};
    ASSERT_NO_FATAL_FAILURE(session.Play(folder.Path() / "user"));
    const std::vector<int> asked = {SLG::ModeSaveConfirm, SLG::ModeTitleConfirm};
    EXPECT_EQ(session.suspendModes, asked);
    ASSERT_TRUE(session.titleOfferedContinue) << "no \"data.con\" when the title came";
    ASSERT_EQ(session.battlesMade, 2) << "コンティニュー did not resume the battle";
    EXPECT_TRUE(session.resumedBattle == session.suspendFile) << "the resumed battle differs from the stored one";
    // The campaign log ties the two: the bytes written and those the resumed
    // battle stores again carry the same CRC-32.
    const auto crcOf = [&session](const std::string& what) {
        for (const std::string& line : session.campaignLog)
            if (line.starts_with(what + " crc=")) return line.substr(what.size() + 1);
        return std::string("none");
    };
    EXPECT_NE(crcOf("suspend"), "none");
    EXPECT_EQ(crcOf("continue"), crcOf("suspend"));
    EXPECT_EQ(session.StartCalls(), 1);
    EXPECT_EQ(CountBattlesWon(session.stageLog), 1);

    EXPECT_EQ(session.missedCommands, std::vector<std::string>{});
    ASSERT_EQ(session.reports.size(), 2u);
    EXPECT_EQ(session.reports[0].kind, HintKind::Spirit);
    EXPECT_EQ(session.reports[1].kind, HintKind::Heal);
    for (const SLG::Testing::CommandReport& report : session.reports) EXPECT_TRUE(HpRose(report)) << report.text;
    // The objective the opening shows, then the windows browsed.
    const std::vector<int> windows = {SLG::ModeObjective, SLG::ModeAbilityList, SLG::ModeObjective,
                                      SLG::ModeDeployedList, SLG::ModeSystemSettings};
    EXPECT_EQ(session.windowsOpened, windows);
    EXPECT_EQ(session.mostValuesWhilePointing, 0) << "a window left a value behind";
    EXPECT_EQ(session.commit.campaign, session.commit.world);
}

// "savedata" a plain file: the save fails with notice 4, the title question
// follows, "いいえ" keeps the battle going, nothing is written, and the
// battle is won without a second map scene. The recruit starts it with 1
// HP and goes forward, so it falls: the penalty window lists it, and the
// commit leaves the campaign with the world's values.
TEST(DemoBattle, SuspendThatCannotSaveKeepsTheBattleGoing)
{
    Testing::CTestFolder folder;
    const fs::path user = folder.Path() / "user";
    fs::create_directories(user);
    std::ofstream(user / "savedata", std::ios::binary) << "not a folder";
    BotSession session;
    session.suspendLeaving = false;
    // The recruit goes forward instead of holding back, so the enemies can
    // reach it within the battle's three turns.
    std::erase_if(session.hints, [](const BattleHint& hint) { return hint.kind == HintKind::Hold; });
    session.wounds = {{"R1", RecruitWound}};
    ASSERT_NO_FATAL_FAILURE(session.Play(user));
    const std::vector<int> asked = {SLG::ModeSaveConfirm, SLG::ModeConditionNotice, SLG::ModeTitleConfirm};
    EXPECT_EQ(session.suspendModes, asked);
    EXPECT_EQ(session.battlesMade, 1);
    EXPECT_EQ(ReadText(user / "savedata"), "not a folder");
    EXPECT_EQ(session.StartCalls(), 1);
    EXPECT_EQ(CountBattlesWon(session.stageLog), 1);
    // The recruit's penalty and nobody else's.
    EXPECT_EQ(session.penalty.values, std::vector<int>{RecruitPenalty});
    EXPECT_EQ(session.penalty.total, RecruitPenalty);
    EXPECT_TRUE(session.penalty.namesShown);
    EXPECT_EQ(session.windowsOpened, (std::vector<int>{SLG::ModeObjective, SLG::ModePenalty}));
    EXPECT_EQ(session.commit.campaign, session.commit.world);
}

// The later stages played on their own, as --stage plays them (a new
// campaign: the first hero, everyone else at the level of a fresh record),
// with the hint file's rules for the stage and route: the bot wins each of
// these. (T_05, H_03, H_04 and C_06 need the levels a route brings; H_02
// and H_05 take ten turns and more, too long for a unit test now that every
// exchange shows its battle demo.)
// The commands that need the route's campaign (an item from C_01) may not
// come due here, so they are not asked for.
struct LaterStage {
    const char* stage;
    const char* file;
    SLG::Testing::HintRoute route;
};

class DemoBattleLaterStage : public ::testing::TestWithParam<LaterStage> {};

TEST_P(DemoBattleLaterStage, BotWinsItWithItsHints)
{
    const LaterStage& c = GetParam();
    const SLG::Testing::HintParse parse = SLG::Testing::ReadHintFile();
    ASSERT_EQ(parse.error, "");
    Testing::CTestFolder folder;
    BotSession session;
    session.stageFile = std::string("data1/stage/") + c.file + ".xml";
    session.hints = parse.file.For(c.stage, c.route);
    ASSERT_NO_FATAL_FAILURE(session.Play(folder.Path() / "user"));
    EXPECT_EQ(CountBattlesWon(session.stageLog), 1);
    EXPECT_EQ(session.StartCalls(), 1);
}

INSTANTIATE_TEST_SUITE_P(Stages, DemoBattleLaterStage,
                         ::testing::Values(LaterStage{"T_02", "t02", SLG::Testing::HintRoute::T},
                                           LaterStage{"T_03", "t03", SLG::Testing::HintRoute::T},
                                           LaterStage{"T_04", "t04", SLG::Testing::HintRoute::T}),
                         [](const ::testing::TestParamInfo<LaterStage>& info) { return std::string(info.param.file); });

// The packed tree plays the same battle with the same presses.
TEST(DemoBattle, BotWinsTheFirstBattleOnThePackedTree)
{
    Testing::CTestFolder folder;
    BotSession session;
    ASSERT_NO_FATAL_FAILURE(session.Play(folder.Path() / "user", PackedDemoFolder));
    ExpectWonOnTurnThreeWithTheBonus(session);
    EXPECT_EQ(session.recording, ReadText(Recording));
}

// The executable from the title with the recorded input: the battle is won,
// and the chapter goes on to its next adventure instead of fighting it again.
TEST(DemoBattle, RecordedInputWinsTheFirstBattleInTheExecutable)
{
    Testing::CTestFolder folder;
    const fs::path scenes = folder.Path() / "scenes.txt";
    const Testing::GameExit exit = Testing::RunGame(
        folder.Path(), "",
        "--headless --seed 1 --user-dir " + (folder.Path() / "user").string() + " --frames " +
            Testing::AfterBattle(70) + " --input " +
            Recording.string() + " --scene-log " + scenes.string());
    ASSERT_EQ(exit.code, 0) << exit.errors;
    std::vector<int> types;
    for (const std::string& line : ReadLines(scenes)) types.push_back(std::stoi(line.substr(line.find(' ') + 1)));
    const auto battle = std::find(types.begin(), types.end(), SceneMap);
    ASSERT_NE(battle, types.end()) << "no battle began";
    std::vector<int> afterBattle(battle + 1, types.end());
    // Exchanges whose weapons have battle animations open the battle demo.
    std::erase(afterBattle, SceneBattleDemo);
    const std::vector<int> expected = {SceneAdventure};
    EXPECT_EQ(afterBattle, expected);
}

// A copy of the demo tree whose player and ally characters have 1 HP each.
fs::path CopyDemoWithFrailPlayers(const fs::path& folder)
{
    const fs::path tree = folder / "demo";
    fs::copy(DemoFolder, tree, fs::copy_options::recursive);
    const fs::path charaFile = tree / "data1" / "chara" / "chara.xml";
    std::string text = ReadText(charaFile);
    const std::string character = "<character id=\"";
    const std::string hp = "<battle hp=\"";
    for (size_t at = text.find(character); at != std::string::npos; at = text.find(character, at + 1)) {
        const std::string_view id = std::string_view(text).substr(at + character.size());
        if (!id.starts_with("PLAYER_") && !id.starts_with("ALLY_")) continue;
        const size_t value = text.find(hp, at) + hp.size();
        text.replace(value, text.find('"', value) - value, "1");
    }
    std::ofstream(charaFile, std::ios::binary | std::ios::trunc) << text;
    return tree;
}

// 1-HP players that only wait are cut down: the game-over banner, the
// defeat, and the chapter driver calls the battle again with the bonus
// given up.
TEST(DemoBattle, FrailPlayersLoseAndTheBattleIsCalledAgain)
{
    Testing::CTestFolder folder;
    BotSession session;
    const SLG::Testing::HintParse holdAll = SLG::Testing::ParseHints("stage C_01\nhold VESTOR\nhold LIMERA\nhold R1\n");
    ASSERT_EQ(holdAll.error, "");
    session.hints = holdAll.file.For("C_01", SLG::Testing::HintRoute::T);
    ASSERT_NO_FATAL_FAILURE(session.Play(folder.Path() / "user", CopyDemoWithFrailPlayers(folder.Path())));
    ASSERT_FALSE(session.watch.banners.empty());
    EXPECT_TRUE(session.watch.banners.back().ends_with("end 1")) << session.watch.banners.back();
    EXPECT_EQ(DecidingVerdicts(session), std::vector<std::string>{"verdict 1"});
    EXPECT_EQ(CWatchedMapScene::leftForDriver, (std::vector<int>{1, session.watch.stage}));
    const int stage = session.watch.stage;
    ASSERT_EQ(CWatchedMapScene::arrivals.size(), 2u);
    EXPECT_EQ(CWatchedMapScene::arrivals[1], (CWatchedMapScene::Arrival{stage, -1, 1}));
    EXPECT_EQ(CWatchedMapScene::arrivals[0].retries, 0);
}

// The recorded battle in the executable, twice with the same seed: the same
// log byte for byte, each exchange resolved and then applied, and a target
// the attacker destroyed is left with no HP.
TEST(BattleLog, TheRecordedBattleLogsTheSameExchangesForTheSameSeed)
{
    Testing::CTestFolder folder;
    const auto playLogged = [&](const std::string& name) {
        const fs::path log = folder.Path() / name;
        const Testing::GameExit exit = Testing::RunGame(
            folder.Path(), "",
            "--headless --seed 1 --user-dir " + (folder.Path() / name).string() + "-user --frames " +
                Testing::AfterBattle(1) + " --input " +
                Recording.string() + " --battle-log " + log.string());
        EXPECT_EQ(exit.code, 0) << exit.errors;
        return ReadText(log);
    };
    const std::string first = playLogged("first.txt");
    EXPECT_EQ(playLogged("second.txt"), first);

    const std::vector<std::string> lines = ReadLines(folder.Path() / "first.txt");
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.size() % 2, 0u);
    for (size_t i = 0; i < lines.size(); i += 2) {
        SCOPED_TRACE(lines[i]);
        EXPECT_NE(lines[i].find(" resolved; "), std::string::npos);
        EXPECT_NE(lines[i + 1].find(" applied; "), std::string::npos);
        // The attacker's record comes first, its target's second.
        const size_t target = lines[i].find("; unit ");
        ASSERT_NE(target, std::string::npos);
        if (lines[i].substr(0, target).find(" destroyed 1") == std::string::npos) continue;
        const std::string unit = lines[i].substr(target + 2, lines[i].find(' ', target + 7) - target - 2);
        EXPECT_NE(lines[i + 1].find(unit + " hp 0 "), std::string::npos) << lines[i + 1];
    }
}

// The first forecast of a player's attack cancelled with a right click, then
// the target picked again: the bot still wins, and in the executable the
// battle log holds one resolved exchange per confirmed forecast, nothing for
// the cancel, and the same exchanges as the battle without it.
TEST(BattleLog, ACancelledForecastResolvesNothing)
{
    Testing::CTestFolder folder;
    BotSession session;
    session.cancelForecastOnce = true;
    ASSERT_NO_FATAL_FAILURE(session.Play(folder.Path() / "user"));
    ExpectWonOnTurnThreeWithTheBonus(session);
    EXPECT_EQ(session.forecastsCancelled, 1);
    ExpectAsRecorded(session, CancelRecording);

    const auto playLogged = [&](const fs::path& input, const std::string& name) {
        const fs::path log = folder.Path() / name;
        const Testing::GameExit exit = Testing::RunGame(
            folder.Path(), "",
            "--headless --seed 1 --user-dir " + (folder.Path() / name).string() + "-user --frames " +
                std::to_string(session.battleEnd + 1) + " --input " + input.string() + " --battle-log " + log.string());
        EXPECT_EQ(exit.code, 0) << exit.errors;
        // Without the frame each line starts with: the cancel delays them all.
        std::vector<std::string> lines = ReadLines(log);
        for (std::string& line : lines) line.erase(0, line.find(' ') + 1);
        return lines;
    };
    const std::vector<std::string> cancelled = playLogged(CancelRecording, "cancelled.txt");
    const auto resolved = std::count_if(cancelled.begin(), cancelled.end(),
                                        [](const std::string& line) { return line.starts_with("resolved; "); });
    EXPECT_EQ(resolved, session.forecastsConfirmed);
    EXPECT_EQ(cancelled, playLogged(Recording, "confirmed.txt"));
}

} // namespace
