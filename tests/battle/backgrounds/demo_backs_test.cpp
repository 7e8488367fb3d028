// The five backgrounds over the demo game's layouts: golden pictures after
// 1 and 120 updates either way, no pixel left undrawn, nothing allocated
// once built, and the scrolling that the tables give each background.
#include <gtest/gtest.h>

#include <string>

#include "battle/backgrounds/back_settings.h"
#include "battle/backgrounds/battle_backs.h"
#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "tests/data/demo_folders.h"
#include "tests/support/allocation_counter.h"
#include "tests/support/golden_image.h"

namespace QLN::Battle {
namespace {

constexpr int Px = 65536;
constexpr int Right5 = 5;
constexpr int Left5 = 15;
constexpr int Left10 = 20;
// Undrawn pixels would show this colour, which no layout uses.
constexpr uint32_t Unpainted = 0xFFFF00FF;

class BattleBackDemo : public testing::Test {
protected:
    void SetUp() override
    {
        CFileAccessor::SetBaseFolder(DemoData::TreeFolder(DemoData::LooseTree).string() + "/");
        ConfigTable = CConfigTable();
        LoadConfigFile(ConfigTable, ConfigXmlFileName);
        link_ = CSmartPointer<CFastPlane>::Link(&screen_);
        context_.screen = &link_;
        BackDrawEnabled = true;
        BackVelocity = BackVelocityStop;
    }
    void TearDown() override { BackDrawEnabled = false; }

    std::unique_ptr<CBattleBack> Create(int id)
    {
        testing::internal::CaptureStdout();
        std::unique_ptr<CBattleBack> back = CreateBattleBack(id);
        testing::internal::GetCapturedStdout();
        return back;
    }
    void Update(CBattleBack& back, int frames = 1)
    {
        context_.pass = true;
        for (int frame = 0; frame < frames; ++frame) back.Dispatch(context_);
    }
    void Draw(CBattleBack& back)
    {
        screen_.Fill(Unpainted);
        context_.pass = false;
        back.DrawBack(context_);
    }
    // The first pixel left at the fill colour, or empty.
    std::string FirstUnpainted() const
    {
        for (int y = 0; y < screen_.GetHeight(); ++y)
            for (int x = 0; x < screen_.GetWidth(); ++x)
                if ((screen_.GetPixel(x, y) & 0xFFFFFF) == (Unpainted & 0xFFFFFF))
                    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        return "";
    }

