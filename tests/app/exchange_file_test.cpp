// The exchange file of --exchange read on its own: what a full file sets,
// the sides a unit gets by default, and the lines it refuses with their
// number.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/exchange_file.h"

namespace {

using namespace QLN;

// Parses `text` into a fresh file named "x.txt" and fails the calling test if the parse is
// refused; the file comes back either way, so later expectations still run on whatever was set.
CExchangeFile Read(const std::string& text)
{
    CExchangeFile file;
    // The path is what every error message starts with, as the refusal cases show with "x.txt:1:
    // ...".
    file.path = "x.txt";
    std::string error;
    EXPECT_TRUE(ParseExchangeText(text, file, error)) << error;
    return file;
}

TEST(ExchangeFile, ReadsEveryDirectiveAndKey)
{
    const CExchangeFile file = Read("# a comment line\r\n"
                                    "player 1\r\n"
                                    "background 4   # the throne hall\n"
                                    "unit 0 PLAYER_VESTOR 5 BLADE\n"
                                    "unit 1 ENEMY_SOLDIER 3 CLAW hp 700 side 2\n"
                                    "\n"
                                    "strike 0 damage 900 cost 12 en 5 critical destroyed abilities COUNTER,CRIMSON "
                                    "message ATK_B\n"
                                    "reaction 1 outcome -2 en 3 abilities MAGICBARRIER_A message HIT_SAFE\n");
    EXPECT_EQ(file.attackerIsPlayer, 1);
    EXPECT_EQ(file.backgroundId, 4);
    const CExchangeRecordLines& attacker = file.records[0];
    EXPECT_EQ(attacker.unit.line, 4);
    EXPECT_EQ(attacker.unit.character, "PLAYER_VESTOR");
    EXPECT_EQ(attacker.unit.level, 5);
    EXPECT_EQ(attacker.unit.weapon, "BLADE");
    // A unit line without an hp key leaves hp unset.
    EXPECT_FALSE(attacker.unit.hp);
    EXPECT_EQ(attacker.strike.line, 7);
    EXPECT_EQ(attacker.strike.damage, 900);
    EXPECT_EQ(attacker.strike.enCost, 12);
    EXPECT_EQ(attacker.strike.enSpent, 5);
    EXPECT_TRUE(attacker.strike.critical);
    EXPECT_TRUE(attacker.strike.destroyed);
    // Ability names are looked up and kept as a set of ids, so the order they are written in does
    // not matter.
    EXPECT_EQ(attacker.strike.abilities, (std::set<int>{4, 35}));
    EXPECT_EQ(attacker.strike.message, "ATK_B");
    // A line number of 0 means the record never got that kind of line.
    EXPECT_EQ(attacker.reaction.line, 0);
    const CExchangeRecordLines& defender = file.records[1];
    EXPECT_EQ(defender.unit.hp, 700);
    EXPECT_EQ(defender.reaction.outcome, -2);
    EXPECT_EQ(defender.reaction.enSpent, 3);
    EXPECT_EQ(defender.reaction.abilities, (std::set<int>{22}));
    EXPECT_EQ(defender.reaction.message, "HIT_SAFE");
    // Record 2 is never named, so its unit line stays 0.
    EXPECT_EQ(file.records[2].unit.line, 0);
}

TEST(ExchangeFile, SidesFollowTheAttackerUnlessGiven)
{
    // Only unit 3 gives a side. The reaction line on record 1 gives no outcome, so it takes the
    // default.
    const std::string units = "unit 0 A 1 W\nunit 1 B 1 W\nunit 2 C 1 W\nunit 3 D 1 W side 2\nreaction 1\n";
    const CExchangeFile enemyAttacks = Read("player 0\n" + units);
    // With player 0, the even records take side 1 and the odd ones side 0. Unit 3's own "side 2"
    // overrides that.
    EXPECT_EQ(enemyAttacks.SideOf(0), 1);
    EXPECT_EQ(enemyAttacks.SideOf(1), 0);
    EXPECT_EQ(enemyAttacks.SideOf(2), 1);
    EXPECT_EQ(enemyAttacks.SideOf(3), 2);
    EXPECT_EQ(enemyAttacks.records[1].reaction.outcome, -3) << "a reaction line means a hit unless it says";
    // The player line comes after the units here, so sides are settled from the whole file, not
    // line by line as it is read.
    const CExchangeFile playerAttacks = Read(units + "player 1\n");
    EXPECT_EQ(playerAttacks.SideOf(0), 0) << "the player line may come last";
    EXPECT_EQ(playerAttacks.SideOf(1), 1);
    EXPECT_EQ(playerAttacks.SideOf(2), 0);
}

TEST(ExchangeFile, RefusesWithTheLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // Strike and reaction lines take different keys: outcome is refused on a strike, critical on a
    // reaction. A trailing comma yields an empty ability name.
    const Case cases[] = {
        {"fight 1\n", "x.txt:1: unknown directive: fight"},
        {"player 2\n", "x.txt:1: player 2 is outside 0..1"},
        {"\nbackground 5\n", "x.txt:2: background 5 is outside 0..4"},
        {"player one\n", "x.txt:1: player is not a number: one"},
        {"player\n", "x.txt:1: player is missing"},
        {"player 1 0\n", "x.txt:1: unexpected words at the end: 0"},
        {"unit -1 A 1 W\n", "x.txt:1: the record -1 is outside 0..3"},
        {"unit 0 A 1\n", "x.txt:1: the weapon key is missing"},
        {"unit 0 A 0 W\n", "x.txt:1: the level 0 is outside 1..99"},
        {"unit 0 A 1 W hp\n", "x.txt:1: hp is missing"},
        {"unit 0 A 1 W mood 3\n", "x.txt:1: unknown key: mood"},
        {"unit 0 A 1 W\nunit 0 B 1 W\n", "x.txt:2: the record has a unit already (line 1)"},
        {"strike 2 damage 1\n", "x.txt:1: the record has no unit line before it"},
        {"unit 0 A 1 W\nstrike 0 damage 1x\n", "x.txt:2: damage is not a number: 1x"},
        {"unit 0 A 1 W\nstrike 0 outcome -1\n", "x.txt:2: unknown key: outcome"},
        {"unit 0 A 1 W\nreaction 0 critical\n", "x.txt:2: unknown key: critical"},
        {"unit 0 A 1 W\nreaction 0 outcome -5\n", "x.txt:2: outcome -5 is outside -4..-1"},
        {"unit 0 A 1 W\nreaction 0 abilities COUNTER,SHIELD\n", "x.txt:2: unknown ability: SHIELD"},
        {"unit 0 A 1 W\nreaction 0 abilities COUNTER,\n", "x.txt:2: unknown ability: "},
        {"unit 0 A 1 W\nreaction 0\nreaction 0\n", "x.txt:3: the record has this line already (line 2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case gets a new file, so records from an earlier case cannot set off the "already"
        // errors.
        CExchangeFile file;
        file.path = "x.txt";
        std::string error;
        EXPECT_FALSE(ParseExchangeText(c.text, file, error));
        EXPECT_EQ(error, c.error);
    }
}

} // namespace
