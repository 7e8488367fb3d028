// The suspend file: a battle stored after START resumes in a new map scene
// exactly as it was and stores the same bytes again; a damaged file leaves
// for the title with the campaign untouched and is set aside whole; a write
// that fails says so and keeps the old file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "framework/draw/gui_library.h"
#include "framework/file/serializer.h"
#include "framework/game_main.h"
#include "framework/name_table.h"
#include "platform/file_system.h"
#include "tactics/map/map.h"
#include "tactics/modes/mode_id.h"
#include "tactics/world/mode_stack.h"
#include "tests/tactics/scene/map_scene_game.h"

namespace QLN::SLG {
namespace {

using Bytes = std::vector<uint8_t>;
using Testing::CHoldMode;
using Testing::MapSceneGame;

constexpr int ContinueStage = -1;
constexpr int CursorCell = 44;

Bytes ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes CampaignBytes(MapSceneGame& game)
{
    CSerializer writer;
    writer.SerializeObject(game.Database().campaign);
    return writer.GetBuffer();
}

// The first battle after START, its phase holding, the cursor on a cell.
void PlayStart(MapSceneGame& game)
{
    game.modes[ModePhase] = [] { return std::make_unique<CHoldMode>(); };
    game.EnterFresh();
    ASSERT_TRUE(game.RunThroughStart());
    game.World().GetVariable(VarCursorCell) = CursorCell;
}

Bytes Store(MapSceneGame& game)
{
    EXPECT_TRUE(game.Scene()->SaveSuspendFile());
    return ReadBytes(game.SuspendFile());
}

// A game whose player chose "continue" on the file's bytes.
void ChooseContinue(MapSceneGame& game, const Bytes& file)
{
    WriteBytes(game.SuspendFile(), file);
    game.modes[ModePhase] = [] { return std::make_unique<CHoldMode>(); };
    game.Enter({55, ContinueStage});
}

TEST(SuspendFile, AResumedBattleStoresTheSameBytes)
{
    MapSceneGame played;
    PlayStart(played);
    played.Database().campaign.summary.money = 340;
    const Bytes stored = Store(played);
    const Bytes storedCampaign = CampaignBytes(played);

    MapSceneGame resumed;
    resumed.Database().campaign.summary.money = 5;
    ChooseContinue(resumed, stored);
    ASSERT_NE(resumed.Scene(), nullptr);
    CWorld& world = resumed.World();
    EXPECT_EQ(resumed.root.CountValues(), 1) << "a continue pops the stage only";
    EXPECT_EQ(resumed.Scene()->GetState(), CMapScene::StateResumed);
    EXPECT_EQ(CampaignBytes(resumed), storedCampaign);
    EXPECT_EQ(world.ReadVariable(VarFreshStart), 0);
    EXPECT_EQ(world.ReadVariable(VarStage), MapSceneGame::FirstBattleStep);
    EXPECT_EQ(world.ReadVariable(Testing::CTestStage::StartEventFlag), 1) << "the stage flags come from the file";
    EXPECT_FALSE(world.GetModeStack()->IsActive()) << "the battle waits for the fade-in";
    EXPECT_TRUE(resumed.Game().GetFadeLayer()->IsFading());
    EXPECT_EQ(resumed.root.music->GetNumber(), BgmNames.Find("MAP"));
    Map::CMap centred;
    centred.Load(ConfigTable.GetFileName("MAP_FIELD"));
    centred.CenterOnCell(CursorCell);
    EXPECT_EQ(world.GetMap()->GetTransform(false), centred.GetTransform(false));
    for (const auto& [id, unit] : world.GetUnits()) {
        if (unit->position.cell >= 0) {
            EXPECT_EQ(world.GetCell(unit->position.cell)->GetFigureUnitId(), id);
        }
    }

    ASSERT_TRUE(resumed.RunUntil([&] { return world.GetModeStack()->IsActive(); }, 40));
    ASSERT_TRUE(resumed.RunThroughStart());
    const int start = world.GetStageProgram().FindFunctionId("START");
    EXPECT_EQ(std::count(resumed.Stage().requested.begin(), resumed.Stage().requested.end(), start), 0)
        << "START runs once per battle";
    EXPECT_TRUE(std::filesystem::exists(resumed.SuspendFile())) << "the title still offers the continue";

    const Bytes again = Store(resumed);
    EXPECT_EQ(again.size(), stored.size());
    EXPECT_TRUE(again == stored) << "the stored battle changed on its way through a resume";
}

struct Damage {
    const char* name;
    std::function<Bytes(MapSceneGame& played, const Bytes& good, size_t worldStart)> make;
};

// A file stored after the world was changed for it, the world mended after.
template <typename Change, typename Mend>
Bytes StoredWith(MapSceneGame& played, Change change, Mend mend)
{
    change(played.World());
    const Bytes bytes = Store(played);
    mend(played.World());
    return bytes;
}

Bytes Patched(Bytes bytes, size_t offset, int32_t value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);   // little-endian, as stored
    return bytes;
}

// Every resume builds its map scene anew, and a scene's windows load their
// pictures only while nothing else holds them: holding the system layout's
// pictures spares each of the many resumes below decoding the same images.
std::vector<Draw::CSprite> HoldSystemPictures(MapSceneGame& game)
{
    GUI::CGuiLibrary& layout = game.root.game->GetSystemLayout();
    std::vector<Draw::CSprite> held;
    for (const auto& [index, definition] : layout.GetSpriteDefs()) layout.GetSprite(held.emplace_back(), index);
    return held;
}

// The resume of each damaged file: back to the title with one line on
// standard error, the campaign as it was, the file moved aside whole.
void ExpectRefused(MapSceneGame& game, const Bytes& file, const std::string& name)
{
    game.Database().campaign.summary.money = 777;
    const Bytes campaignBefore = CampaignBytes(game);
    std::filesystem::remove(game.DamagedSuspendFile());
    testing::internal::CaptureStderr();
    ChooseContinue(game, file);
    const bool returned = game.RunUntil([&game] { return game.Returned(); }, 5);
    const std::string errors = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(returned) << name;
    ASSERT_EQ(game.Caller().left.size(), 3U) << name;
    EXPECT_EQ(game.Caller().left[1], CMapScene::ResultToTitle) << name;
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << name << ": " << errors;
    EXPECT_NE(errors.find("the suspended battle cannot be resumed"), std::string::npos) << name << ": " << errors;
    EXPECT_TRUE(CampaignBytes(game) == campaignBefore) << name << ": the campaign changed";
    EXPECT_FALSE(std::filesystem::exists(game.SuspendFile())) << name;
    EXPECT_TRUE(ReadBytes(game.DamagedSuspendFile()) == file) << name << ": the file was not set aside whole";
}

TEST(SuspendFile, DamagedFilesLeaveForTheTitleAndAreSetAside)
{
    MapSceneGame played;
    PlayStart(played);
    const Bytes good = Store(played);
    const size_t worldStart = CampaignBytes(played).size();
    const size_t variableCount = worldStart + 4;   // after the music number
    CUnit& unit = *played.World().GetUnit(played.World().GetStageProgram().FindUnitId("S1"));
    CWeaponAction& weapon = *played.World().GetWeapon(unit.status.weaponIds.at(0));
    const int kind = weapon.weapon.kind;
    const std::vector<std::pair<const char*, Bytes>> files = {
        {"negative count", Patched(good, variableCount, -1)},
        {"huge count", Patched(good, variableCount, 0x7FFFFFFF)},
        {"weapon kind 12", StoredWith(played, [&](CWorld&) { weapon.weapon.kind = 12; },
                                      [&](CWorld&) { weapon.weapon.kind = kind; })},
        {"AI type 9", StoredWith(played, [&](CWorld&) { unit.SetAI(std::make_unique<CUnitAI>(9)); },
                                 [&](CWorld&) { unit.SetAI(CreateUnitAI(AINormal, 0)); })},
        {"unit on cell 500", StoredWith(played, [&](CWorld&) { unit.position.cell = 500; },
                                        [&](CWorld&) { unit.position.cell = 44; })},
        {"training set the program lacks", StoredWith(played, [&](CWorld&) { unit.trainingSet = 40; },
                                                      [&](CWorld&) { unit.trainingSet = 0; })},
        {"stage naming an adventure step", StoredWith(played, [](CWorld& world) { world.GetVariable(VarStage) = 0; },
                                                      [](CWorld& world) { world.GetVariable(VarStage) = 1; })},
        {"trailing bytes", [&] {
             Bytes longer = good;
             longer.push_back(0);
             return longer;
         }()},
    };
    ASSERT_TRUE(Store(played) == good) << "a mend left the played world changed";

    MapSceneGame game;
    const std::vector<Draw::CSprite> held = HoldSystemPictures(game);
    for (const auto& [name, file] : files) ExpectRefused(game, file, name);
    for (size_t size = worldStart; size < good.size(); ++size) {
        ExpectRefused(game, Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)),
                      "cut at " + std::to_string(size));
        if (testing::Test::HasFailure()) break;
    }
}

