// Save files: the exact bytes of a new game, round trips, the paths, every
// damaged file refused with the game's campaign untouched, and failed writes
// that keep the old file and say so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#include "database/campaign_check.h"
#include "framework/file/file_accessor.h"
#include "platform/file_system.h"
#include "story/saves/save_file.h"
#include "tests/story/saves/save_data.h"
#include "tests/support/test_folder.h"

namespace QLN {
namespace {

namespace fs = std::filesystem;
using namespace SaveTest;

// The golden files are rewritten only when QLN_UPDATE_GOLDEN is set.
void ExpectGolden(const char* name, const std::vector<uint8_t>& bytes)
{
    // With the variable set, the file is rewritten from the current bytes before the comparison,
    // so that run passes by construction and only later runs check it.
    if (std::getenv("QLN_UPDATE_GOLDEN")) WriteFile(FixturePath(name), bytes);
    EXPECT_EQ(ReadFile(FixturePath(name)), bytes) << name << " differs from the stored file";
}

class SaveFile : public testing::Test {
protected:
    // Each test points the user folder at its own fresh folder, so slot paths resolve there and no
    // save outlives the test.
    void SetUp() override
    {
        CFileAccessor::SetUserFolder(folder_.Path().string());
        FillDatabase(database_);
        database_.campaign = SecondChapterCampaign();
    }
    // The write fault is set through a static call, so it would carry into the next test unless it
    // is cleared here, even after a failed assertion.
    void TearDown() override { FileSystem::SetWriteFault(FileSystem::WriteFault::None); }

    fs::path SlotPath(int number) const
    {
        // Sixteen characters hold "%03d.sav" for any slot the tests use; 7 gives "007.sav".
        char name[16];
        std::snprintf(name, sizeof name, "%03d.sav", number);
        return folder_.Path() / "savedata" / name;
    }

    // Puts `bytes` in slot 3, tries to load it and checks that nothing moved.
    void ExpectRefused(const std::vector<uint8_t>& bytes, const std::string& what)
    {
        WriteFile(SlotPath(3), bytes);
        const std::vector<uint8_t> before = Bytes(database_.campaign);
        EXPECT_EQ(ReadSaveFile(3, database_), SaveReadResult::Damaged) << what;
        // Money is preset to -5 so that any write into the summary by a refused read shows up.
        CSaveSummary summary;
        summary.money = -5;
        EXPECT_EQ(ReadSaveSummary(3, database_, summary), SaveReadResult::Damaged) << what;
        EXPECT_EQ(summary.money, -5) << what << ": a damaged file gives no summary";
        // Comparing serialized bytes catches a change in any section of the campaign, not only the
        // summary.
        EXPECT_EQ(Bytes(database_.campaign), before) << what << ": the campaign changed";
        EXPECT_EQ(ReadFile(SlotPath(3)), bytes) << what << ": the file changed";
    }

