// The battle demo's steps as the composition builds them, read back as
// tuples (frames, where the fighter stands, cut-in rows, panel commands,
// damage figure, lines) rather than pixels: both orders of an exchange, the
// builders' frame counts, and the reaction line picked by the HP left.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "battle/demo/battle_demo.h"
#include "battle/demo/demo_commands.h"
#include "battle/demo/demo_screen.h"
#include "database/weapon.h"
#include "database/weapon_action.h"
#include "framework/movie/keyframe.h"
#include "framework/movie/movie_layer.h"
#include "platform/text_codec.h"
#include "tactics/world/battle_exchange.h"
#include "tactics/world/unit.h"
#include "tests/story/story_world.h"

namespace {

using namespace QLN;
using namespace QLN::Demo;

// Describe looks for layers only under child keys 0 to 15; a layer kept under any other key is not
// read, so its frames and commands drop out of the description.
constexpr int MaxLayerKey = 16;

// Sums the durations of the layer's keyframes, skipping null slots, so the result is the layer's
// length in frames; a layer without keyframes gives 0.
int LayerFrames(const CMovieLayer& layer)
{
    int frames = 0;
    for (int index = 0; index < layer.GetKeyframeCount(); ++index)
        if (const CKeyframe* keyframe = layer.GetKeyframe(index)) frames += keyframe->GetDuration();
    return frames;
}

// One step read back: "frames | fighter | cut-ins | commands".
std::string Describe(CNode& step)
{
    // The reference cast throws std::bad_cast when a step is not a movie clip, so such a step
    // fails the test instead of being read as an empty description.
    auto& clip = dynamic_cast<CMovieClip&>(step);
    int frames = 0;
    std::ostringstream fighter, cutIns, commands;
    // A step's frame count is its longest layer, not the sum of its layers, since layers play side
    // by side; keys with no child, or with a child that is not a layer, are skipped.
    for (int key = 0; key < MaxLayerKey; ++key) {
        auto* layer = dynamic_cast<CMovieLayer*>(clip.FindChild(key));
        if (layer == nullptr) continue;
        frames = std::max(frames, LayerFrames(*layer));
        for (int index = 0; index < layer->GetKeyframeCount(); ++index) {
            CKeyframe* keyframe = layer->GetKeyframe(index);
            if (keyframe == nullptr) continue;
            const auto* tween = dynamic_cast<CTweenKeyframe*>(keyframe);
            // A tween is read as a cut-in only when its start x equals one of the two CutInStartX
            // values; the side letter comes from the sign of that x (negative gives L) and the row
            // is the start y, so three stacked cut-ins read "L80 L106 L132".
            const bool cutIn = tween != nullptr && (tween->GetTween().start.x == CutInStartX[0]
                                                    || tween->GetTween().start.x == CutInStartX[1]);
            if (cutIn) {
                cutIns << (tween->GetTween().start.x < 0 ? "L" : "R") << tween->GetTween().start.y << " ";
            } else if (key == 0 && index == 0) {
                if (tween) fighter << tween->GetTween().start.x << ">" << tween->GetTween().end.x;
                else fighter << keyframe->GetX();
            }
            // Commands are read from the target of every keyframe on every layer, cut-ins
            // included, in layer then keyframe order; a target that matches none of the four
            // command types adds nothing.
            CNode* target = keyframe->GetTarget();
            if (auto* panel = dynamic_cast<CDemoPanelCommand*>(target))
                commands << "P" << panel->GetKind() << "," << panel->GetXIndex() << "," << panel->GetValue() << " ";
            if (dynamic_cast<CDamageNumberShowCommand*>(target)) commands << "D ";
            // H@ records the whole layer's length in frames, not where the hide keyframe sits, so
            // "H@20" means the hide lies on a layer 20 frames long.
            if (dynamic_cast<CDamageNumberHideCommand*>(target)) commands << "H@" << LayerFrames(*layer) << " ";
            if (auto* line = dynamic_cast<CDemoMessageCommand*>(target)) commands << "M" << line->GetOperand() << " ";
        }
    }
    // Each token is written with a trailing space; trimming drops the last one, so an empty
    // section stays empty and neighbouring bars read "0|||".
    const auto trimmed = [](std::string text) {
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    };
    return std::to_string(frames) + "|" + fighter.str() + "|" + trimmed(cutIns.str()) + "|" + trimmed(commands.str());
}

class DemoCompose : public testing::Test {
protected:
    // Every record gets a unit with 1000 HP and its own FIGHT weapon action; the units and weapons
    // are fixture members, so the links stay valid for the whole test. The arrays hold four
    // entries, one for each record index 0 to 3 that the tests use.
    DemoCompose()
    {
        world_.context.exchange = CSmartPointer<CBattleExchange>::Link(&exchange_);
        for (int record = 0; record < CBattleExchange::RecordCount; ++record) {
            units_[record].status.battle.hp = 1000;
            exchange_.records[record].unit = CSmartPointer<SLG::CUnit>::Link(&units_[record]);
            weapons_[record] = CreateWeaponAction(WeaponKind::FIGHT);
            exchange_.records[record].action.weapon = CSmartPointer<CWeaponAction>::Link(weapons_[record].get());
        }
    }

