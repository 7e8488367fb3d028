// The status screen over the demo data, held against a golden text dump:
// for two heroes and an ally, with training in their progress records, each
// sheet row shown and each weapon row with its upgraded attack.
#include <gtest/gtest.h>

#include <fstream>

#include "story/intermission/intermission_context.h"
#include "story/intermission/party_build.h"
#include "story/intermission/status_screen.h"
#include "tests/data/demo_story_world.h"
#include "tests/data/golden_text.h"
#include "tests/tactics/status/status_page_dump.h"

namespace QLN {
namespace {

const std::string GoldenFile = QLN_FIXTURES "/story/training/status_screen.txt";
constexpr int Ally = 7;
const int Members[] = {0, 1, Ally};

TEST(StatusScreenDump, DemoMembersMatchTheGoldenCopy)
{
    Testing::NameTables names;
    DemoData::DemoStoryWorld world(DemoData::LooseTree);
    CCampaign& campaign = world.Database().campaign;
    campaign.Reset();
    for (int id : Members) campaign.party.insert(id);
    CCharaProgress& hero = *campaign.GetProgress(0, true);
    hero.trainedAbilities = {{8, 0}, {9, 0}};
    hero.weaponUpgradeLevel = 3;
    hero.trainedGains.strength = 5;
    campaign.GetProgress(1, true);
    campaign.GetProgress(Ally, true)->trainedGains.hit = 4;

    CIntermissionContext party;
    party.game = world.context.game;
    party.input = world.context.input;
    BuildItemEntries(party);
    BuildPartyMembers(party);
    CStatusScreen screen;
    screen.OnInit(party);
    std::string dump;
    for (int id : Members) {
        party.GetVariable(CIntermissionContext::VariableSelected) = id;
        screen.Reset(party);
        dump += "member " + std::to_string(id) + "\n" + Testing::DumpStatusPages(screen.GetSheet(), screen.GetWeaponPage());
    }
    if (DemoData::UpdatingGolden()) std::ofstream(GoldenFile, std::ios::binary) << dump;
    const std::string golden = DemoData::ReadText(GoldenFile);
    ASSERT_FALSE(golden.empty()) << "no golden file " << GoldenFile << " (run with QLN_UPDATE_GOLDEN=1 to write it)";
    EXPECT_EQ(DemoData::FirstDifference(golden, dump), "") << "the status screen differs from " << GoldenFile;
}

} // namespace
} // namespace QLN
