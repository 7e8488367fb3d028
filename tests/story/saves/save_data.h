// The small database and the campaigns the save tests use: two chapters,
// three characters, and a campaign of the second chapter with both heroes,
// training, items and counters.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "database/ability_effects.h"
#include "database/game_database.h"
#include "framework/file/serializer.h"
#include "platform/text_codec.h"

namespace QLN::SaveTest {

inline constexpr int Vestor = 0;
inline constexpr int Limera = 1;
inline constexpr int Oskel = 2;

// Chapters 1 and 2 ("01_C", "02_T") and the characters 0..2.
inline void FillDatabase(CGameDatabase& database)
{
    // The two titles are passed through Sjis before they are stored, as the rest of the tests
    // compare shown text through Sjis.
    const char* titles[] = {"はじまりの港", "灯台の夜"};
    for (int scenario = 0; scenario < 2; ++scenario) {
        // Scenario index 0 becomes chapter 1 and index 1 chapter 2; the detail panel test later
        // overrides these numbers on its own copy.
        database.scenarios.scenarios[scenario].chapterNumber = scenario + 1;
        database.scenarios.scenarios[scenario].title = Sjis(titles[scenario]);
    }
    // The names map each chapter name to its scenario index.
    database.scenarios.names.Add("01_C", 0);
    database.scenarios.names.Add("02_T", 1);
    // Indexing alone gives ids 0..2 default records; the damage tests rely on id 9 having none, so
    // a party member or progress record for 9 counts as unknown.
    for (int chara : {Vestor, Limera, Oskel}) database.charas.charas[chara];
}

// What a new game with hero 0 leaves, built by hand.
inline CCampaign NewGameCampaign()
{
    CCampaign campaign;
    // Reset runs first so that every field not set below keeps the value a new game starts from;
    // the golden file test pins the resulting bytes.
    campaign.Reset();
    campaign.summary.hero = 0;
    campaign.summary.currentScenario = 0;
    campaign.party = {Vestor, Limera};
    // Passing true creates the progress record, so both party members have one even though nothing
    // in them is set.
    campaign.GetProgress(Limera, true);
    campaign.GetProgress(Vestor, true);
    return campaign;
}

// Sets a non-default value in the summary, the party, a progress record, the item counts and the
// counters, so a round trip or a damage case covers each section of the file; money 1234 and hero
// 1 are what the summary tests check.
inline CCampaign SecondChapterCampaign()
{
    CCampaign campaign = NewGameCampaign();
    CSaveSummary& summary = campaign.summary;
    summary.retryCount = 2;
    summary.hero = 1;
    summary.heroLevel = 7;
    summary.currentScenario = 1;
    summary.money = 1234;
    summary.points = 56;
    summary.totalTurns = 40;
    summary.proficiency = 12;
    summary.pictureCharacter = Limera;
    // Oskel joins the party and gets a record of level 4, making three members and three progress
    // records.
    campaign.party.insert(Oskel);
    CCharaProgress& limera = *campaign.GetProgress(Limera, true);
    limera.level = 7;
    limera.experience = 120;
    limera.kills = 5;
    limera.trainedGains.strength = 3;
    limera.upgradeLevels.hp = 2;
    limera.weaponUpgradeLevel = 3;
    limera.trainedAbilities = {{Ability::COUNTER, 2}};
    limera.items = {{0, 1}};
    campaign.GetProgress(Oskel, true)->level = 4;
    campaign.itemCounts = {{0, 3}};
    campaign.counters = {{4, 2}};
    return campaign;
}

// Serializes a copy of the campaign, so a test can compare a campaign before and after a load
// without touching it.
inline std::vector<uint8_t> Bytes(CCampaign campaign)
{
    CSerializer serializer;
    serializer.SerializeObject(campaign);
    return serializer.GetBuffer();
}

inline std::filesystem::path FixturePath(const char* name)
{
    // Fixtures live under QLN_FIXTURES in its saves folder, e.g. FixturePath("new_game.sav") is
    // QLN_FIXTURES/saves/new_game.sav.
    return std::filesystem::path(QLN_FIXTURES) / "saves" / name;
}

inline std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened yields an empty vector, which compares unequal to any stored
    // save.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    // Parent folders are created first, so a name such as "sub/001.sav" also makes the sub folder.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace QLN::SaveTest