    // Sets the record's damage and EN cost in place and returns the action, so a caller can chain
    // more, as in Strike(1, 200).destroyed or .Add(4).
    CBattleActionPart& Strike(int record, int damage, int enCost = 10)
    {
        CBattleActionPart& strike = exchange_.records[record].action;
        strike.damage = damage;
        strike.enCost = enCost;
        return strike;
    }
    // Sets only the outcome of the record's reaction, a hit unless told otherwise, and returns the
    // reaction part.
    CBattleReactionPart& Struck(int record, int outcome = OutcomeHit)
    {
        exchange_.records[record].reaction.outcome = outcome;
        return exchange_.records[record].reaction;
    }

    // Builds the timeline from the world's context, whose exchange is exchange_, and describes
    // each step in timeline order.
    std::vector<std::string> Compose()
    {
        demo_.Compose(world_.context);
        std::vector<std::string> steps;
        for (int index = 0; index < demo_.GetTimeline().CountSteps(); ++index)
            steps.push_back(Describe(*demo_.GetTimeline().GetStep(index)));
        return steps;
    }

    StoryTest::StoryWorld world_;
    CBattleExchange exchange_;
    SLG::CUnit units_[4];
    std::unique_ptr<CWeaponAction> weapons_[4];
    CBattleDemo demo_;
};

TEST_F(DemoCompose, PlainHitIsSevenSteps)
{
    // With 0 the attacker enters on the left, from x -300 to 260, and the struck party from the
    // right, 960 to 380; the wind-up's panel command carries the EN cost 12 as P1,0,12, and the
    // impact's carries the 300 damage on side 1 as P0,1,300.
    exchange_.attackerIsPlayer = 0; // the attacker on the left
    Strike(0, 300, 12);
    Struck(1);
    EXPECT_EQ(Compose(), (std::vector<std::string>{
                             "20|-300>260||",                      // the attacker walks in
                             "30|260||P1,0,12",                    // wind-up, EN drop at frame 11
                             "0|||",                               // "ATTACK" (none in this weapon)
                             "20|960>380||",                       // the struck party walks in
                             "0|||",                               // "HIT"
                             "50|380||P0,1,300 D H@20",            // impact
                             "10|380||",                           // reaction, no line in an empty table
                         }));
}

TEST_F(DemoCompose, PlayerAttackerStandsOnTheRight)
{
    // With 1 the sides swap: the attacker enters from the right, 960 to 380, and its EN panel
    // command names side 1 with the default cost of 10.
    exchange_.attackerIsPlayer = 1;
    Strike(0, 300);
    Struck(1);
    const std::vector<std::string> steps = Compose();
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[0], "20|960>380||");
    EXPECT_EQ(steps[1], "30|380||P1,1,10");
}

