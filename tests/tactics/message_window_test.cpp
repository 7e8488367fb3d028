// The dialogue window: its layout per side, the face, name and text of a
// message over known and unknown speakers, dimming, and drawing only when
// shown.
#include <gtest/gtest.h>

#include "platform/text_codec.h"
#include "tactics/message_window.h"
#include "tests/story/story_world.h"

namespace QLN {
namespace {

using StoryTest::StoryWorld;

// Face 0 has a two-frame expression 150x75 (frames at x 0 and x 150) and a
// one-frame expression; the layout's graphics 276 to 278 are one sprite each.
constexpr int TwoFrames = 0;
// Expression ids, used as keys into the face's expressions table. Expression 0 lists sprite defs 0
// and 1, and expression 1 lists sprite def 2 only.
constexpr int OneFrame = 1;

// Each test gets a story world whose face table holds face 0 and whose system layout holds
// graphics 276 to 278, so the window finds every part it asks for when it initialises.
class MessageWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Sprite defs 0 and 1 are the two frames of the two-frame expression. Def 2, lower down
        // the sheet, is the only frame of the one-frame expression.
        auto face = std::make_unique<CFace>();
        face->name = Sjis("ミラ");
        face->spriteSet.SetSpriteDef({-1, 0, 0, 150, 75, 9, 9}, 0);
        face->spriteSet.SetSpriteDef({-1, 150, 0, 300, 75, 9, 9}, 1);
        face->spriteSet.SetSpriteDef({-1, 0, 80, 128, 208, 0, 0}, 2);
        // Each entry maps an expression id to the sprite-def indices of its frames, in frame
        // order.
        face->expressions = {{TwoFrames, {0, 1}}, {OneFrame, {2}}};
        // Stored under key 0 of the face table. The message tests speak as chara 0, and use chara
        // 7 for a speaker the table does not hold.
        world_.Database().faces.faces[0] = std::move(face);
        GUI::CGuiLibrary& layout = world_.Game().GetSystemLayout();
        // Each graphic's sprite def gets its own number as its left edge, so a test can tell which
        // graphic a sprite came from by reading rect.left (277 or 278 for the plate).
        for (int graphic : {276, 277, 278}) {
            layout.SetSpriteDef({-1, graphic, 0, graphic + 10, 10, 0, 0}, graphic);
            // SetGraphic returns the new graphic, and its sprite list is set to the single def
            // that carries the same number.
            layout.SetGraphic(graphic, std::make_unique<GUI::CGuiGraphic>()).sprites = {graphic};
        }
    }

    // Reuses the fixture's window, so a loop calling this re-initialises the same object for each
    // case. The side is set before OnInit, the same order the layout test uses.
    CMessageWindow& Window(int side)
    {
        window_.SetSide(side);
        window_.OnInit(world_.context);
        return window_;
    }

    // Reads a label's text back from its font.
    static std::string Text(CTextLabel& label) { return label.GetFont().GetText(); }

    // The pixels one draw pass of the window leaves on a black screen.
    int DrawnPixels(CMessageWindow& window)
    {
        // The 640 by 480 plane is made on the first call and kept for later ones.
        if (!screen_) screen_ = CSmartPointer<CFastPlane>(new CFastPlane(640, 480));
        world_.context.screen = &screen_;
        // Cleared to 0 on every call, so the count holds only this pass's pixels.
        screen_->Clear(0);
        // With pass false the dispatch draws rather than updates.
        world_.context.pass = false;
        window.Dispatch(world_.context);
        int count = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) count += (screen_->GetPixel(x, y) & 0xFFFFFF) != 0;
        return count;
    }

    StoryWorld world_;
    CMessageWindow window_;
    CSmartPointer<CFastPlane> screen_;
};

// Side 0 expects plate graphic 277 at x 0, and side 1 expects graphic 278 at x 263. The y values,
// the name font height and the body line pitch are the same for both sides.
TEST_F(MessageWindowTest, PartsStandWhereTheSideWantsThem)
{
    struct Case {
        int side, plateGraphic, plateX, nameX, bodyX;
    };
    for (const Case& c : {Case{0, 277, 0, 158, 150}, Case{1, 278, 263, 325, 14}}) {
        CMessageWindow window;
        window.SetSide(c.side);
        window.OnInit(world_.context);
        SCOPED_TRACE(c.side);
        // A freshly initialised window starts hidden, whichever side it is on.
        EXPECT_FALSE(window.IsVisible());
        EXPECT_EQ(window.GetPlate().GetSprite().rect.left, c.plateGraphic);
        EXPECT_EQ(window.GetPlate().GetX(), c.plateX);
        EXPECT_EQ(window.GetPlate().GetY(), 64);
        EXPECT_EQ(window.GetNameLabel().GetX(), c.nameX);
        EXPECT_EQ(window.GetNameLabel().GetY(), 69);
        EXPECT_EQ(window.GetNameLabel().GetFont().GetHeight(), 16);
        EXPECT_EQ(window.GetBodyLabel().GetX(), c.bodyX);
        EXPECT_EQ(window.GetBodyLabel().GetY(), 12);
        EXPECT_EQ(window.GetBodyLabel().GetFont().GetLinePitch(), 24);
    }
}

