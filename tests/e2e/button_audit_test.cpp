// The tour's button audit: where a button is drawn against where it
// answers, on small trees of buttons whose pictures are made here.
#include <gtest/gtest.h>

#include <memory>

#include "framework/draw/sprite_node.h"
#include "framework/scene_manager.h"
#include "framework/widgets/button.h"
#include "framework/widgets/menu_item.h"
#include "framework/widgets/state_switch.h"
#include "tests/e2e/button_audit.h"

namespace QLN::Testing {
namespace {

// Each case pairs a picture with its hit rectangle as left, top, right, bottom. The rimmed plate
// passes because its 90 x 26 rectangle covers 2340 of the picture's 3000 pixels, while the wide
// border's 80 x 20 covers only 1600, leaving most of the picture dead.
TEST(ButtonAudit, PictureAndWhereTheButtonAnswersMustCoverMostOfEachOtherOnTheScreen)
{
    struct Case {
        const char* what;
        Box picture;
        Box hit;
        bool fault;
    };
    const Case cases[] = {
        {"the picture on its rectangle", {32, 191, 105, 214}, {32, 191, 105, 214}, false},
        {"a plate with a rim round its rectangle", {0, 0, 100, 30}, {5, 2, 95, 28}, false},
        {"a plate answering only inside a wide border", {0, 0, 100, 30}, {10, 5, 90, 25}, true},
        {"a wide tab answering only on its left part", {32, 191, 126, 215}, {32, 191, 105, 214}, true},
        {"a tall tab answering only in its top", {540, 199, 570, 236}, {540, 199, 570, 214}, true},
        {"a plate run past the screen's right edge", {573, 326, 667, 350}, {573, 326, 663, 348}, true},
        {"a narrow tab drawn 18 right of where it answers", {146, 191, 221, 215}, {128, 191, 181, 214}, true},
        {"a wide tab drawn 18 right of where it answers", {50, 191, 125, 215}, {32, 191, 105, 214}, true},
        {"a short tab in a tall rectangle", {540, 199, 570, 214}, {540, 199, 570, 239}, true},
        {"a picture spanning three quarters of its rectangle's height", {0, 0, 150, 18}, {0, 0, 150, 24}, true},
        {"nothing drawn", {}, {0, 0, 20, 20}, true},
    };
    // Only whether a reason is given is compared, never its wording.
    for (const Case& c : cases) EXPECT_EQ(!PlacementFault(c.picture, c.hit).empty(), c.fault) << c.what;
}

// A 10 x 6 picture drawn only in its columns 2 to 7 and rows 1 to 4.
Draw::CSprite Plate(int offsetX, int offsetY)
{
    // The plane is cleared before the block is set, so PictureBox finds columns 2 to 7 and rows 1
    // to 4 and nothing else.
    Draw::CSprite sprite;
    sprite.plane = CPlane(new CFastPlane(10, 6, true));
    sprite.plane->Fill(0x00000000);
    for (int y = 1; y <= 4; ++y)
        for (int x = 2; x <= 7; ++x) sprite.plane->SetPixel(x, y, 0xFF8090A0);
    // The sprite's rectangle spans the whole 10 x 6 plane, clear border included, so the clear
    // pixels must be trimmed to find the picture.
    sprite.rect = RECT{0, 0, 10, 6};
    sprite.offsetX = offsetX;
    sprite.offsetY = offsetY;
    return sprite;
}

Draw::CSprite Solid(int width, int height)
{
    Draw::CSprite sprite;
    sprite.plane = CPlane(new CFastPlane(width, height));
    sprite.rect = RECT{0, 0, width, height};
    return sprite;
}

std::unique_ptr<CButton> PlateButton(int x, int y, const RECT& hit, int offsetX = 0)
{
    auto button = std::make_unique<CButton>();
    button->SetPosition(x, y);
    button->SetHitRect(hit);
    // Every state's sprite gets the same plate and offset, whichever of them the audit reads.
    for (Draw::CSprite& sprite : button->GetSprites()) sprite = Plate(offsetX, 0);
    return button;
}

TEST(ButtonAudit, PictureIsWhatTheSpriteDrawsLessItsOffset)
{
    CNodeList window;
    window.SetPosition(100, 0);
    window.AddChild(PlateButton(20, 30, RECT{0, 0, 10, 6}, -3), 0);
    CButton& button = dynamic_cast<CButton&>(*window.FindChild(0));
    const Box picture = PictureBox(button);
    // Traced: window 100 plus button 20 less offset -3 gives 123, plus plate column 2 gives 125;
    // the right edge is 123 + 8 = 131, and rows 1 to 5 from 30 give 31 to 35.
    EXPECT_EQ(Describe(picture), Describe(Box{100 + 20 + 3 + 2, 30 + 1, 100 + 20 + 3 + 8, 30 + 5}));
    // The hit rectangle takes the composed position, 100 + 20, but not the sprite's offset.
    EXPECT_EQ(Describe(HitBox(button)), Describe(Box{120, 30, 130, 36}));
}

// A manager whose current scene is given, as the game's managers hang it.
class CFixedManager : public CStateManager {
public:
    CFixedManager() : CStateManager({}) {}
    // Type 7 is what appears in brackets, "[7]", in the audited paths.
    int GetCurrentType() const override { return 7; }
    // Each call hands back the same scene, so the one filled before the manager is moved into the
    // root is the one the audit walks.
    CSmartPointer<CCompositeNode> GetCurrentScene() const override { return scene_; }
    bool IsEmpty() const override { return false; }

private:
    CSmartPointer<CCompositeNode> scene_{new CNodeList};
};

// Keys become the path's parts: ManagerKey gives ".1" and Beside gives ".3".
enum Key { ManagerKey = 1, OnTarget = 2, Beside = 3, Asleep = 4, Hidden = 5, Pages = 6, Entry = 7 };
constexpr RECT PlateHit{2, 1, 8, 5};
constexpr RECT EntryHit{0, 0, 40, 6};

// A scene of buttons: one drawn where it answers, one drawn 10 beside, one
// as far beside but inactive, one hidden that still answers, a switch whose
// page not shown holds a button beside, and a menu entry whose row picture
// spans the rectangle its small button answers in.
struct Scene {
    Scene()
    {
        auto manager = std::make_unique<CFixedManager>();
        CCompositeNode& scene = *manager->GetCurrentScene();
        root.AddChild(std::move(manager), ManagerKey);
        scene.AddChild(PlateButton(0, 0, PlateHit), OnTarget);
        // Offset -10 draws the plate 10 right of where it answers.
        scene.AddChild(PlateButton(0, 20, PlateHit, -10), Beside);
        scene.AddChild(PlateButton(0, 40, PlateHit, -10), Asleep);
        // An inactive button drawn just as far beside is not reported.
        scene.FindChild(Asleep)->SetActive(false);
        scene.AddChild(PlateButton(0, 60, PlateHit), Hidden);
        // Hidden but still answering, it is reported with "nothing is drawn".
        scene.FindChild(Hidden)->SetVisible(false);
        scene.AddChild(std::make_unique<CStateSwitch>(), Pages);
        auto& pages = dynamic_cast<CStateSwitch&>(*scene.FindChild(Pages));
        pages.AddChild(std::make_unique<CNode>(), 0);
        // Page 1 is not the page shown, so its misplaced button goes unreported.
        pages.AddChild(PlateButton(0, 80, PlateHit, -10), 1);
        auto entry = std::make_unique<CMenuItem>();
        entry->SetPosition(0, 100);
        auto row = std::make_unique<CSpriteNode>();
        // The 40 x 6 row matches the entry's 40 x 6 hit rectangle, so the small button passes only
        // by taking in the row picture.
        row->GetSprite() = Solid(40, 6);
        entry->AddChild(std::move(row), 0);
        entry->AddChild(PlateButton(0, 0, EntryHit), 1);
        scene.AddChild(std::move(entry), Entry);
        // Kept so the tests can move the plate; the root owns the button, so the pointer stays
        // valid for the Scene's life.
        beside = dynamic_cast<CButton*>(scene.FindChild(Beside));
    }

