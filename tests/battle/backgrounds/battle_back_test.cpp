// Whole backgrounds from the factory: which class each id makes, the
// passes, and layouts that are missing or lack ids (tests/fixtures/battle/backs:
// "BACK_TEST" names a file that is not there, "BACK_ROJI" a layout with only
// the sky's two graphics, a red and a blue pixel).
#include <gtest/gtest.h>

#include <climits>
#include <typeinfo>

#include "battle/backgrounds/back_settings.h"
#include "battle/backgrounds/battle_backs.h"
#include "framework/config_table.h"
#include "framework/draw/element_screen.h"
#include "framework/file/file_accessor.h"

namespace QLN::Battle {
namespace {

using namespace DrawTest;

// Each test reads layouts from the fixture folder, starts from a freshly loaded config table, and
// turns background drawing on with scrolling stopped. TearDown turns drawing off again so that it
// does not carry into later tests.
class BattleBackLayouts : public testing::Test {
protected:
    void SetUp() override
    {
        // The base folder must be set before LoadConfigFile so that the config, and the layout
        // files it names, come from the fixture folder.
        CFileAccessor::SetBaseFolder(QLN_FIXTURES "/battle/backs/");
        // The global table is replaced by a default-constructed one before loading, so entries
        // loaded by an earlier test are not kept.
        ConfigTable = CConfigTable();
        LoadConfigFile(ConfigTable, ConfigXmlFileName);
        BackDrawEnabled = true;
        // With BackVelocityStop nothing scrolls unless a test sets BackVelocity itself.
        BackVelocity = BackVelocityStop;
    }
    void TearDown() override { BackDrawEnabled = false; }

    // One update pass, then the draw pass the scene makes.
    void Frame(CBattleBack& back)
    {
        // The update pass runs with pass set to true, and both draws run with it false, in the
        // same order as the scene: Dispatch, then DrawBack, then DrawFront.
        screen.Context().pass = true;
        back.Dispatch(screen.Context());
        screen.Context().pass = false;
        back.DrawBack(screen.Context());
        back.DrawFront(screen.Context());
    }

    ElementScreen screen;
};

// Ids 0 to 4 must each give their own class and layer count. Any other id, including the two int
// extremes, must give a null pointer.
TEST(BattleBack, FactoryMakesTheFiveBackgroundsAndNothingForOtherIds)
{
    struct Case {
        int id;
        const std::type_info* type;
        int layers;
    };
    const Case cases[] = {
        {0, &typeid(CBackTest), 5},     {1, &typeid(CBackRoji), 6},     {2, &typeid(CBackPark), 7},
        {3, &typeid(CBackKohjoOut), 7}, {4, &typeid(CBackKohjoIn), 8},  {5, nullptr, 0},
        {-1, nullptr, 0},               {INT_MIN, nullptr, 0},          {INT_MAX, nullptr, 0},
    };
    for (const Case& test : cases) {
        const std::unique_ptr<CBattleBack> back = CreateBattleBack(test.id);
        if (!test.type) {
            EXPECT_EQ(back, nullptr) << "id " << test.id;
            continue;
        }
        ASSERT_NE(back, nullptr) << "id " << test.id;
        // typeid of the dereferenced object compares the concrete class that was built, not the
        // pointer's static type.
        const CBattleBack& made = *back;
        EXPECT_EQ(typeid(made), *test.type) << "id " << test.id;
        EXPECT_EQ(back->GetLayerCount(), test.layers) << "id " << test.id;
    }
}

// Id 0 names a layout file that does not exist. The background must still be created, draw
// nothing, and keep scrolling. At velocity 5, layer 1 moves right by 0x5555 per update, so after
// three frames it has moved 0xFFFF, one unit short of a whole pixel.
TEST_F(BattleBackLayouts, UnreadableLayoutGivesABackgroundThatDrawsNothing)
{
    const std::unique_ptr<CBattleBack> back = CreateBattleBack(0);
    ASSERT_NE(back, nullptr);
    BackVelocity = 5;
    for (int frame = 0; frame < 3; ++frame) Frame(*back);
    EXPECT_TRUE(screen.IsUntouched()) << screen.Rows();
    EXPECT_EQ(back->GetLayer(1).GetElement(0).GetX(), -640 * 65536 + 3 * 0x5555) << "it still scrolls";
}

TEST_F(BattleBackLayouts, LayoutLackingIdsDrawsWhatItHas)
{
    // Id 1's layout has only the sky's two graphics. The sky draws them, and each of the other
    // layers still holds two elements with nothing to show.
    const std::unique_ptr<CBattleBack> back = CreateBattleBack(1);
    ASSERT_NE(back, nullptr);
    Frame(*back);
    EXPECT_EQ(screen.Rows(), ScreenWith(0, {"RBB............."})) << "the sky's tiles follow tile 0 to its right";
    for (int layer = 1; layer < back->GetLayerCount(); ++layer)
        EXPECT_EQ(back->GetLayer(layer).GetElementCount(), 2) << "layer " << layer << " keeps its empty elements";
}

TEST_F(BattleBackLayouts, DispatchIgnoresTheBackgroundsOwnFlags)
{
    // Clearing the active and visible flags changes nothing: Dispatch and the draws give the same
    // row as when both are set.
    const std::unique_ptr<CBattleBack> back = CreateBattleBack(1);
    back->SetActive(false);
    back->SetVisible(false);
    Frame(*back);
    EXPECT_EQ(screen.Rows(), ScreenWith(0, {"RBB............."}));
}

} // namespace
} // namespace QLN::Battle