    Testing::CTestFolder folder_;
    CGameDatabase database_;
};

TEST_F(SaveFile, NewGameIsTheGolden232Bytes)
{
    // The new game campaign must serialize to exactly 232 bytes; the first 13 ints are checked one
    // by one so a failure names the int that moved.
    const std::vector<uint8_t> bytes = Bytes(NewGameCampaign());
    ASSERT_EQ(bytes.size(), 232u);
    int fields[13];
    std::memcpy(fields, bytes.data(), sizeof fields);
    const int expected[13] = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, -1, -1, 2};
    for (int index = 0; index < 13; ++index) EXPECT_EQ(fields[index], expected[index]) << "int " << index;
    ExpectGolden("new_game.sav", bytes);
}

TEST_F(SaveFile, SecondChapterFixtureRoundTripsByteForByte)
{
    const std::vector<uint8_t> stored = Bytes(SecondChapterCampaign());
    ExpectGolden("second_chapter.sav", stored);
    // The campaign in memory is made to differ from the fixture, with an extra counter 99 and a
    // kill count for Oskel, so a load that merged instead of replacing would leave them behind.
    database_.campaign = NewGameCampaign();
    database_.campaign.counters[99] = 1;
    database_.campaign.GetProgress(Oskel, true)->kills = 9;

    WriteFile(SlotPath(100), ReadFile(FixturePath("second_chapter.sav")));
    ASSERT_EQ(ReadSaveFile(100, database_), SaveReadResult::Loaded);
    EXPECT_EQ(Bytes(database_.campaign), stored) << "a load replaces everything, counters and records included";
    EXPECT_EQ(database_.campaign.counters.count(99), 0u);

    // Saving the loaded campaign to slot 7 must give back the fixture's bytes exactly, closing the
    // round trip.
    ASSERT_EQ(WriteSaveFile(database_.campaign, 7), WriteResult::Written);
    EXPECT_EQ(ReadFile(SlotPath(7)), stored);
}

TEST_F(SaveFile, PartyIsWrittenInAscendingOrder)
{
    CCampaign campaign = NewGameCampaign();
    // The party is given out of order; the int at offset 48 reads 2, the member count, and the
    // next two read 3 then 12.
    campaign.party = {12, 3};
    const std::vector<uint8_t> bytes = Bytes(campaign);
    int party[3];
    std::memcpy(party, bytes.data() + 48, sizeof party);
    EXPECT_EQ(party[0], 2);
    EXPECT_EQ(party[1], 3);
    EXPECT_EQ(party[2], 12);
}

TEST_F(SaveFile, PathsNameSlotsOneToHundredOnly)
{
    // Valid numbers map to a backslashed relative path and any number outside 1..100 to an empty
    // string.
    const struct {
        int number;
        const char* path;
    } cases[] = {{5, "savedata\\005.sav"}, {1, "savedata\\001.sav"}, {100, "savedata\\100.sav"},
                 {0, ""},  {101, ""}, {-1, ""}, {1005, ""}};
    for (const auto& test : cases) EXPECT_EQ(MakeSavePath(test.number), test.path) << test.number;
}

TEST_F(SaveFile, MissingFileAndNumberOutsideTheSlotsLeaveTheCampaign)
{
    const std::vector<uint8_t> before = Bytes(database_.campaign);
    EXPECT_EQ(ReadSaveFile(3, database_), SaveReadResult::Missing);
    // A valid file under the name 101.sav still reads as Missing, since 101 is no slot.
    WriteFile(folder_.Path() / "savedata" / "101.sav", Bytes(NewGameCampaign()));
    EXPECT_EQ(ReadSaveFile(101, database_), SaveReadResult::Missing);
    EXPECT_EQ(Bytes(database_.campaign), before);
    EXPECT_NE(WriteSaveFile(database_.campaign, 0), WriteResult::Written);
}

TEST_F(SaveFile, EveryTruncationIsRefused)
{
    const std::vector<uint8_t> whole = Bytes(SecondChapterCampaign());
    // Every prefix from zero bytes up to one byte short of the whole file is tried, each in slot 3
    // through ExpectRefused.
    for (size_t length = 0; length < whole.size(); ++length)
        ExpectRefused({whole.begin(), whole.begin() + static_cast<long>(length)}, "cut at " + std::to_string(length));
}

// Overwrites four bytes at the offset with the int, used to forge the party count.
void PutInt(std::vector<uint8_t>& bytes, size_t offset, int value) { std::memcpy(bytes.data() + offset, &value, 4); }

// A case either changes the campaign before it is serialized, which the checks must catch by
// value, or changes the bytes after, which the reader must catch by layout; the unused half is
// null.
struct DamageCase {
    const char* name;
    std::function<void(CCampaign&)> changeCampaign;
    std::function<void(std::vector<uint8_t>&)> changeBytes;
};

constexpr size_t PartyCountOffset = 48;

// Both party counts are forged at the offset where the party count sits: -1 and the largest int
// must each be refused rather than read as a length.
const DamageCase DamageCases[] = {
    {"PartyCountMinusOne", nullptr, [](auto& bytes) { PutInt(bytes, PartyCountOffset, -1); }},
    {"PartyCountHuge", nullptr, [](auto& bytes) { PutInt(bytes, PartyCountOffset, 0x7FFFFFFF); }},
    {"OneExtraByte", nullptr, [](auto& bytes) { bytes.push_back(0); }},
    {"MarkTwo", [](CCampaign& campaign) { campaign.summary.mark = 2; }, nullptr},
    {"ReservedSet", [](CCampaign& campaign) { campaign.summary.reserved = 1; }, nullptr},
    {"LevelZero", [](CCampaign& campaign) { campaign.progress[Limera].level = 0; }, nullptr},
    {"TrainingLevelEleven", [](CCampaign& campaign) { campaign.progress[Limera].upgradeLevels.move = 11; }, nullptr},
    {"WeaponLevelMinusOne", [](CCampaign& campaign) { campaign.progress[Limera].weaponUpgradeLevel = -1; }, nullptr},
    {"UnknownScenario", [](CCampaign& campaign) { campaign.summary.currentScenario = 7; }, nullptr},
    {"NoScenario", [](CCampaign& campaign) { campaign.summary.currentScenario = -1; }, nullptr},
    {"UnknownNextScenario", [](CCampaign& campaign) { campaign.nextScenario = 2; }, nullptr},
    {"UnknownPartyMember", [](CCampaign& campaign) { campaign.party.insert(9); }, nullptr},
    {"UnknownProgressCharacter", [](CCampaign& campaign) { campaign.GetProgress(9, true); }, nullptr},
    {"UnknownAbility", [](CCampaign& campaign) { campaign.progress[Limera].trainedAbilities.push_back({50, 1}); },
     nullptr},
    {"NegativeAbility", [](CCampaign& campaign) { campaign.progress[Limera].trainedAbilities.push_back({-1, 1}); },
     nullptr},
    {"UnknownStockItem", [](CCampaign& campaign) { campaign.itemCounts[5] = 1; }, nullptr},
    {"UnknownHeldItem", [](CCampaign& campaign) { campaign.progress[Oskel].items.push_back({5, 0}); }, nullptr},
    {"HeldItemInSlotSeven", [](CCampaign& campaign) { campaign.progress[Oskel].items.push_back({0, 7}); }, nullptr},
};

// Inherits the fixture, so each parameter gets its own folder, database and cleared fault.
class SaveFileDamage : public SaveFile, public testing::WithParamInterface<DamageCase> {};

TEST_P(SaveFileDamage, IsRefusedAndChangesNothing)
{
    const DamageCase& test = GetParam();
    CCampaign campaign = SecondChapterCampaign();
    if (test.changeCampaign) test.changeCampaign(campaign);
    std::vector<uint8_t> bytes = Bytes(campaign);
    if (test.changeBytes) test.changeBytes(bytes);
    // The campaign in memory is set to the new game so that a damaged load that changed anything
    // would differ from it.
    database_.campaign = NewGameCampaign();
    ExpectRefused(bytes, test.name);
}

// Each generated test is named after its case, e.g.
// SaveFile/SaveFileDamage.IsRefusedAndChangesNothing/MarkTwo.
INSTANTIATE_TEST_SUITE_P(SaveFile, SaveFileDamage, testing::ValuesIn(DamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The landed rules of the reader that stay: odd item counts are mended, a
// repeated record keeps the first.
TEST_F(SaveFile, MendedValuesStillLoad)
{
    CCampaign campaign = SecondChapterCampaign();
    // A count of 12 is above the limit yet loads, and reads back as MaxItemCount.
    campaign.itemCounts[0] = 12;
    std::vector<uint8_t> bytes = Bytes(campaign);
    WriteFile(SlotPath(9), bytes);
    ASSERT_EQ(ReadSaveFile(9, database_), SaveReadResult::Loaded);
    EXPECT_EQ(database_.campaign.itemCounts[0], MaxItemCount);
}

TEST_F(SaveFile, SummaryOfAValidFile)
{
    WriteFile(SlotPath(42), Bytes(SecondChapterCampaign()));
    CSaveSummary summary;
    ASSERT_EQ(ReadSaveSummary(42, database_, summary), SaveReadResult::Loaded);
    EXPECT_EQ(summary.money, 1234);
    EXPECT_EQ(summary.hero, 1);
    // A slot with no file reports Missing rather than Damaged.
    EXPECT_EQ(ReadSaveSummary(43, database_, summary), SaveReadResult::Missing);
}

// Each failed write returns its failure, keeps the old file byte for byte
// and leaves no temporary file behind.
TEST_F(SaveFile, FailedWriteKeepsTheOldFileAndSaysSo)
{
    using FileSystem::WriteFault;
    const std::vector<uint8_t> old = Bytes(NewGameCampaign());
    WriteFile(SlotPath(1), old);
    struct Fault {
        WriteFault fault;
        size_t bytes;
    };
    // The three named faults fail at one step each; AfterBytes is then added for every count from
    // 0 to one byte short of the new file, so a write cut at any point is covered.
    std::vector<Fault> faults = {{WriteFault::Create, 0}, {WriteFault::Sync, 0}, {WriteFault::Rename, 0}};
    const size_t newSize = Bytes(database_.campaign).size();
    for (size_t bytes = 0; bytes < newSize; ++bytes) faults.push_back({WriteFault::AfterBytes, bytes});
    for (const Fault& fault : faults) {
        FileSystem::SetWriteFault(fault.fault, fault.bytes);
        EXPECT_NE(WriteSaveFile(database_.campaign, 1), WriteResult::Written) << static_cast<int>(fault.fault) << " " << fault.bytes;
        // The fault is cleared before reading back so that the check itself reads the file
        // normally.
        FileSystem::SetWriteFault(WriteFault::None);
        ASSERT_EQ(ReadFile(SlotPath(1)), old) << static_cast<int>(fault.fault) << " " << fault.bytes;
    }
    int entries = 0;
    // Only 001.sav may remain after all the failed writes; any extra entry is a leftover from one
    // of them.
    for (const auto& entry : fs::directory_iterator(folder_.Path() / "savedata")) entries += entry.exists() ? 1 : 0;
    EXPECT_EQ(entries, 1) << "a failed write left a temporary file";
}

TEST_F(SaveFile, FolderWhereTheFileGoesFailsTheWrite)
{
    // A folder created under the slot's file name blocks the write, and it must still be there as
    // a folder afterwards.
    fs::create_directories(SlotPath(2));
    EXPECT_NE(WriteSaveFile(database_.campaign, 2), WriteResult::Written);
    EXPECT_TRUE(fs::is_directory(SlotPath(2)));
}

TEST_F(SaveFile, WriteCreatesTheFolder)
{
    // The fixture creates no savedata folder, so the write itself must create it.
    ASSERT_FALSE(fs::exists(folder_.Path() / "savedata"));
    ASSERT_EQ(WriteSaveFile(database_.campaign, 12), WriteResult::Written);
    EXPECT_EQ(ReadFile(SlotPath(12)), Bytes(database_.campaign));
}

} // namespace
} // namespace QLN