    CNodeList root;
    CButton* beside = nullptr;
};

TEST(ButtonAudit, ReportsTheButtonsAPlayerCanClickThatAreDrawnAwayFromWhereTheyAnswer)
{
    Scene scene;
    CButtonAudit audit;
    audit.LookAt("one", "[0]", scene.root);
    const auto faults = audit.Faults();
    std::string paths;
    for (const auto& [path, fault] : faults) paths += path + " ";
    // The paths come out in the map's string order, with exactly two faults: Beside and Hidden.
    EXPECT_EQ(paths, "[0].1.[7].3 [0].1.[7].5 ") << audit.Report();
    EXPECT_NE(faults.at("[0].1.[7].5").find("nothing is drawn"), std::string::npos);
}

TEST(ButtonAudit, AScreenIsJudgedAsItLastStoodAndKeepsItsFaultsAfterward)
{
    Scene scene;
    CButtonAudit audit;
    audit.LookAt("menu", "[0]", scene.root);
    // The window settles: the button slides onto its picture.
    scene.beside->GetSprites()[CButton::StateNormal].offsetX = 0;
    // Looking again at "menu" replaces its earlier view, so the fault seen before the window
    // settled is dropped.
    audit.LookAt("menu", "[0]", scene.root);
    EXPECT_EQ(audit.Faults().count("[0].1.[7].3"), 0u) << audit.Report();
    scene.beside->GetSprites()[CButton::StateNormal].offsetX = -10;
    audit.LookAt("menu", "[0]", scene.root);
    // Moving on to "next" keeps menu's last view, in which Beside was off its picture.
    audit.LookAt("next", "[0]", scene.root);
    scene.beside->GetSprites()[CButton::StateNormal].offsetX = 0;
    // Settling on "next" cannot clear a fault an earlier screen already kept.
    audit.LookAt("next", "[0]", scene.root);
    ASSERT_EQ(audit.Faults().count("[0].1.[7].3"), 1u) << audit.Report();
    // rfind from position 0 is a prefix test: the kept fault names "menu", the first screen that
    // showed it.
    EXPECT_EQ(audit.Faults().at("[0].1.[7].3").rfind("menu: ", 0), 0u) << "named by the screen that showed it";
}

} // namespace
} // namespace QLN::Testing
