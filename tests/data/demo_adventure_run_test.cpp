// The demo's ten adventure scripts run in the adventure scene with Ctrl
// held, along both heroes' routes: each returns its step, the texts it shows
// equal a golden copy (tests/fixtures/story; QLN_UPDATE_GOLDEN=1 rewrites
// it from the loose tree), and the party and next chapter after it are the
// story's.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/text_codec.h"
#include "tests/data/demo_story_world.h"
#include "tests/data/golden_text.h"
#include "tests/story/adventure/adv_scene_harness.h"

namespace QLN {
namespace {

const std::string GoldenFile = QLN_FIXTURES "/story/demo_adventure_texts.txt";
constexpr int FrameLimit = 3000;

// Chapters 01_C 0, 02_T 1, 02_H 2, 06_C 3; characters VESTOR 0, LIMERA 1,
// OSKEL 2, ISOLD 3, TOVA 4, JORUNE 5, PELLAN 6.
struct ScriptStep {
    int scenario;
    int step;
    std::set<int> party;   // after the script
    int next;
};

struct Route {
    int hero;
    std::vector<ScriptStep> steps;
};

const Route Routes[] = {
    {0,
     {{0, 0, {}, -1},
      {0, 2, {0}, 1},
      {1, 0, {0}, -1},
      {1, 3, {0, 2, 3}, -1},
      {1, 6, {0, 2, 3, 5}, 3},
      {3, 0, {0, 1, 2, 3, 4, 5, 6}, -1},
      {3, 2, {0, 1, 2, 3, 4, 5, 6}, -1}}},
    {1, {{0, 2, {1}, 2}, {2, 0, {1}, -1}, {2, 3, {1, 3, 4}, -1}, {2, 6, {1, 2, 3, 4, 5}, 3}}},
};

// One line per message as it appears: side, speaker and text.
class CShownTexts {
public:
    void Look(CAdvScene& scene)
    {
        for (int side : {0, 1}) {
            CMessageWindow& window = *scene.GetAdvContext().messageWindows[side];
            const std::string shown = window.GetNameLabel().GetFont().GetText() + ": "
                + window.GetBodyLabel().GetFont().GetText();
            if (shown == last_[side]) continue;
            last_[side] = shown;
            std::string line = ToUtf8(shown);
            for (std::size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at))
                line.replace(at, 1, "\\n");
            text += (side == 0 ? "  L " : "  R ") + line + "\n";
        }
    }
    void Clear() { last_[0] = last_[1] = ": "; }

    std::string text;

private:
    std::string last_[2] = {": ", ": "};
};

class DemoAdventureRun : public testing::TestWithParam<const char*> {};

TEST_P(DemoAdventureRun, ScriptsTellTheStoryAndChangeTheCampaign)
{
    CShownTexts shown;
    for (const Route& route : Routes) {
        DemoData::DemoStoryWorld world(GetParam(), "1 press ctrl\n");
        StoryTest::CAdvSceneHarness harness(world);
        CCampaign& campaign = world.Database().campaign;
        campaign.summary.hero = route.hero;
        for (const ScriptStep& step : route.steps) {
            if (campaign.summary.currentScenario != step.scenario || !world.context.scenario)
                world.EnterScenario(step.scenario);
            const std::string file = world.context.scenario->GetStepFile(step.step);
            shown.text += file + " (hero " + std::to_string(route.hero) + ")\n";
            shown.Clear();
            const int frames = harness.Run(step.step, FrameLimit, [&shown](CAdvScene& scene) { shown.Look(scene); });
            EXPECT_GT(frames, 0) << file << " did not hand its step back";
            EXPECT_EQ(campaign.party, step.party) << file;
            EXPECT_EQ(campaign.nextScenario, step.next) << file;
        }
    }
    if (DemoData::UpdatingGolden() && std::string(GetParam()) == DemoData::LooseTree)
        std::ofstream(GoldenFile, std::ios::binary) << shown.text;
    EXPECT_EQ(DemoData::FirstDifference(DemoData::ReadText(GoldenFile), shown.text), "");
}

INSTANTIATE_TEST_SUITE_P(Trees, DemoAdventureRun, testing::Values(DemoData::LooseTree, DemoData::PackedTree),
                         [](const auto& info) { return std::string(info.param == DemoData::LooseTree ? "Loose" : "Packed"); });

} // namespace
} // namespace QLN
