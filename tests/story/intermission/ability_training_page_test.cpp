// The ability training page: what each grid entry offers and at what price,
// which talent slots can be chosen, and the order of the confirm's rules,
// including the three that keep the talent list within six entries and
// free of duplicates.
#include <gtest/gtest.h>

#include "platform/text_codec.h"
#include "story/intermission/ability_training_page.h"
#include "tests/story/intermission/training_world.h"
#include "tests/tactics/status/status_page_dump.h"

namespace QLN {
namespace {

using IntermissionTest::TrainingWorld;

// These are the ability ids the cases use, as the grid test below maps them to entry keys.
enum Ability { Fund = 3, Counter = 4, SupportAttack = 5, Chain = 7, Attacker = 8, Revenge = 9, Guard = 10,
               Insight = 11, HitAway = 12, SpUp = 18, SpRecovery = 19 };
// These are indexes into the status skillLevels list. The value at an ability's index caps the
// level offered, so "SP up skill 3, trained 3" is offered nothing.
constexpr int SpUpSkill = 4;
constexpr int CounterSkill = 1;
constexpr int SupportAttackSkill = 2;

using Talents = std::vector<CIdValue>;

// A page over a test world. The constructor builds the price table, gives 200 points and five
// skill levels, and initialises the page once. With then refreshes it for each case.
struct AbilityFixture {
    TrainingWorld world;
    CAbilityTrainingPage page;

    AbilityFixture()
    {
        // The game's prices; the test world loads no data files.
        world.Database().abilities.Build();
        // Two hundred points cover every price the cases expect. The price tests lower this before
        // calling With.
        world.Points() = 200;
        // Each case overwrites only the index it needs.
        world.Status().skillLevels = {9, 9, 4, 4, 9};
        page.OnInit(world.party);
    }
    // This sets both talent lists and then calls Reset, which rebuilds entries and slots from the
    // status. Changes to skill levels or learned abilities must come before this call for the
    // buttons to see them.
    AbilityFixture& With(const Talents& byNature, const Talents& trained)
    {
        world.Status().talents = byNature;
        world.Status().trainedTalents = trained;
        page.Reset(world.party);
        return *this;
    }
    // AbilityEntryKey gives -1 for ids off the grid, so this must only be called with grid
    // abilities.
    CAbilityEntryButton& Entry(int abilityId) { return *page.FindEntry(AbilityEntryKey(abilityId)); }
    CTalentSlotButton& Slot(int index) { return *page.FindSlot(CAbilityTrainingPage::KeyFirstSlot + index); }
    // A button already selected gets OnClickSelected, which the price test shows deselects it. Any
    // other button gets OnClick. Update then redraws the price and remaining points for the new
    // choice.
    void Click(CTalentSlotButton& button)
    {
        if (button.GetState() == CToggleButton::StateSelected) button.OnClickSelected(world.party);
        else button.OnClick(world.party);
        page.Update(world.party);
    }
    // True when the confirm learned something.
    bool Confirm()
    {
        // A confirm counts as learned if it either spent points or changed the trained list.
        // Remember must be called first, or the list is compared with the empty snapshot made at
        // construction.
        const int points = world.Points();
        world.Click(page, CAbilityTrainingPage::KeyConfirm);
        return world.Points() != points || world.Status().trainedTalents != trainedBefore;
    }
    // This snapshots the trained talents that Confirm compares against.
    void Remember() { trainedBefore = world.Status().trainedTalents; }
    CNumberSwitch& Remaining() { return dynamic_cast<CNumberSwitch&>(*page.FindChild(CAbilityTrainingPage::KeyRemaining)); }
    CNumberSwitch& Price() { return dynamic_cast<CNumberSwitch&>(*page.FindChild(CAbilityTrainingPage::KeyPrice)); }

