// The character menu on the demo data, hosted by the intermission harness
// over the committed fixture campaign: scripted clicks through the real
// input node train the hero on every page, a script that overspends leaves
// the campaign as it was, and the menu's pages match their golden pictures.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "framework/draw/gui_library.h"
#include "framework/file/serializer.h"
#include "framework/game_main.h"
#include "story/intermission/item_equip_page.h"
#include "story/intermission/item_screen.h"
#include "story/intermission/status_screen.h"
#include "story/intermission/training_screen.h"
#include "tests/data/demo_story_world.h"
#include "tests/data/golden_text.h"
#include "tests/tactics/status/status_page_dump.h"
#include "tests/story/intermission_harness.h"
#include "tests/support/golden_image.h"

namespace QLN {
namespace {

const std::string TrainingFolder = QLN_FIXTURES "/story/training/";
const std::string MenuFolder = QLN_FIXTURES "/story/menu/";
const std::string FixtureCampaign = TrainingFolder + "campaign.bin";
const std::string GoldenCampaign = TrainingFolder + "campaign_after_training.bin";
constexpr int Hero = 0;
constexpr int OtherHero = 1;
constexpr int Ally = 2;
constexpr int Bean = 0;
constexpr int Counter = 4;
constexpr int FramesPerClick = 3;

// Stores the whole campaign through the serializer and returns its buffer. The tests compare
// campaigns by these bytes, so every field the serializer writes counts toward equality.
std::vector<uint8_t> CampaignBytes(CCampaign& campaign)
{
    CSerializer serializer;
    serializer.SetStoring(true);
    serializer.SerializeObject(campaign);
    return serializer.GetBuffer();
}

// The bytes against the golden file, which QLN_UPDATE_GOLDEN=1 rewrites.
void ExpectGoldenBytes(const std::vector<uint8_t>& bytes, const std::string& path)
{
    // When updating, the file is written first and then read back as in any other run, so the
    // comparison below still checks what landed on disk.
    if (DemoData::UpdatingGolden())
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::string golden = DemoData::ReadText(path);
    // An empty read stops the test here rather than comparing against zero bytes.
    ASSERT_FALSE(golden.empty()) << "no golden file " << path << " (run with QLN_UPDATE_GOLDEN=1 to write it)";
    EXPECT_EQ(std::vector<uint8_t>(golden.begin(), golden.end()), bytes) << "the campaign differs from " << path;
}

// Both heroes and an ally; the hero with two trained abilities, the ally's
// strength at 395 with its gain, and one カリン豆 that the ally holds.
void FillFixtureCampaign(CGameDatabase& database)
{
    CCampaign& campaign = database.campaign;
    campaign.Reset();
    campaign.summary.points = 100;
    campaign.summary.money = 5000;
    for (int id : {Hero, OtherHero, Ally}) campaign.party.insert(id);
    campaign.GetProgress(Hero, true)->trainedAbilities = {{8, 0}, {9, 0}};
    campaign.GetProgress(OtherHero, true);
    CCharaProgress& ally = *campaign.GetProgress(Ally, true);
    // The gain is whatever the database's fund strength leaves short of 395, so the ally's fund
    // plus gain comes to 395 whatever the fund is.
    ally.trainedGains.strength = 395 - database.charas.charas[Ally].fund.strength;
    ally.items = {{Bean, 0}};
    // The one copy counted in the campaign is the one the ally holds.
    campaign.itemCounts = {{Bean, 1}};
}

bool LoadFixtureCampaign(CCampaign& campaign)
{
    const std::string bytes = DemoData::ReadText(FixtureCampaign);
    CSerializer serializer;
    serializer.GetBuffer().assign(bytes.begin(), bytes.end());
    serializer.SetStoring(false);
    serializer.SerializeObject(campaign);
    // The load counts only when the file has bytes, the serializer reports no failure and every
    // byte was consumed, so a file longer than what the campaign reads fails too.
    return !bytes.empty() && !serializer.Failed() && serializer.RemainingBytes() == 0;
}

// A click: the pointer moves there, then the left button goes down and up.
std::string Click(int& frame, int x, int y)
{
    // Frames follow the caller's counter: the first click from frame 1 moves on 1, presses on 2
    // and releases on 3, and leaves the counter at 4 for the next click.
    std::string lines = std::to_string(frame) + " mouse " + std::to_string(x) + " " + std::to_string(y) + "\n" +
                        std::to_string(frame + 1) + " press left\n" + std::to_string(frame + 2) + " release left\n";
    frame += FramesPerClick;
    return lines;
}

// Screen places: the menu's tabs, then the training screen's at (20, 189)
// with its pages at (50, 238).
struct Place {
    int x;
    int y;
};
constexpr Place TrainingTab{150, 200};
constexpr Place StrengthPlus{385, 265};
constexpr Place HpPlus{355, 265};
constexpr Place CounterEntry{80, 325};
constexpr Place WeaponPlus{350, 395};
constexpr Place Confirm{575, 440};
constexpr Place MoneyTab{550, 205};
constexpr Place AbilityTab{510, 205};
constexpr Place WeaponTab{590, 205};

class MenuOnFixture {
public:
    // world_ is declared before harness_, so world_ is built with the click script first, and the
    // harness made from it is destroyed before it.
    explicit MenuOnFixture(const std::vector<Place>& clicks = {}) : world_(DemoData::LooseTree, Script(clicks))
    {
        GUI::LoadGuiFile(world_.context.game->GetSystemLayout(), ConfigTable.GetFileName("GUI"));
        // The fixture is loaded before the harness opens the hero's menu. A failed load is
        // reported and the test goes on.
        EXPECT_TRUE(LoadFixtureCampaign(Campaign())) << "cannot load " << FixtureCampaign;
        harness_ = std::make_unique<StoryTest::IntermissionHarness>(world_);
        harness_->Open(Hero);
        // Three frames per click: the 16 clicks of the buying test give 48.
        frames_ = static_cast<int>(clicks.size()) * FramesPerClick;
    }

