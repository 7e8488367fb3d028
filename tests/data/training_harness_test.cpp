// The training screen on the demo data as the character menu will host it,
// driven headless by scripted clicks through the real input node: the hero
// buys fund points, an HP level, an ability level and weapon levels, and a
// script that overspends leaves the campaign as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "framework/draw/gui_library.h"
#include "framework/file/serializer.h"
#include "framework/game_main.h"
#include "story/intermission/intermission_context.h"
#include "story/intermission/party_build.h"
#include "story/intermission/status_screen.h"
#include "story/intermission/training_screen.h"
#include "tests/data/demo_story_world.h"
#include "tests/data/golden_text.h"

namespace QLN {
namespace {

const std::string GoldenCampaign = QLN_FIXTURES "/story/training/campaign_after_training.bin";
constexpr int Hero = 0;
constexpr int Counter = 4;
constexpr int FramesPerClick = 3;

// A click: the pointer moves there, then the left button goes down and up.
std::string Click(int& frame, int x, int y)
{
    std::string lines = std::to_string(frame) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
                        std::to_string(frame + 1) + " press left\n" + std::to_string(frame + 2) + " release left\n";
    frame += FramesPerClick;
    return lines;
}

// Screen places: the training screen at (20, 189), its pages at (50, 238).
struct Place {
    int x;
    int y;
};
constexpr Place StrengthPlus{385, 265};
constexpr Place HpPlus{355, 265};
constexpr Place CounterEntry{80, 325};
constexpr Place WeaponPlus{350, 395};
constexpr Place Confirm{575, 440};
constexpr Place MoneyTab{550, 205};
constexpr Place AbilityTab{510, 205};
constexpr Place WeaponTab{590, 205};

class TrainingHarness {
public:
    explicit TrainingHarness(const std::vector<Place>& clicks) : world_(DemoData::LooseTree, Script(clicks))
    {
        GUI::LoadGuiFile(world_.context.game->GetSystemLayout(), ConfigTable.GetFileName("GUI"));
        CCampaign& campaign = world_.Database().campaign;
        campaign.Reset();
        campaign.summary.points = 100;
        campaign.summary.money = 5000;
        campaign.party.insert(Hero);
        campaign.GetProgress(Hero, true)->trainedAbilities = {{8, 0}, {9, 0}};
        party_.game = world_.context.game;
        party_.input = world_.context.input;
        BuildItemEntries(party_);
        BuildPartyMembers(party_);
        party_.GetVariable(CIntermissionContext::VariableSelected) = Hero;
        status_.OnInit(party_);
        training_.OnInit(party_);
        training_.SetPosition(20, 189);
        status_.Reset(party_);
        training_.Reset(party_);
        frames_ = static_cast<int>(clicks.size()) * FramesPerClick + 1;
    }

    void Run()
    {
        for (int frame = 0; frame < frames_; ++frame) {
            world_.ReadInput();
            party_.pass = true;
            training_.Dispatch(party_);
        }
    }
    CCampaign& Campaign() { return world_.Database().campaign; }
    std::vector<uint8_t> CampaignBytes()
    {
        CSerializer serializer;
        serializer.SetStoring(true);
        serializer.SerializeObject(Campaign());
        return serializer.GetBuffer();
    }
    CPartyStatus& Status() { return party_.FindMember(Hero)->status; }

private:
    static std::string Script(const std::vector<Place>& clicks)
    {
        std::string script;
        int frame = 1;
        for (const Place& place : clicks) script += Click(frame, place.x, place.y);
        return script;
    }

    DemoData::DemoStoryWorld world_;
    CIntermissionContext party_;
    CStatusScreen status_;
    CTrainingScreen training_;
    int frames_ = 0;
};

TEST(TrainingHarness, ScriptedClicksBuyEachPageOnce)
{
    TrainingHarness harness({StrengthPlus, StrengthPlus, StrengthPlus, Confirm, MoneyTab, HpPlus, HpPlus, Confirm,
                             AbilityTab, CounterEntry, Confirm, WeaponTab, WeaponPlus, WeaponPlus, Confirm});
    harness.Run();
    const CCharaProgress& progress = *harness.Campaign().GetProgress(Hero, false);
    EXPECT_EQ(progress.trainedGains.strength, 3);
    EXPECT_EQ(progress.upgradeLevels.hp, 2);
    EXPECT_EQ(progress.weaponUpgradeLevel, 2);
    EXPECT_EQ(progress.trainedAbilities, (std::vector<CIdValue>{{8, 0}, {9, 0}, {Counter, 1}}));
    EXPECT_EQ(harness.Campaign().summary.points, 100 - 30 - 20);
    EXPECT_EQ(harness.Campaign().summary.money, 5000 - 200 - 600 - 1000 - 1400);
    EXPECT_EQ(harness.Status().GetStrength(), 143);

    const std::vector<uint8_t> bytes = harness.CampaignBytes();
    if (DemoData::UpdatingGolden()) {
        std::ofstream(GoldenCampaign, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    const std::string golden = DemoData::ReadText(GoldenCampaign);
    ASSERT_FALSE(golden.empty()) << "no golden file " << GoldenCampaign << " (run with QLN_UPDATE_GOLDEN=1 to write it)";
    EXPECT_EQ(std::vector<uint8_t>(golden.begin(), golden.end()), bytes) << "the campaign differs from " << GoldenCampaign;
}

TEST(TrainingHarness, OverspendingLeavesTheCampaignAsItWas)
{
    std::vector<Place> clicks(11, StrengthPlus);
    clicks.push_back(Confirm);
    clicks.push_back(WeaponTab);
    for (int level = 0; level < 4; ++level) clicks.push_back(WeaponPlus);
    clicks.push_back(Confirm);
    TrainingHarness harness(clicks);
    const std::vector<uint8_t> before = harness.CampaignBytes();
    harness.Run();
    EXPECT_EQ(harness.CampaignBytes(), before);
    const CCharaProgress& progress = *harness.Campaign().GetProgress(Hero, false);
    EXPECT_EQ(harness.Campaign().summary.points, 100);
    EXPECT_EQ(harness.Campaign().summary.money, 5000);
    EXPECT_EQ(progress.trainedGains, CFundStats{});
    EXPECT_EQ(progress.weaponUpgradeLevel, 0);
}

} // namespace
} // namespace QLN