TEST_F(DemoCompose, OrdersOfStrikes)
{
    struct Case {
        const char* what;
        // Each flag fills a record: counter fills record 1's action, supportAttack fills record 2,
        // and supportDefence moves the struck reaction from record 1 to record 3.
        bool counter, counterFirst, supportAttack, supportDefence, attackKills, counterKills;
        std::vector<int> frames;
    };
    // Entrance 20, strike = wind-up 30 + attack 0 + entrance 20 + pose 0 +
    // impact 50, reaction 10, swap 35, support-defence entrance 20 + 30 + 35.
    const Case cases[] = {
        {"a kill ends after the first reaction", true, false, true, false, true, false,
         {20, 30, 0, 20, 0, 50, 10}},
        {"a counter after the attack", true, false, false, false, false, false,
         {20, 30, 0, 20, 0, 50, 10, 30, 0, 20, 0, 50, 10}},
        {"a destroyed support defender: counter and support attack follow", true, false, true, true, true, false,
         {20, 30, 0, 20, 30, 35, 0, 50, 10, 35, 30, 0, 20, 0, 50, 10, 35, 30, 0, 20, 0, 50, 10}},
        {"counter first with a support attack", true, true, true, false, false, false,
         {35, 35, 0, 20, 0, 50, 10, 30, 0, 20, 0, 50, 10, 20, 35, 30, 0, 20, 0, 50, 10}},
        {"counter first that destroyed the attacker", true, true, true, false, false, true,
         {35, 35, 0, 20, 0, 50, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Assignment keeps exchange_ at the same address, so the context link made in the
        // constructor still reaches it; the records are replaced, so their unit and weapon links
        // are made again below, while the units keep the HP set by the constructor.
        exchange_ = CBattleExchange();
        for (int record = 0; record < CBattleExchange::RecordCount; ++record) {
            exchange_.records[record].unit = CSmartPointer<SLG::CUnit>::Link(&units_[record]);
            exchange_.records[record].action.weapon = CSmartPointer<CWeaponAction>::Link(weapons_[record].get());
        }
        Strike(0, 300).destroyed = c.attackKills;
        Struck(c.supportDefence ? 3 : 1);
        if (c.counter) {
            Strike(1, 200).destroyed = c.counterKills;
            Struck(0);
            // Counter-first is made by adding ability 4 to the counter's action; in the expected
            // frames, its cut-in lengthens the first two steps to 35.
            if (c.counterFirst) exchange_.records[1].action.Add(4);
        }
        if (c.supportAttack) {
            Strike(2, 100);
            Struck(2);
        }
        // A fresh demo for each case keeps earlier cases' steps out of this timeline.
        CBattleDemo demo;
        demo.Compose(world_.context);
        std::vector<int> frames;
        for (int index = 0; index < demo.GetTimeline().CountSteps(); ++index) {
            const std::string step = Describe(*demo.GetTimeline().GetStep(index));
            // Only the frame count is compared, which is the text before the first bar of the
            // description.
            frames.push_back(std::stoi(step.substr(0, step.find('|'))));
        }
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(DemoCompose, CounterFirstSupportAttackerWalksInWithItsCaption)
{
    exchange_.attackerIsPlayer = 1;
    Strike(0, 300);
    Struck(1);
    // With attackerIsPlayer 1 the defender stands on the left, so its walk-in and its counter
    // cut-in are both left-side ("-300>260", "L80").
    Strike(1, 200).Add(4);
    Struck(0);
    Strike(2, 100);
    Struck(2);
    const std::vector<std::string> steps = Compose();
    // 21 steps: the counter's 7, the attacker's 6 after it, the defender's walk-out, the
    // supporter's walk-in and its 6 strike steps, as in the counter-first case of OrdersOfStrikes.
    ASSERT_EQ(steps.size(), 21u);
    EXPECT_EQ(steps[0], "35|-300>260|L80|") << "the defender walks in under the counter cut-in";
    EXPECT_EQ(steps[1], "35|260|L80|P1,0,10 P1,0,0") << "the counter cut-in again, then the EN spent";
    EXPECT_EQ(steps[13], "20|260>-300||") << "the defender walks out";
    EXPECT_EQ(steps[14], "35|960>380|R80|P2,1,2") << "the supporter walks in, its panel shows record 2";
}

TEST_F(DemoCompose, StrikeCutInsStackInRows)
{
    struct Case {
        const char* what;
        std::vector<int> strikeAbilities, reactionAbilities;
        bool critical;
        std::string windUp, impact;
    };
    // Rows start at y 80 and step by 26 for each cut-in. A second P1 command carrying enSpent 7
    // follows the EN cost only when the wind-up has cut-ins, and that wind-up then runs 35 frames
    // instead of 30.
    const Case cases[] = {
        {"no abilities", {}, {}, false, "30|260||P1,0,10", "50|380||P0,1,300 D H@20"},
        {"three abilities stack, then the EN spent", {4, 22, 25}, {}, false,
         "35|260|L80 L106 L132|P1,0,10 P1,0,7", "50|380||P0,1,300 D H@20"},
        {"a critical takes row 0, the struck party's from row 1", {}, {35, 99}, true, "30|260||P1,0,10",
         "50|380|R80 R106 R132|P0,1,300 D H@20 P1,1,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBattleActionPart strike;
        strike.damage = 300;
        strike.enCost = 10;
        strike.enSpent = 7;
        strike.critical = c.critical;
        for (int id : c.strikeAbilities) strike.Add(id);
        CBattleReactionPart reaction;
        reaction.outcome = OutcomeHit;
        for (int id : c.reactionAbilities) reaction.Add(id);
        CBattleDemo demo;
        // Builds five steps: wind-up, attack, the struck party's entrance, pose and impact, so
        // step 4 is the impact.
        demo.AddAttackSteps(0, strike, reaction, 0, false);
        ASSERT_EQ(demo.GetTimeline().CountSteps(), 5);
        std::string windUp = Describe(*demo.GetTimeline().GetStep(0));
        std::string impact = Describe(*demo.GetTimeline().GetStep(4));
        EXPECT_EQ(windUp, c.windUp);
        EXPECT_EQ(impact, c.impact);
    }
}

TEST_F(DemoCompose, StatusWeaponShowsNoImpact)
{
    auto status = CreateWeaponAction(WeaponKind::STATUS);
    // The kind is also set on the created action's weapon; with a STATUS weapon the impact step is
    // left out even though the damage is 300.
    status->weapon.kind = WeaponKind::STATUS;
    CBattleActionPart strike;
    strike.weapon = CSmartPointer<CWeaponAction>::Link(status.get());
    strike.damage = 300;
    CBattleReactionPart reaction;
    reaction.outcome = OutcomeHit;
    demo_.AddAttackSteps(0, strike, reaction, 0, false);
    EXPECT_EQ(demo_.GetTimeline().CountSteps(), 4) << "wind-up, attack, entrance, reaction pose";
}

TEST_F(DemoCompose, CutInIndexOfAbilities)
{
    struct Case {
        int ability, side, index;
    };
    // Ability 4 gives 10 on side 0 and 11 on side 1, so the side picks between two neighbouring
    // indices; abilities without a cut-in, here 1 and -1, give 0.
    for (const Case& c : {Case{4, 0, 10}, Case{4, 1, 11}, Case{22, 0, 12}, Case{24, 1, 13}, Case{25, 0, 18},
                          Case{35, 1, 15}, Case{1, 1, 0}, Case{-1, 0, 0}}) {
        EXPECT_EQ(CBattleDemo::GetCutInIndex(c.ability, c.side), c.index) << c.ability << "/" << c.side;
    }
    // Index 19 still has a name, and 20 gives an empty one.
    EXPECT_EQ(demo_.GetCutInName(0), "CRITICAL_L");
    EXPECT_EQ(demo_.GetCutInName(19), "MAGICRELEASE_R");
    EXPECT_EQ(demo_.GetCutInName(20), "");
}

// The reaction table holds one line per list; which line the box gets.
TEST_F(DemoCompose, ReactionLineByHpLeft)
{
    struct Case {
        int hp, maximum, damage;
        const char* listName;
        const char* line;
    };
    // Traced with HP and maximum both 1000: damage of 0 or less avoids, and damage reaching the HP
    // kills. Otherwise the share of HP left is a truncated percentage: 899 leaves 101, which is 10
    // % and danger; 889 leaves 111, which is 11 % and caution; 499 leaves 501, which is 50 % and
    // still caution; 490 leaves 510, which is 51 % and safe. A maximum of 0 or less gives death, a
    // named list is used as given, and an unknown name adds no line.
    const Case cases[] = {
        {1000, 1000, -1, "", "AVOID"},      {1000, 1000, 0, "", "AVOID"},
        {1000, 1000, 1000, "", "DEATH"},    {1000, 1000, 1200, "", "DEATH"},
        {1000, 1000, 899, "", "HIT_DANGER"}, // 10.1 % truncates to 10
        {1000, 1000, 889, "", "HIT_CAUTION"}, {1000, 1000, 499, "", "HIT_CAUTION"},
        {1000, 1000, 490, "", "HIT_SAFE"},  {1000, 0, 10, "", "DEATH"},
        {1000, -5, 10, "", "DEATH"},        {1000, 1000, 10, "AVOID", "AVOID"},
        {1000, 1000, 10, "UNKNOWN", nullptr},
    };
    // Each list holds one line whose text is the list's name, so the shown text tells which list
    // was picked.
    CDemoMsgTable& table = demo_.GetReactionTable(1);
    int number = 0;
    for (const char* name : {"AVOID", "DEATH", "HIT_DANGER", "HIT_CAUTION", "HIT_SAFE"}) {
        auto list = std::make_unique<CDemoMsgList>();
        auto line = std::make_unique<CDemoMsg>();
        line->text = name;
        list->entries.push_back(std::move(line));
        // The name maps to the same number the list is stored under.
        table.names.Add(name, number);
        table.lists[number++] = std::move(list);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hp) + "/" + std::to_string(c.maximum) + " - " + std::to_string(c.damage));
        const int before = demo_.GetMessageBox().CountMessages();
        // Each call builds its own 10-frame step at x 380 and, when a line is chosen, adds it to
        // the message box; the count taken before the call tells whether one was added.
        const std::unique_ptr<COneShotClip> step = demo_.AddReactionStep(1, c.hp, c.maximum, c.damage, 1, c.listName);
        EXPECT_EQ(Describe(*step).substr(0, 7), "10|380|");
        if (c.line == nullptr) {
            EXPECT_EQ(demo_.GetMessageBox().CountMessages(), before) << "no line";
            continue;
        }
        ASSERT_EQ(demo_.GetMessageBox().CountMessages(), before + 1);
        // Showing the new index puts the line's text in the box's text label, which is then
        // compared with the list name.
        demo_.GetMessageBox().ShowMessage(before, world_.context);
        EXPECT_EQ(demo_.GetMessageBox().GetText().GetFont().GetText(), c.line);
    }
}

} // namespace