    void Run() { harness_->RunFrames(frames_); }
    CCampaign& Campaign() { return world_.Database().campaign; }
    CPartyStatus& Status() { return harness_->Party().FindMember(Hero)->status; }
    StoryTest::IntermissionHarness& Harness() { return *harness_; }

private:
    static std::string Script(const std::vector<Place>& clicks)
    {
        std::string script;
        int frame = 1;
        for (const Place& place : clicks) script += Click(frame, place.x, place.y);
        return script;
    }

    DemoData::DemoStoryWorld world_;
    std::unique_ptr<StoryTest::IntermissionHarness> harness_;
    int frames_ = 0;
};

TEST(TrainingHarness, FixtureCampaignIsTheOneTheCampaignApiMakes)
{
    DemoData::DemoStoryWorld world(DemoData::LooseTree);
    FillFixtureCampaign(world.Database());
    // Keeps the committed fixture reproducible: its bytes must equal what FillFixtureCampaign
    // builds through the campaign API, and QLN_UPDATE_GOLDEN=1 writes them afresh.
    ExpectGoldenBytes(CampaignBytes(world.Database().campaign), FixtureCampaign);
}

TEST(TrainingHarness, ScriptedClicksBuyEachPageOnce)
{
    // The script buys on each training page in turn: three strength steps, two HP steps on the
    // money page, the counter ability, then two weapon levels. Each purchase is confirmed before
    // the tab changes.
    MenuOnFixture menu({TrainingTab, StrengthPlus, StrengthPlus, StrengthPlus, Confirm, MoneyTab, HpPlus, HpPlus,
                        Confirm, AbilityTab, CounterEntry, Confirm, WeaponTab, WeaponPlus, WeaponPlus, Confirm});
    menu.Run();
    const CCharaProgress& progress = *menu.Campaign().GetProgress(Hero, false);
    EXPECT_EQ(progress.trainedGains.strength, 3);
    EXPECT_EQ(progress.upgradeLevels.hp, 2);
    EXPECT_EQ(progress.weaponUpgradeLevel, 2);
    // The hero learned カウンター1 by level: the shop sold the level above.
    EXPECT_EQ(progress.trainedAbilities, (std::vector<CIdValue>{{8, 0}, {9, 0}, {Counter, 2}}));
    // The expected totals are the fixture's 100 points and 5000 money, less the cost of each
    // purchase.
    EXPECT_EQ(menu.Campaign().summary.points, 100 - 30 - 25);
    EXPECT_EQ(menu.Campaign().summary.money, 5000 - 200 - 600 - 1000 - 1400);
    EXPECT_EQ(menu.Status().GetStrength(), 143);
    ExpectGoldenBytes(CampaignBytes(menu.Campaign()), GoldenCampaign);

    // The purchases reached the sheet: it shows what a fresh reset shows.
    auto& status = dynamic_cast<CStatusScreen&>(
        *menu.Harness().Menu().GetPages().GetChild(CIntermissionSubMenu::PageStatus));
    // The sheet is dumped as the purchases left it, then reset from the party and dumped again.
    // Equal dumps mean confirming had already refreshed every value shown.
    const std::string refreshed = Testing::DumpStatusPages(status.GetSheet(), status.GetWeaponPage());
    status.Reset(menu.Harness().Party());
    EXPECT_EQ(refreshed, Testing::DumpStatusPages(status.GetSheet(), status.GetWeaponPage()));
    EXPECT_NE(refreshed.find(" 143"), std::string::npos) << refreshed;
}

TEST(TrainingHarness, OverspendingLeavesTheCampaignAsItWas)
{
    std::vector<Place> clicks{TrainingTab};
    clicks.insert(clicks.end(), 11, StrengthPlus);
    clicks.push_back(Confirm);
    clicks.push_back(WeaponTab);
    for (int level = 0; level < 4; ++level) clicks.push_back(WeaponPlus);
    clicks.push_back(Confirm);
    MenuOnFixture menu(clicks);
    // The bytes are taken before any frame runs, so the check covers every field the serializer
    // writes, not only points and money.
    const std::vector<uint8_t> before = CampaignBytes(menu.Campaign());
    menu.Run();
    EXPECT_EQ(CampaignBytes(menu.Campaign()), before);
    EXPECT_EQ(menu.Campaign().summary.points, 100);
    EXPECT_EQ(menu.Campaign().summary.money, 5000);
}

// Each page of the hero's menu against its golden picture; QLN_UPDATE_GOLDEN=1
// rewrites them.
TEST(TrainingHarness, MenuPagesMatchTheirGoldenPictures)
{
    // No clicks, so no script frames are planned; each picture below runs its own frame.
    MenuOnFixture menu;
    StoryTest::IntermissionHarness& harness = menu.Harness();
    CIntermissionSubMenu& characterMenu = harness.Menu();
    auto& status = dynamic_cast<CStatusScreen&>(*characterMenu.GetPages().GetChild(CIntermissionSubMenu::PageStatus));
    auto& training =
        dynamic_cast<CTrainingScreen&>(*characterMenu.GetPages().GetChild(CIntermissionSubMenu::PageTraining));
    struct Picture {
        const char* file;
        int menuPage;
        int innerPage;
    };
    const Picture pictures[] = {
        {"training/sheet.png", CIntermissionSubMenu::PageStatus, CStatusScreen::PageSheet},
        {"training/weapon_page.png", CIntermissionSubMenu::PageStatus, CStatusScreen::PageWeapons},
        {"training/points.png", CIntermissionSubMenu::PageTraining, CTrainingScreen::PagePoints},
        {"training/money.png", CIntermissionSubMenu::PageTraining, CTrainingScreen::PageMoney},
        {"training/abilities.png", CIntermissionSubMenu::PageTraining, CTrainingScreen::PageAbilities},
        {"training/weapon_upgrade.png", CIntermissionSubMenu::PageTraining, CTrainingScreen::PageWeapons},
        {"menu/items.png", CIntermissionSubMenu::PageItems, CItemScreen::PageEquip},
    };
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.file);
        // The menu page picks which screen is on show, and the inner page is handed to both the
        // status and training screens. The menu is then reset for the party before one frame draws
        // it.
        characterMenu.ShowPage(picture.menuPage, harness.Party());
        status.ShowPage(picture.innerPage);
        training.ShowPage(picture.innerPage);
        characterMenu.Reset(harness.Party());
        harness.RunFrames(1);
        Testing::ExpectMatchesGoldenImage(harness.Screen(), QLN_FIXTURES "/story/" + std::string(picture.file));
    }
    // No copy of the bean is free: its row and the first slot open the
    // transfer page with the ally as the holder.
    auto& items = dynamic_cast<CItemScreen&>(*characterMenu.GetPages().GetChild(CIntermissionSubMenu::PageItems));
    // These clicks go straight to the nodes rather than through the input script.
    items.GetEquipPage().GetStockList().GetRow(0).OnClick(harness.Party());
    items.GetEquipPage().GetSlot(0).OnClick(harness.Party());
    harness.RunFrames(2);
    dynamic_cast<CResultButton&>(*items.GetEquipPage().FindChild(CItemEquipPage::KeyPutIn)).OnClick(harness.Party());
    harness.RunFrames(3);
    // Checked before the picture, so a page that did not switch fails here rather than as a
    // mismatched image.
    ASSERT_EQ(items.GetPages().GetState(), CItemScreen::PageTransfer);
    Testing::ExpectMatchesGoldenImage(harness.Screen(), MenuFolder + "transfer.png");
}

} // namespace
} // namespace QLN