TEST(SuspendFile, AFailedWriteAnswersFalseAndKeepsTheOldFile)
{
    struct Case {
        const char* name;
        bool savedataIsAFile;
        FileSystem::WriteFault fault;
    };
    const std::vector<Case> cases = {
        {"savedata is a plain file", true, FileSystem::WriteFault::None},
        {"the disk fills up", false, FileSystem::WriteFault::AfterBytes},
        {"the rename fails", false, FileSystem::WriteFault::Rename},
    };
    for (const Case& c : cases) {
        MapSceneGame game;
        PlayStart(game);
        const Bytes old = {1, 2, 3};
        const std::filesystem::path target = c.savedataIsAFile ? game.SuspendFile().parent_path() : game.SuspendFile();
        WriteBytes(target, old);
        FileSystem::SetWriteFault(c.fault, 16);
        testing::internal::CaptureStderr();
        const bool written = game.Scene()->SaveSuspendFile();
        testing::internal::GetCapturedStderr();
        FileSystem::SetWriteFault(FileSystem::WriteFault::None);
        EXPECT_FALSE(written) << c.name;
        EXPECT_TRUE(ReadBytes(target) == old) << c.name;
    }
}

// A --stage battle plays a chapter made up at run time, which a continue
// from the title cannot find: 中断 writes nothing, so the player's own
// suspended battle stays, and the sequence tells the player it was not saved.
TEST(SuspendFile, ABattleOutsideTheChaptersIsNotWrittenAndTheOldFileStays)
{
    MapSceneGame game;
    ASSERT_TRUE(game.root.scenario);
    CScenario madeUp = *game.root.scenario;
    game.root.scenario = CSmartPointer<CScenario>::Link(&madeUp);
    PlayStart(game);
    const Bytes old = {1, 2, 3};
    WriteBytes(game.SuspendFile(), old);
    testing::internal::CaptureStderr();
    const bool written = game.Scene()->SaveSuspendFile();
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(written);
    EXPECT_TRUE(ReadBytes(game.SuspendFile()) == old);
    EXPECT_NE(errors.find("could not be resumed"), std::string::npos) << errors;
}

} // namespace
} // namespace QLN::SLG
