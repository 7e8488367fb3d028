// A battle-demo character over a small weapon file and a small pose file:
// the opponent names and their numbers, the poses that latch their end, and
// the special keyframes that steer the background and speak lines.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/demo/demo_chara.h"
#include "battle/demo/demo_commands.h"
#include "battle/demo/demo_message_box.h"
#include "battle/demo/demo_msg.h"
#include "battle/demo/one_shot_clip.h"
#include "framework/draw/sprite_node.h"
#include "framework/file/file_accessor.h"
#include "framework/movie/keyframe.h"
#include "framework/movie/movie_layer.h"
#include "framework/movie/symbol_record.h"
#include "framework/script/command_list.h"
#include "tests/support/test_folder.h"

namespace {

using namespace QLN;
using namespace QLN::Demo;

// The weapon defines its own "DEF_HIT" (which must not take the name over),
// misspells an opponent name, and has a "HIT" that is no clip.
constexpr const char* WeaponFile =
    "<?xml version=\"1.0\"?>\r\n<symbol>\r\n<spritedef src=\"NONE\"/>\r\n"
    "<graphic name=\"DEF_HIT\"><sprite name=\"x\"/></graphic>\r\n"
    "<graphic name=\"DEFAULT\"><sprite name=\"x\"/></graphic>\r\n"
    "<movieclip name=\"ATTACK\"><layer>"
    "<keyframe><symbol name=\"DEF_DEFAULT\"/></keyframe>"
    "<keyframe><symbol name=\"DEF_HTI\"/></keyframe>"
    "<keyframe><symbol name=\"DEF_HIT\"/></keyframe>"
    "<keyframe><end/></keyframe>"
    "</layer></movieclip>\r\n"
    "<graphic name=\"HIT\"><sprite name=\"x\"/></graphic>\r\n"
    "</symbol>\r\n";

// Each pose of a distinct node type, so the test can tell which one came.
constexpr const char* PoseFile =
    "<?xml version=\"1.0\"?>\r\n<symbol>\r\n<spritedef src=\"NONE\"/>\r\n"
    "<graphic name=\"DAMAGE\" type=\"ROTATE\"><sprite name=\"x\"/></graphic>\r\n"
    "<graphic name=\"DEFAULT\" type=\"SIZE\"><sprite name=\"x\"/></graphic>\r\n"
    "<movieclip name=\"DEATH\"><layer><keyframe><end/></keyframe></layer></movieclip>\r\n"
    "</symbol>\r\n";

// Fixture that puts the two files in a fresh test folder, loads the weapon file into the character
// and the pose file into its opponent, so each test reaches the opponent's poses through the
// striker's names.
class DemoChara : public testing::Test {
protected:
    void SetUp() override
    {
        folder_.Put("weapon.xml", WeaponFile);
        folder_.Put("pose.xml", PoseFile);
        // The files are loaded by bare names, so the base folder must point at the test folder
        // before either load.
        CFileAccessor::SetBaseFolder(folder_.Path().string());
        LoadSymbolFile(chara_, "weapon.xml");
        LoadSymbolFile(chara_.GetOpponent(), "pose.xml");
    }

    // The node that keyframe `index` of the "ATTACK" clip shows.
    static CNode* AttackTarget(CNode& attack, int index)
    {
        // Follows the clip's first child as a movie layer to keyframe `index` and its target. It
        // yields null when the child is no layer, the keyframe is absent or it shows nothing. The
        // reference cast throws std::bad_cast if `attack` is no CMovieClip.
        auto* layer = dynamic_cast<CMovieLayer*>(dynamic_cast<CMovieClip&>(attack).FindChild(0));
        return layer != nullptr && layer->GetKeyframe(index) ? layer->GetKeyframe(index)->GetTarget() : nullptr;
    }

    // A special keyframe of `kind` with `value` in its first parameter, which comes back as the
    // built command's operand (7 in, 7 out below).
    static CKeyframeRecord Special(int kind, int value)
    {
        CKeyframeRecord record;
        record.nodeKind = kind;
        record.parameters[0] = value;
        return record;
    }