    Talents trainedBefore;
};

TEST(AbilityTrainingPage, GridMapsKeysToAbilitiesBothWays)
{
    // The grid's order is not id order. Key 9 + n holds expected[n]; for example key 14 holds
    // ability 12 and key 19 holds ability 8.
    const int expected[] = {3, 4, 5, 6, 7, 12, 18, 19, 20, 13, 8, 9, 14, 15, 16, 17, 10, 11};
    for (int index = 0; index < 18; ++index) {
        EXPECT_EQ(AbilityOfEntryKey(9 + index), expected[index]) << index;
        EXPECT_EQ(AbilityEntryKey(expected[index]), 9 + index) << index;
    }
    // Ids below 3 or above 20, and keys outside 9 to 26, map to -1 in both directions.
    for (int id : {-1, 0, 2, 21}) EXPECT_EQ(AbilityEntryKey(id), -1) << id;
    for (int key : {8, 27}) EXPECT_EQ(AbilityOfEntryKey(key), -1) << key;
}

// The level offered is the one above what the unit holds, learned by level
// or trained; an ability held at one level is not offered again.
TEST(AbilityTrainingPage, EntriesOfferTheNextLevelWithinSkillAndPriceList)
{
    // The skill value is written at skillIndex. Trained holds training already bought and learned
    // holds abilities gained by level. The expected level is -1 when nothing is offered.
    struct Case {
        const char* what;
        int ability;
        int skillIndex;
        int skill;
        Talents trained;
        int level;
        int price;
        Talents learned = {};
    };
    // The offer is one above the higher of learned and trained: learned 2 with trained 1 offers 3
    // for 30, and learned 1 with trained 3 offers 4 for 35. A one-level ability offers level 0 for
    // 80 and nothing once held.
    const Case cases[] = {
        {"SP up skill 3, trained 2", SpUp, SpUpSkill, 3, {{SpUp, 2}}, 3, 40},
        {"SP up skill 3, trained 3", SpUp, SpUpSkill, 3, {{SpUp, 3}}, -1, 0},
        {"support attack skill 6, trained 3", SupportAttack, SupportAttackSkill, 6, {{SupportAttack, 3}}, 4, 80},
        {"support attack skill 6, trained 4", SupportAttack, SupportAttackSkill, 6, {{SupportAttack, 4}}, -1, 0},
        {"counter skill 12, trained 9", Counter, CounterSkill, 12, {{Counter, 9}}, -1, 0},
        {"counter skill 0", Counter, CounterSkill, 0, {}, -1, 0},
        {"a one-level ability", Attacker, 0, 9, {}, 0, 80},
        {"counter learned 1 by level", Counter, CounterSkill, 9, {}, 2, 25, {{Counter, 1}}},
        {"counter learned 2, trained 1", Counter, CounterSkill, 9, {{Counter, 1}}, 3, 30, {{Counter, 2}}},
        {"counter learned 1, trained 3", Counter, CounterSkill, 9, {{Counter, 3}}, 4, 35, {{Counter, 1}}},
        {"counter learned up to its skill", Counter, CounterSkill, 2, {}, -1, 0, {{Counter, 2}}},
        {"a one-level ability learned by level", Guard, 0, 9, {}, -1, 0, {{Guard, 0}}},
    };
    // A fresh fixture per case keeps each case's skill, learned and trained lists from carrying
    // over.
    for (const Case& test : cases) {
        AbilityFixture fixture;
        fixture.world.Status().skillLevels[test.skillIndex] = test.skill;
        fixture.world.Status().abilities = test.learned;
        fixture.With({}, test.trained);
        CAbilityEntryButton& entry = fixture.Entry(test.ability);
        EXPECT_EQ(entry.level, test.level) << test.what;
        // An entry is active only when a level is offered. Its price shows state 1 when nothing
        // is.
        EXPECT_EQ(entry.IsActive(), test.level >= 0) << test.what;
        EXPECT_EQ(entry.GetPrice().GetState(), test.level < 0 ? 1 : 0) << test.what;
        if (test.level >= 0) EXPECT_EQ(entry.GetPrice().GetValue(), test.price) << test.what;
    }
}

TEST(AbilityTrainingPage, ConfirmFollowsItsRulesInOrder)
{
    // The cases that hold six split this list: its first two talents are by nature and its last
    // four are trained. Slot n shows six[n].
    const Talents six = {{Guard, 0}, {Insight, 0}, {Counter, 2}, {Chain, 0}, {HitAway, 0}, {SpUp, 1}};
    struct Case {
        const char* what;
        Talents byNature;
        Talents trained;
        int ability;
        int slot;   // -1: none selected
        bool learned;
        Talents after;
    };
    // These rules apply in this order. A held one-level ability is refused. Under six talents, a
    // new one is appended. A levelled ability rises in place even with a slot selected. At six, a
    // new ability needs a selected slot and replaces it, unless the slot holds that same ability.
    const Case cases[] = {
        {"a one-level ability held by nature", {{Guard, 0}}, {}, Guard, -1, false, {}},
        {"a one-level ability trained", {}, {{Revenge, 0}}, Revenge, -1, false, {{Revenge, 0}}},
        {"fewer than six: a new ability is added", {{Guard, 0}}, {{Chain, 0}}, Attacker, -1, true,
         {{Chain, 0}, {Attacker, 0}}},
        {"a levelled ability rises in place", {}, {{SpUp, 2}}, SpUp, -1, true, {{SpUp, 3}}},
        {"six held: a selected slot is replaced", {{Guard, 0}, {Insight, 0}}, {six.begin() + 2, six.end()}, Attacker, 3,
         true, {{Counter, 2}, {Attacker, 0}, {HitAway, 0}, {SpUp, 1}}},
        {"six held: the slot's own ability is refused", {{Guard, 0}, {Insight, 0}}, {six.begin() + 2, six.end()}, Counter,
         2, false, {six.begin() + 2, six.end()}},
        {"six held, no slot, a new ability: refused", {{Guard, 0}, {Insight, 0}}, {six.begin() + 2, six.end()}, Attacker,
         -1, false, {six.begin() + 2, six.end()}},
        {"six held, a levelled trained ability with another slot selected: it rises in place",
         {{Guard, 0}, {Insight, 0}}, {six.begin() + 2, six.end()}, SpUp, 3, true,
         {{Counter, 2}, {Chain, 0}, {HitAway, 0}, {SpUp, 2}}},
        {"a levelled ability learned by level is trained from the level above", {}, {}, Fund, -1, true, {{Fund, 4}}},
    };
    for (const Case& test : cases) {
        AbilityFixture fixture;
        // Every case has Fund learned at level 3 by level. Only the last case uses it, where
        // training starts at 4.
        fixture.world.Status().abilities = {{Fund, 3}};
        fixture.With(test.byNature, test.trained);
        fixture.Remember();
        if (test.slot >= 0) {
            // An ASSERT inside the loop ends the whole test, because a case whose slot cannot be
            // clicked would check nothing.
            ASSERT_TRUE(fixture.Slot(test.slot).IsActive()) << test.what;
            fixture.Click(fixture.Slot(test.slot));
        }
        fixture.Click(fixture.Entry(test.ability));
        EXPECT_EQ(fixture.Confirm(), test.learned) << test.what;
        EXPECT_EQ(fixture.world.Status().trainedTalents, test.after) << test.what;
        // The campaign's progress record mirrors the trained list only when something was learned,
        // and stays empty otherwise.
        EXPECT_EQ(fixture.world.Progress().trainedAbilities, test.learned ? test.after : Talents{}) << test.what;
        // Nature and trained talents together never exceed six after any confirm.
        EXPECT_LE(fixture.world.Status().talents.size() + fixture.world.Status().trainedTalents.size(), 6u) << test.what;
    }
}

// Slots list the nature talents first, then the trained ones. Unused slots have level -1. With
// fewer than six talents, no slot is clickable.
TEST(AbilityTrainingPage, SlotsShowNatureThenTrainedAndOnlyAFullSetIsClickable)
{
    AbilityFixture fixture;
    fixture.With({{Guard, 0}}, {{Chain, 0}});
    EXPECT_EQ(fixture.Slot(0).abilityId, Guard);
    EXPECT_EQ(fixture.Slot(1).abilityId, Chain);
    EXPECT_EQ(fixture.Slot(2).level, -1);
    for (int index = 0; index < 6; ++index) EXPECT_FALSE(fixture.Slot(index).IsActive()) << index;

    // Eight trained talents, more than six slots, still leave the nature slot inactive while a
    // trained slot becomes clickable.
    Talents eight(8, CIdValue{Chain, 0});
    fixture.With({{Guard, 0}, {Insight, 0}}, eight);
    EXPECT_FALSE(fixture.Slot(1).IsActive());
    EXPECT_TRUE(fixture.Slot(5).IsActive());
}

// A player replacing one of six talents must read what each slot holds;
// a slot emptied by a later reset loses its old name.
TEST(AbilityTrainingPage, SlotsShowTheirTalentsNamesAndEmptySlotsNone)
{
    // The name tables supply the label text the slots read.
    Testing::NameTables names;
    AbilityFixture fixture;
    // Slot text is stored in the font's own encoding and converted to UTF-8 for the comparisons.
    const auto label = [&](int index) { return ToUtf8(fixture.Slot(index).GetLabel().GetFont().GetText()); };
    fixture.With({{Guard, 0}}, {{Counter, 2}, {Chain, 0}});
    EXPECT_EQ(label(0), "ガード");
    // A levelled talent's label carries its level, as Counter at 2 shows. Level-0 talents show the
    // bare name.
    EXPECT_EQ(label(1), "カウンター2");
    EXPECT_EQ(label(2), "連携攻撃");
    EXPECT_EQ(label(3), "");
    // A reset with one talent must clear slot 1, which held Counter before.
    fixture.With({{Insight, 0}}, {});
    EXPECT_EQ(label(0), "見切り");
    EXPECT_EQ(label(1), "") << "the slot emptied since the last reset";
}

// The chosen entry's price stands under the heading and the points it leaves
// beside 残り before the confirm; a second click on the entry takes both
// back, so the player sees that nothing is chosen.
TEST(AbilityTrainingPage, TheChosenEntrysPriceIsShownAndDeselectingTakesItBack)
{
    // With 100 points, Attacker's 80 leaves 20 and SpRecovery's 100 leaves 0. At 90 points,
    // SpRecovery costs more than is held, and both numbers switch to state 1.
    AbilityFixture fixture;
    fixture.world.Points() = 100;
    fixture.With({}, {});
    CNumberSwitch& price = fixture.Price();
    EXPECT_FALSE(price.IsVisible()) << "nothing chosen";
    fixture.Click(fixture.Entry(Attacker));
    EXPECT_TRUE(price.IsVisible());
    EXPECT_EQ(price.GetValue(), 80);
    EXPECT_EQ(price.GetState(), 0);
    EXPECT_EQ(fixture.Remaining().GetValue(), 20);
    fixture.Click(fixture.Entry(Fund));
    // A click on another entry replaces the choice instead of adding to it.
    EXPECT_EQ(price.GetValue(), 20) << "another entry chosen";
    fixture.Click(fixture.Entry(SpRecovery));
    EXPECT_EQ(price.GetValue(), 100);
    fixture.world.Points() = 90;
    fixture.With({}, {});
    fixture.Click(fixture.Entry(SpRecovery));
    EXPECT_EQ(price.GetState(), 1) << "more than the points: in warning digits, as in the grid";
    EXPECT_EQ(fixture.Remaining().GetState(), 1);
    // The second click on the chosen entry hides the price and restores 90 points at state 0, so
    // the confirm that follows learns nothing.
    fixture.Click(fixture.Entry(SpRecovery));
    EXPECT_FALSE(price.IsVisible());
    EXPECT_EQ(fixture.Remaining().GetValue(), 90);
    EXPECT_EQ(fixture.Remaining().GetState(), 0);
    EXPECT_FALSE(fixture.Confirm());
}

// With 70 points, Attacker's 80 is shown in warning digits and its confirm is refused. HitAway's
// confirm succeeds and leaves 0, so a price equal to the points is allowed.
TEST(AbilityTrainingPage, TooFewPointsRefuseTheConfirm)
{
    AbilityFixture fixture;
    fixture.world.Points() = 70;
    fixture.With({}, {});
    EXPECT_EQ(fixture.Entry(Attacker).GetPrice().GetState(), 1);
    fixture.Click(fixture.Entry(Attacker));
    EXPECT_EQ(fixture.Remaining().GetState(), 1);
    EXPECT_FALSE(fixture.Confirm());
    fixture.Click(fixture.Entry(HitAway));
    EXPECT_TRUE(fixture.Confirm());
    EXPECT_EQ(fixture.world.Points(), 0);
}

TEST(AbilityTrainingPage, ButtonsReportTheirCodes)
{
    AbilityFixture fixture;
    // Six talents are held so that slot 3 is active and its click is taken.
    fixture.With({{Guard, 0}, {Insight, 0}}, {{Counter, 1}, {Chain, 0}, {HitAway, 0}, {SpUp, 1}});
    struct Case {
        CNode* button;
        int code;
        int variable;
        int key;
    };
    for (const Case& test : {Case{&fixture.Entry(Attacker), CAbilityTrainingPage::StateEntry,
                                  CAbilityTrainingPage::VariableEntry, AbilityEntryKey(Attacker)},
                             Case{&fixture.Slot(3), CAbilityTrainingPage::StateSlot, CAbilityTrainingPage::VariableSlot,
                                  CAbilityTrainingPage::KeyFirstSlot + 3}}) {
        // The page state is cleared before each click, so the state read afterwards can only come
        // from that click.
        fixture.page.SetState(0);
        // An entry is driven through the slot button's OnClick, so both kinds report a code and a
        // key the same way.
        dynamic_cast<CTalentSlotButton&>(*test.button).OnClick(fixture.world.party);
        EXPECT_EQ(fixture.page.GetState(), test.code);
        EXPECT_EQ(fixture.world.party.GetVariable(test.variable), test.key);
    }
    fixture.page.SetState(0);
    // The confirm button reports its own code to the page.
    dynamic_cast<CResultButton&>(*fixture.page.FindChild(CAbilityTrainingPage::KeyConfirm)).OnClick(fixture.world.party);
    EXPECT_EQ(fixture.page.GetState(), CAbilityTrainingPage::StateConfirm);
}

} // namespace
} // namespace QLN