// faceLeft is rect.left of the chosen frame, so 150 means the second frame of the two-frame
// expression was picked. A case that asks for that second frame on a one-frame expression falls
// back to its only frame, at 0.
TEST_F(MessageWindowTest, MessageSetsFaceNameAndText)
{
    struct Case {
        const char* what;
        int side, chara, expression;
        bool masked;
        int faceLeft, faceX, faceY;   // faceLeft -1: no face
        const char* name;
    };
    const Case cases[] = {
        {"masked speaker keeps the face", 0, 0, TwoFrames, true, 0, 6, 7, "？？？"},
        {"right side, second frame, against the right edge", 1, 0, TwoFrames, false, 150, 442, 7, "ミラ"},
        {"one frame on the right falls back to it", 1, 0, OneFrame, false, 0, 464, -46, "ミラ"},
        {"unknown chara: no face, no name", 1, 7, TwoFrames, false, -1, 592, 82, ""},
        {"unknown expression: the name without a face", 0, 0, 5, false, -1, 6, 82, "ミラ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The same fixture window is reused across cases, re-initialised by Window each time.
        CMessageWindow& window = Window(c.side);
        window.SetMessage(c.chara, c.expression, Sjis("表通りへ\n行こう"), c.masked, world_.context);
        const CSpriteNode& face = window.GetFace();
        if (c.faceLeft < 0) {
            // No face is shown as a zero-width sprite, while the face node still reports a
            // position.
            EXPECT_EQ(face.GetSprite().GetWidth(), 0);
        } else {
            EXPECT_EQ(face.GetSprite().rect.left, c.faceLeft);
        }
        EXPECT_EQ(face.GetX(), c.faceX);
        EXPECT_EQ(face.GetY(), c.faceY);
        EXPECT_EQ(Text(window.GetNameLabel()), Sjis(c.name));
        EXPECT_EQ(Text(window.GetBodyLabel()), Sjis("表通りへ\n行こう"));
    }
}

// A masked message followed by an unmasked one: the second replaces both name and body, so the
// masked name does not carry over.
TEST_F(MessageWindowTest, UnmaskedMessageAfterAMaskedOneNamesTheSpeaker)
{
    CMessageWindow& window = Window(0);
    window.SetMessage(0, TwoFrames, Sjis("誰だ"), true, world_.context);
    // Empty body text is accepted and clears the previous body.
    window.SetMessage(0, TwoFrames, "", false, world_.context);
    EXPECT_EQ(Text(window.GetNameLabel()), Sjis("ミラ"));
    EXPECT_EQ(Text(window.GetBodyLabel()), "");
}

// 127 is half of 255, rounded down. The transform the body label reports also carries 127, so the
// dimming reaches the labels too.
TEST_F(MessageWindowTest, InactiveWindowIsHalfOpaque)
{
    CMessageWindow& window = Window(1);
    window.SetActive(false);
    EXPECT_EQ(window.GetAlpha(), 127);
    EXPECT_EQ(window.GetBodyLabel().GetTransform(true).alpha, 127);
    window.SetActive(true);
    EXPECT_EQ(window.GetAlpha(), 255);
}

// The flag set by SetActive must survive SetMessage, and the window must draw whether it is active
// or not.
TEST_F(MessageWindowTest, SpeakingFlagIsRememberedAndAListeningWindowStillDraws)
{
    CMessageWindow& window = Window(0);
    // Shown first, so a pass that draws nothing could only be caused by the active flag.
    window.SetVisible(true);
    for (bool speaking : {false, true, false}) {
        SCOPED_TRACE(speaking);
        window.SetActive(speaking);
        window.SetMessage(0, OneFrame, Sjis("次に"), false, world_.context);
        EXPECT_EQ(window.IsActive(), speaking) << "a message changed the flag";
        EXPECT_GT(DrawnPixels(window), 0) << "the window's flag kept it from drawing";
    }
}

// SetMessage alone does not show the window; nothing is drawn until SetVisible(true).
TEST_F(MessageWindowTest, HiddenWindowDrawsNothingUntilShown)
{
    CMessageWindow& window = Window(0);
    window.SetMessage(0, TwoFrames, Sjis("こんにちは"), false, world_.context);
    EXPECT_EQ(DrawnPixels(window), 0);
    window.SetVisible(true);
    EXPECT_GT(DrawnPixels(window), 0);
}

} // namespace
} // namespace QLN