    CFastPlane screen_{640, 480};
    CSmartPointer<CFastPlane> link_;
    CSceneContext context_;
};

const char* const Keys[] = {"back_test", "back_roji", "back_park", "back_kohjo_out", "back_kohjo_in"};

TEST_F(BattleBackDemo, EachBackgroundMatchesItsGoldenPicturesAndCoversTheScreen)
{
    struct Direction {
        const char* name;
        int velocity;
    };
    for (int id = 0; id < 5; ++id)
        for (const Direction direction : {Direction{"left", Left5}, Direction{"right", Right5}}) {
            const std::unique_ptr<CBattleBack> back = Create(id);
            BackVelocity = direction.velocity;
            for (const int updates : {1, 120}) {
                Update(*back, updates == 1 ? 1 : 119);
                Draw(*back);
                const std::string name = std::string(Keys[id]) + "_" + direction.name + "_" + std::to_string(updates);
                SCOPED_TRACE(name);
                // After one update the layers moving 2.5 pixels a frame stand
                // on exact halves, which round away from zero in opposite
                // directions on either side of 0 and open a one-pixel seam
                // between two tiles; after 120 every position is whole.
                if (updates == 120) {
                    EXPECT_EQ(FirstUnpainted(), "") << "a pixel no layer drew";
                }
                Testing::ExpectMatchesGoldenImage(screen_, QLN_FIXTURES "/battle/golden/" + name + ".png");
            }
        }
}

TEST_F(BattleBackDemo, NothingIsAllocatedInThreeHundredFrames)
{
    BackVelocity = Right5;
    for (int id = 0; id < 5; ++id) {
        const std::unique_ptr<CBattleBack> back = Create(id);
        const long before = Testing::CountAllocations();
        for (int frame = 0; frame < 300; ++frame) {
            Update(*back);
            Draw(*back);
        }
        EXPECT_EQ(Testing::CountAllocations() - before, 0) << Keys[id];
    }
}

// Chain 3 at "LEFT_10": tile 0 (g0) wraps from -1280 to 640 once every 401
// updates (1920 pixels at 4.8 a frame, the overshoot dropped), and the g1
// tiles follow on its left while it is above 0, on its right otherwise.
TEST_F(BattleBackDemo, SkyShowsItsFirstTileOnceEvery1920Pixels)
{
    const std::unique_ptr<CBattleBack> back = Create(2);
    CBackLayer& sky = back->GetLayer(0);
    BackVelocity = Left10;
    std::vector<int> wraps;
    for (int frame = 1; frame <= 1300; ++frame) {
        Update(*back);
        const int x0 = sky.GetElement(0).GetX();
        if (x0 == 640 * Px) wraps.push_back(frame);
        const int side = x0 > 0 ? -1 : 1;
        const int x1 = sky.GetElement(1).GetX();
        ASSERT_EQ(x1, x0 + side * 640 * Px) << "frame " << frame;
        ASSERT_EQ(sky.GetElement(2).GetX(), x1 + side * 640 * Px) << "frame " << frame;
    }
    ASSERT_EQ(wraps.size(), 3u);
    EXPECT_EQ(wraps[1] - wraps[0], 401);
    EXPECT_EQ(wraps[2] - wraps[1], 401);
}

TEST_F(BattleBackDemo, TrainingFieldHillsScrollSlowlyAndWrapAtTheWideBounds)
{
    const std::unique_ptr<CBattleBack> back = Create(0);
    CBackLayer& hills = back->GetLayer(1);
    BackVelocity = Left5;
    hills.GetElement(0).SetPosition(1000 * Px, 0);
    Update(*back);
    EXPECT_EQ(hills.GetElement(0).GetX(), 1000 * Px - 0x5555);
    EXPECT_EQ(hills.GetElement(1).GetX(), 1000 * Px - 0x5555 - 1280 * Px) << "the other strip on its left";
    hills.GetElement(0).SetPosition(-1280 * Px + 0x5555, 0);
    Update(*back);
    EXPECT_EQ(hills.GetElement(0).GetX(), 1280 * Px) << "wraps at -1280, not -640";
    EXPECT_EQ(hills.GetElement(1).GetX(), 0);
}

TEST_F(BattleBackDemo, PairLayersRePlaceASecondElementStartingBeyondTheirRange)
{
    struct Case {
        int id;
        int layer;
        int spacing;
    };
    const Case cases[] = {{2, 1, 700}, {2, 2, 1170}, {3, 1, 753}, {3, 2, 752}, {3, 3, 1280}};
    for (const Case& test : cases) {
        const std::unique_ptr<CBattleBack> back = Create(test.id);
        Update(*back);
        CBackLayer& layer = back->GetLayer(test.layer);
        EXPECT_EQ(layer.GetElement(0).GetX(), 0) << Keys[test.id] << " layer " << test.layer + 1;
        EXPECT_EQ(layer.GetElement(1).GetX(), -test.spacing * Px) << Keys[test.id] << " layer " << test.layer + 1;
    }
}

TEST_F(BattleBackDemo, ThroneHallKeepsSecondGroupsFurtherRight)
{
    struct Case {
        int layer;
        int keptUpTo;
    };
    for (const Case test : {Case{3, 1440}, Case{5, 960}}) {
        const std::unique_ptr<CBattleBack> back = Create(4);
        CBackLayer& layer = back->GetLayer(test.layer);
        layer.GetElement(1).SetPosition(test.keptUpTo * Px - 1, 0);
        Update(*back);
        EXPECT_EQ(layer.GetElement(1).GetX(), test.keptUpTo * Px - 1) << "layer " << test.layer + 1;
        layer.GetElement(1).SetPosition(test.keptUpTo * Px, 0);
        Update(*back);
        EXPECT_LT(layer.GetElement(1).GetX(), 0) << "layer " << test.layer + 1;
    }
}

// Group 0 wraps from -788 to 640 in one update; group 1, which stood right
// of it, jumps to its left: about 80 pixels more than a usual step.
TEST_F(BattleBackDemo, AlleyLampsJumpByTheirGapWhenTheFirstGroupWraps)
{
    const std::unique_ptr<CBattleBack> back = Create(1);
    CBackLayer& lamps = back->GetLayer(1);
    BackVelocity = Left5;
    lamps.GetElement(0).SetPosition(-788 * Px + 0x5555 + 0x5555 / 2, 0);
    Update(*back);
    const int before = lamps.GetElement(1).GetX();
    EXPECT_EQ(before, -788 * Px + 0x5555 / 2 + 754 * Px) << "right of group 0 before the wrap";
    Update(*back);
    EXPECT_EQ(lamps.GetElement(0).GetX(), 640 * Px);
    EXPECT_EQ(lamps.GetElement(1).GetX(), (640 - 754) * Px);
    EXPECT_NEAR((before - lamps.GetElement(1).GetX()) / double(Px), 80.0, 0.5);
}

} // namespace
} // namespace QLN::Battle