    Testing::CTestFolder folder_;
    CDemoChara chara_;
};

TEST_F(DemoChara, OpponentNamesKeepNumbersNoFileMakes)
{
    // Four poses, each plain, with the SIZE suffix and with the ROTATE suffix: twelve names, all
    // fixed to numbers at or below -1001.
    const char* names[] = {"DEF_HIT", "DEF_AVOID", "DEF_DEFENCE", "DEF_DEFAULT", "DEF_HIT_SIZE", "DEF_AVOID_SIZE",
                           "DEF_DEFENCE_SIZE", "DEF_DEFAULT_SIZE", "DEF_HIT_ROTATE", "DEF_AVOID_ROTATE",
                           "DEF_DEFENCE_ROTATE", "DEF_DEFAULT_ROTATE"};
    for (const char* name : names) {
        const int number = chara_.GetNames().Find(name);
        EXPECT_LE(number, -1001) << name << ": below anything the grammar gives";
        // The weapon file defines its own "DEF_HIT", yet the lookup must still give the fixed
        // number, not one the file's definition assigned.
        EXPECT_EQ(number, CDemoChara::OpponentNumber(name)) << name << ": a file's own definition took it";
    }
    // After a clear the twelve names are back, while "DEF_DEATH", a name outside the list, stays
    // unknown (-1) to the table.
    chara_.Clear();
    EXPECT_EQ(chara_.GetNames().Find("DEF_DEFAULT_ROTATE"), CDemoChara::OpponentNumber("DEF_DEFAULT_ROTATE"))
        << "registered again after a clear";
    EXPECT_EQ(chara_.GetNames().Find("DEF_DEATH"), -1) << "recognised only by name";
}

TEST_F(DemoChara, WeaponPlacesTheOpponentsPosesThroughTheirNames)
{
    // Keyframe 0 names DEF_DEFAULT and gets the opponent's SIZE-typed DEFAULT. Keyframe 1's
    // "DEF_HTI" matches nothing. Keyframe 2's DEF_HIT gets the opponent's ROTATE-typed DAMAGE, not
    // the weapon's own graphic.
    const std::unique_ptr<CNode> attack = chara_.CreateByName("ATTACK");
    ASSERT_NE(dynamic_cast<COneShotClip*>(attack.get()), nullptr);
    EXPECT_NE(dynamic_cast<CSizeSpriteNode*>(AttackTarget(*attack, 0)), nullptr) << "DEF_DEFAULT: the opponent's";
    EXPECT_EQ(AttackTarget(*attack, 1), nullptr) << "a misspelt name shows nothing, not the hit pose";
    EXPECT_NE(dynamic_cast<CRotateSpriteNode*>(AttackTarget(*attack, 2)), nullptr)
        << "DEF_HIT: the opponent's DAMAGE even though the file defines the name";

    // DEF_DEATH reaches the opponent's DEATH clip, while the unprefixed "DEFAULT" stays the weapon
    // file's plain graphic.
    EXPECT_NE(dynamic_cast<CMovieClip*>(chara_.CreateByName("DEF_DEATH").get()), nullptr);
    const std::unique_ptr<CNode> own = chara_.CreateByName("DEFAULT");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(dynamic_cast<CSizeSpriteNode*>(own.get()), nullptr) << "DEFAULT is the striker's own";
}

TEST_F(DemoChara, MissingOrNonClipPoseEndsAtOnce)
{
    // "HIT" exists only as a graphic, and "DEFENCE" and "AVOID" appear in neither file. Each still
    // comes back as a one-shot clip that reaches StateFinished on its first pass.
    for (const char* name : {"HIT", "DEFENCE", "AVOID"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<CNode> pose = chara_.CreateByName(name);
        ASSERT_NE(dynamic_cast<COneShotClip*>(pose.get()), nullptr);
        CSceneContext context;
        context.pass = true;
        pose->Dispatch(context);
        EXPECT_EQ(pose->GetState(), CMovieClip::StateFinished);
    }
}

TEST_F(DemoChara, BackgroundKeyframesRunOneCommand)
{
    struct Case {
        int kind;
        bool velocity; // else the drawing switch
    };
    // Both background kinds get value 7. Each must give a retry list of exactly one command with
    // operand 7: a velocity command for the first kind, a draw command for the second.
    for (const Case& c : {Case{NodeKindBackVelocity, true}, Case{NodeKindBackVisibility, false}}) {
        const std::unique_ptr<CNode> node = chara_.CreateSoundNode(c.kind, Special(c.kind, 7));
        auto* runner = dynamic_cast<CRetryCommandList*>(node.get());
        ASSERT_NE(runner, nullptr);
        ASSERT_EQ(runner->GetBlock()->GetCommandCount(), 1);
        CCommand* command = runner->GetBlock()->GetCommand(0);
        EXPECT_EQ(command->GetOperand(), 7);
        EXPECT_EQ(dynamic_cast<CBackVelocityCommand*>(command) != nullptr, c.velocity);
        EXPECT_EQ(dynamic_cast<CBackDrawCommand*>(command) != nullptr, !c.velocity);
    }
}

TEST_F(DemoChara, LineKeyframeSpeaksAnAttackLineOrNothing)
{
    CDemoMessageBox box;
    CDemoMsgList lines;
    lines.entries.push_back(std::make_unique<CDemoMsg>());
    lines.entries.push_back(std::make_unique<CDemoMsg>());
    const auto lineNode = [&](int value) { return chara_.CreateSoundNode(NodeKindMessage, Special(NodeKindMessage, value)); };

    chara_.SetMessageBox(&box);
    // With a box set but no attack lines, a line keyframe builds no message command.
    EXPECT_EQ(dynamic_cast<CDemoMessageCommand*>(lineNode(0).get()), nullptr) << "no attack lines set";

    chara_.SetAttackLines(&lines);
    // Values 5, 2 and -1 give no command over a list of two lines and put nothing into the box.
    for (int value : {5, 2, -1}) {
        EXPECT_EQ(dynamic_cast<CDemoMessageCommand*>(lineNode(value).get()), nullptr) << value;
    }
    EXPECT_EQ(box.CountMessages(), 0);

    // One message already waits in the box, so value 1 adds a second: the count becomes 2 and the
    // operand is 1, the new line's place in the box's list.
    box.AddMessage(lines.entries[0].get());
    const std::unique_ptr<CNode> node = lineNode(1);
    auto* command = dynamic_cast<CDemoMessageCommand*>(node.get());
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->GetOperand(), 1) << "its place in the box's list";
    EXPECT_EQ(box.CountMessages(), 2);
}

} // namespace
