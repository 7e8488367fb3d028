// The campaign: construction and new-game values, items and counters,
// progress records on demand, the save layout field by field, round trips,
// and damaged files that must leave the loaded campaign as it was.
#include <gtest/gtest.h>

#include "database/campaign.h"
#include "serialized_bytes.h"

namespace {

using namespace QLN;
using QLN::Test::IntAt;
using QLN::Test::PutIntAt;
using QLN::Test::Stored;

// Calls Reset on purpose, because a freshly constructed campaign holds different values, such as
// scenario 0 instead of -1.
CCampaign NewCampaign()
{
    CCampaign campaign;
    campaign.Reset();
    return campaign;
}

// A campaign with every part filled, added out of order.
CCampaign SampleCampaign()
{
    CCampaign campaign = NewCampaign();
    CSaveSummary& summary = campaign.summary;
    // The comma operator chains the assignments. Each value is distinct enough to be picked out at
    // its offset in the layout test.
    summary.retryCount = 2, summary.hero = 5, summary.heroLevel = 7, summary.currentScenario = 3;
    summary.money = 1000, summary.points = 50, summary.totalTurns = 99, summary.proficiency = 4;
    summary.pictureCharacter = 5;
    campaign.nextScenario = 4;
    // The members are given as 9 then 5, but the save layout expects 5 at offset 52 and 9 at
    // offset 56.
    campaign.party = {9, 5};
    // Passing true creates the record for character 5. That record is what the 80-byte block at
    // offset 64 of the sample is built from.
    CCharaProgress* progress = campaign.GetProgress(5, true);
    progress->level = 7, progress->experience = 300, progress->kills = 12;
    progress->trainedGains.strength = 11, progress->trainedGains.sp = 17;
    progress->upgradeLevels.hp = 3, progress->upgradeLevels.jump = 2;
    progress->weaponUpgradeLevel = 6;
    // One trained ability, with id 20 at level 2. Each list entry in the record adds 8 bytes
    // behind its 4-byte count.
    progress->trainedAbilities = {{20, 2}};
    progress->items = {{0, 3}};
    // Item 3 is added once and item 0 four times, out of order. The saved item list must still put
    // item 0 first, with count 4, at offset 164.
    campaign.IncrementItem(3);
    for (int i = 0; i < 4; ++i) campaign.IncrementItem(0);
    campaign.AddCount(7, -2);
    return campaign;
}

// 48 header bytes, plus 12 for the party, 4 for the progress count, 96 for the record (80 plus one
// ability pair and one item pair), 20 for the two item kinds and 12 for the one counter, makes
// 192.
constexpr size_t SampleSize = 192;

// Construction and Reset give different values: scenario 0 against -1, among others. Only the mark
// survives Reset.
TEST(Campaign, ConstructionAndResetValues)
{
    CCampaign campaign;
    EXPECT_EQ(campaign.summary.currentScenario, 0);
    EXPECT_EQ(campaign.summary.mark, 1);
    EXPECT_EQ(campaign.nextScenario, -1);
    EXPECT_EQ(campaign.summary.retryCount, 0);

    campaign = SampleCampaign();
    campaign.summary.mark = 3; // as a load may have left it
    campaign.Reset();
    EXPECT_EQ(campaign.summary.mark, 3) << "Reset leaves the mark alone";
    EXPECT_EQ(campaign.summary.currentScenario, -1);
    EXPECT_EQ(campaign.summary.retryCount, 0);
    EXPECT_EQ(campaign.summary.hero, -1);
    EXPECT_EQ(campaign.summary.heroLevel, 1);
    EXPECT_EQ(campaign.summary.money, 0);
    EXPECT_EQ(campaign.summary.pictureCharacter, -1);
    EXPECT_EQ(campaign.nextScenario, -1);
    EXPECT_TRUE(campaign.party.empty());
    EXPECT_TRUE(campaign.progress.empty());
    EXPECT_TRUE(campaign.itemCounts.empty());
    EXPECT_TRUE(campaign.counters.empty());
}

// The 48 header bytes are followed by four zero counts, for party, progress, items and counters.
// Every int is stored little-endian, so -1 appears as four 0xFF bytes.
TEST(Campaign, NewGameIsSixtyFourGoldenBytes)
{
    CCampaign campaign = NewCampaign();
    const std::vector<uint8_t> golden = {
        1, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  0xFF, 0xFF, 0xFF, 0xFF, // mark, reserved, retries, hero
        1, 0, 0, 0,  0xFF, 0xFF, 0xFF, 0xFF,  0, 0, 0, 0,  0, 0, 0, 0, // hero level, scenario, money, points
        0, 0, 0, 0,  0, 0, 0, 0,  0xFF, 0xFF, 0xFF, 0xFF,             // turns, proficiency, picture
        0xFF, 0xFF, 0xFF, 0xFF,                                        // next scenario
        0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0,             // party, progress, items, counters
    };
    EXPECT_EQ(Stored(campaign), golden);
}

// 80 bytes, which is four ints of id, level, experience and kills, 28 of trained gains, 24 of
// upgrade levels and 4 each for weapon level and the two empty list counts. The first three ints
// must be -1, 1 and 500.
TEST(Campaign, DefaultProgressRecordIsEightyBytes)
{
    CCharaProgress progress;
    const std::vector<uint8_t> bytes = Stored(progress);
    ASSERT_EQ(bytes.size(), 80u);
    EXPECT_EQ(IntAt(bytes, 0), -1);
    EXPECT_EQ(IntAt(bytes, 4), 1);
    EXPECT_EQ(IntAt(bytes, 8), 500);
}

TEST(Campaign, SaveLayoutPutsEveryFieldAtItsOffset)
{
    CCampaign campaign = SampleCampaign();
    const std::vector<uint8_t> bytes = Stored(campaign);
    ASSERT_EQ(bytes.size(), SampleSize);
    struct Field {
        size_t offset;
        int value;
        const char* what;
    };
    const Field fields[] = {
        {0, 1, "mark"},           {4, 0, "reserved"},         {8, 2, "retry count"},     {12, 5, "hero"},
        {16, 7, "hero level"},    {20, 3, "current scenario"}, {24, 1000, "money"},      {28, 50, "points"},
        {32, 99, "total turns"},  {36, 4, "proficiency"},     {40, 5, "picture character"}, {44, 4, "next scenario"},
        {48, 2, "party size"},    {52, 5, "party, ascending"}, {56, 9, "second member"}, {60, 1, "progress count"},
        {64, 5, "character id"},  {68, 7, "level"},           {72, 300, "experience"},   {76, 12, "kills"},
        {80, 11, "trained strength"}, {104, 17, "trained sp"}, {108, 3, "HP level"},     {128, 2, "jump level"},
        {132, 6, "weapon upgrade"}, {136, 1, "trained ability count"}, {140, 20, "ability id"}, {144, 2, "its level"},
        {148, 1, "held item count"}, {152, 0, "item id"},     {156, 3, "slot number"},   {160, 2, "item kinds"},
        {164, 0, "item 0"},       {168, 4, "its count"},      {172, 3, "item 3"},        {176, 1, "its count"},
        {180, 1, "counters"},     {184, 7, "counter key"},    {188, -2, "counter value"},
    };
    // Offsets past 64 lie inside the one progress record. Trained gains start at 80 and upgrade
    // levels at 108.
    for (const Field& field : fields) EXPECT_EQ(IntAt(bytes, field.offset), field.value) << field.what;
}

TEST(Campaign, RoundTripKeepsEverythingInAscendingOrder)
{
    CCampaign campaign = NewCampaign();
    // Records, items and counters are all added out of order. The store must still write them in
    // ascending id.
    for (int id : {8, 2, 5}) campaign.GetProgress(id, true)->kills = id * 10;
    for (int item : {6, 1, 4}) campaign.IncrementItem(item);
    for (int key : {30, 10, 20}) campaign.AddCount(key, key);
    campaign.party = {8, 2, 5};
    const std::vector<uint8_t> bytes = Stored(campaign);

    CCampaign loaded;
    ASSERT_TRUE(QLN::Test::LoadInto(loaded, bytes));
    // Storing the loaded campaign again must give back the same bytes, so nothing is lost or
    // reordered.
    EXPECT_EQ(Stored(loaded), bytes);
    // With a party of three, the size at 48 and the members at 52, 56 and 60 push the progress
    // count to 64.
    EXPECT_EQ(IntAt(bytes, 64), 3) << "progress count after three party members";
    EXPECT_EQ(IntAt(bytes, 68), 2) << "first progress record is the lowest id";
    for (int id : {2, 5, 8}) {
        const CCharaProgress* progress = loaded.GetProgress(id, false);
        ASSERT_NE(progress, nullptr) << id;
        EXPECT_EQ(progress->characterId, id) << "filed under the id it holds";
        EXPECT_EQ(progress->kills, id * 10);
    }
    EXPECT_EQ(loaded.counters, campaign.counters);
}

// Storing walks the party with the campaign's own cursor; the cursor is no
// part of the file and Reset leaves it where the last store left it.
TEST(Campaign, StoringWalksThePartyWithItsCursor)
{
    CCampaign campaign = SampleCampaign();
    EXPECT_TRUE(campaign.partyCursor.IsEmpty()) << "a campaign starts with no cursor";
    const std::vector<uint8_t> bytes = Stored(campaign);
    // Storing advances the cursor once per member, so two members leave it at index 2.
    EXPECT_EQ(campaign.partyCursor.GetIndex(), 2) << "past the second member";
    EXPECT_EQ(IntAt(bytes, 52), 5);
    EXPECT_EQ(IntAt(bytes, 56), 9);
    // Rewinding shows that storing does not depend on where the cursor starts.
    campaign.partyCursor.Begin();
    EXPECT_EQ(Stored(campaign), bytes) << "a cursor left anywhere stores the same bytes";
    // A one-member party leaves the cursor at 1. Reset then empties the party, and the stale index
    // has to read as nullptr rather than reach past the end.
    campaign.party = {4};
    Stored(campaign);
    campaign.Reset();
    EXPECT_EQ(campaign.partyCursor.GetIndex(), 1) << "Reset leaves the cursor alone";
    EXPECT_EQ(campaign.partyCursor.Current(campaign.party), nullptr) << "and it reads nothing of the emptied party";
}

TEST(Campaign, ItemCountsStayBetweenOneAndNine)
{
    CCampaign campaign;
    // Nine increments reach the cap of 9, and a tenth increment has no effect.
    for (int i = 0; i < 9; ++i) campaign.IncrementItem(2);
    EXPECT_EQ(campaign.itemCounts.at(2), 9);
    campaign.IncrementItem(2);
    EXPECT_EQ(campaign.itemCounts.at(2), 9) << "a tenth item is lost";

    campaign.IncrementItem(5);
    campaign.DecrementItem(5);
    EXPECT_EQ(campaign.itemCounts.count(5), 0u) << "count 0 removes the entry";
    campaign.DecrementItem(6);
    EXPECT_EQ(campaign.itemCounts.count(6), 0u) << "an item not held stays absent";
    // Only item 2 remains, so the 64-byte base grows by one 8-byte id-and-count pair.
    EXPECT_EQ(Stored(campaign).size(), 64u + 8u) << "the removed item is not saved";
}

// Counters can go negative and are not capped, unlike item counts.
TEST(Campaign, CountersAddWithoutLimit)
{
    CCampaign campaign;
    campaign.AddCount(1, 5);
    campaign.AddCount(1, -8);
    campaign.AddCount(2, 1000000);
    EXPECT_EQ(campaign.counters, (std::map<int, int>{{1, -3}, {2, 1000000}}));
}

// Passing false only looks up the record. Passing true creates one with the defaults of a new
// character, and the same pointer comes back on later calls.
TEST(Campaign, ProgressIsMadeOnlyWhenAskedTo)
{
    CCampaign campaign;
    EXPECT_EQ(campaign.GetProgress(4, false), nullptr);
    EXPECT_TRUE(campaign.progress.empty()) << "asking does not add";
    CCharaProgress* made = campaign.GetProgress(4, true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->characterId, 4);
    EXPECT_EQ(made->level, 1);
    EXPECT_EQ(made->experience, 500);
    EXPECT_EQ(campaign.GetProgress(4, true), made) << "the same record next time";
}

// A damaged file fails the load and leaves the campaign that was there.
void ExpectRefused(const std::vector<uint8_t>& bytes, const char* what)
{
    // The extra record for character 40 makes the campaign differ from the sample the damaged
    // bytes came from. A load that applied part of the file would therefore change the stored
    // bytes.
    CCampaign campaign = SampleCampaign();
    campaign.GetProgress(40, true);
    const std::vector<uint8_t> before = Stored(campaign);
    EXPECT_FALSE(QLN::Test::LoadInto(campaign, bytes)) << what;
    EXPECT_EQ(Stored(campaign), before) << what << ": the campaign must stay as it was";
}

TEST(Campaign, DamagedSavesLeaveTheCampaignUntouched)
{
    CCampaign sample = SampleCampaign();
    const std::vector<uint8_t> good = Stored(sample);
    struct Case {
        size_t offset;
        int value;
        const char* what;
    };
    // Offsets follow the sample layout: 48 is the party size, 60 the progress count, 136 and 148
    // the record's list counts, 160 the item kinds and 180 the counters. Upgrade levels must stay
    // in 0..10, so 11 and -1 are refused.
    const Case cases[] = {
        {48, -1, "negative party size"},
        {48, 0x7FFFFFFF, "huge party size"},
        {60, 0x7FFFFFFF, "huge progress count"},
        {60, 2, "a progress record that is not there"},
        {136, 0x10000000, "huge trained ability count"},
        {148, -5, "negative held item count"},
        {160, 0x7FFFFFFF, "huge item count"},
        {180, -1, "negative counter count"},
        {132, 11, "weapon upgrade level 11"},
        {108, -1, "HP upgrade level -1"},
        {116, 99, "toughness upgrade level 99"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> damaged = good;
        PutIntAt(damaged, c.offset, c.value);
        ExpectRefused(damaged, c.what);
    }
    // Every prefix of the good file, from empty to one byte short, must be refused.
    for (size_t length = 0; length < good.size(); ++length)
        ExpectRefused(std::vector<uint8_t>(good.begin(), good.begin() + length), "truncated");
}

TEST(Campaign, LoadedItemCountsAreMendedAndRepeatsKeepTheFirst)
{
    CCampaign sample = SampleCampaign();
    std::vector<uint8_t> bytes = Stored(sample);
    // Offsets 168 and 176 hold the counts of items 0 and 3. Loading clamps 12 to 9 and drops the
    // entry with count 0.
    PutIntAt(bytes, 168, 12); // item 0: more than nine
    PutIntAt(bytes, 176, 0);  // item 3: none at all
    CCampaign loaded;
    ASSERT_TRUE(QLN::Test::LoadInto(loaded, bytes));
    EXPECT_EQ(loaded.itemCounts, (std::map<int, int>{{0, 9}}));

    // Two records of character 5: the second one is dropped. With an empty
    // party the first record starts right after the progress count.
    constexpr size_t firstRecord = 56;
    // With an empty party, the header is 48 bytes, the party count sits at 48, the progress count
    // at 52 and the first record at 56.
    CCampaign twice = NewCampaign();
    twice.GetProgress(5, true)->kills = 1;
    std::vector<uint8_t> doubled = Stored(twice);
    const std::vector<uint8_t> record = Stored(twice.progress.at(5));
    std::vector<uint8_t> second = record;
    // Offset 12 of a record is kills, so the copy is told apart from the first record by kills 2.
    PutIntAt(second, 12, 2);
    doubled.insert(doubled.begin() + firstRecord + record.size(), second.begin(), second.end());
    // The progress count must say 2, or the inserted record would not be read as a record.
    PutIntAt(doubled, 52, 2);
    ASSERT_TRUE(QLN::Test::LoadInto(loaded, doubled));
    ASSERT_EQ(loaded.progress.size(), 1u);
    // Kills 1 shows that the first record of character 5 was kept.
    EXPECT_EQ(loaded.progress.at(5).kills, 1);
}

} // namespace
