// The hint file's grammar: each rule read into its parts, route prefixes,
// and malformed lines refused with their number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/spirit_registry.h"
#include "tests/tactics/bot/battle_hints.h"

namespace QLN::SLG::Testing {
namespace {

TEST(BattleHints, ReadsEachRuleIntoItsParts)
{
    struct Case {
        const char* line;
        HintKind kind;
        HintRoute route;
        std::string unit;
        std::vector<std::string> targets;
        std::string keyword;
        int turn;
        int action;
    } const cases[] = {
        {"pair ISOLD WOLLIS", HintKind::Pair, HintRoute::Both, "ISOLD", {"WOLLIS"}, "", 0, 0},
        {"first WOLLIS S1 S2 MERRIT", HintKind::First, HintRoute::Both, "", {"WOLLIS", "S1", "S2", "MERRIT"}, "", 0, 0},
        {"hold R1", HintKind::Hold, HintRoute::Both, "R1", {}, "", 0, 0},
        {"spare MOLDRAN", HintKind::Spare, HintRoute::Both, "", {"MOLDRAN"}, "", 0, 0},
        // The target comes first, the one unit allowed to finish it second.
        {"finisher QUENNA OSKEL", HintKind::Finisher, HintRoute::Both, "OSKEL", {"QUENNA"}, "", 0, 0},
        {"not-before 4 MERRIT", HintKind::NotBefore, HintRoute::Both, "", {"MERRIT"}, "", 4, 0},
        {"careful", HintKind::Careful, HintRoute::Both, "", {}, "", 0, 0},
        {"item VESTOR", HintKind::Item, HintRoute::Both, "VESTOR", {}, "", 0, 0},
        {"spirit LIMERA TRUST hurt", HintKind::Spirit, HintRoute::Both, "LIMERA", {"hurt"}, "TRUST", 0, 0},
        {"heal LIMERA", HintKind::Heal, HintRoute::Both, "LIMERA", {}, "", 0, 0},
        {"H: supply OSKEL VESTOR", HintKind::Supply, HintRoute::H, "OSKEL", {"VESTOR"}, "", 0, 0},
        {"T:suspend 2 1", HintKind::Suspend, HintRoute::T, "", {}, "", 2, 1},
        {"  hold   R1   # a comment after the rule\r", HintKind::Hold, HintRoute::Both, "R1", {}, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const HintParse parse = ParseHints(std::string("stage C_01\n") + c.line + "\n");
        ASSERT_EQ(parse.error, "");
        ASSERT_EQ(parse.file.stages.size(), 1u);
        ASSERT_EQ(parse.file.stages[0].hints.size(), 1u);
        const BattleHint& hint = parse.file.stages[0].hints[0];
        EXPECT_EQ(hint.kind, c.kind);
        EXPECT_EQ(hint.route, c.route);
        EXPECT_EQ(hint.unit, c.unit);
        EXPECT_EQ(hint.targets, c.targets);
        EXPECT_EQ(hint.keyword, c.keyword);
        EXPECT_EQ(hint.turn, c.turn);
        EXPECT_EQ(hint.action, c.action);
        EXPECT_EQ(hint.line, 2);
    }
}

// Each text holds one fault. The expected messages show that blank and comment lines are counted
// (the fourth case), and that only T and H are prefixes, so "X:" is read as a keyword.
TEST(BattleHints, RefusesAMalformedLineWithItsNumber)
{
    struct Case {
        const char* text;
        const char* error;
    } const cases[] = {
        {"hold R1\n", "line 1: a rule before the first stage line"},
        {"stage\n", "line 1: stage takes one name"},
        {"stage C_01\n\n# only a comment\nattack G1\n", "line 4: unknown rule attack"},
        {"stage C_01\npair ISOLD\n", "line 2: pair takes 2 operand(s), not 1"},
        {"stage C_01\nfirst\n", "line 2: first takes at least one operand(s), not 0"},
        {"stage C_01\ncareful now\n", "line 2: careful takes 0 operand(s), not 1"},
        {"stage C_01\nnot-before four MERRIT\n", "line 2: not a turn: four"},
        {"stage C_01\nsuspend 2 0\n", "line 2: not an action count: 0"},
        {"stage C_01\nspirit LIMERA TRUTH hurt\n", "line 2: unknown spirit command TRUTH"},
        {"stage C_01\nT:\n", "line 2: a route prefix without a rule"},
        {"stage C_01\nX: hold R1\n", "line 2: unknown rule X:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const HintParse parse = ParseHints(c.text);
        EXPECT_EQ(parse.error, c.error);
        // A refusal also clears the stages already read, such as the "stage C_01" that precedes
        // most bad rules here.
        EXPECT_TRUE(parse.file.stages.empty()) << "a refused file yields no hints";
    }
}

// A stage's rules for one route: its own lines and those without a prefix,
// in file order; another stage's never.
TEST(BattleHints, PicksTheRulesOfTheStageAndRoute)
{
    // The unprefixed "careful" holds on both routes, each prefixed rule only on its own route, and
    // "hold R1" belongs to C_01 alone.
    const HintParse parse = ParseHints("stage C_06\ncareful\nT: heal LIMERA\nH: supply OSKEL VESTOR\n"
                                       "stage C_01\nhold R1\n");
    ASSERT_EQ(parse.error, "");
    // Reduces the chosen hints to their kinds, in the order For returns them.
    const auto kinds = [&parse](const char* stage, HintRoute route) {
        std::vector<HintKind> found;
        for (const BattleHint& hint : parse.file.For(stage, route)) found.push_back(hint.kind);
        return found;
    };
    EXPECT_EQ(kinds("C_06", HintRoute::T), (std::vector<HintKind>{HintKind::Careful, HintKind::Heal}));
    EXPECT_EQ(kinds("C_06", HintRoute::H), (std::vector<HintKind>{HintKind::Careful, HintKind::Supply}));
    EXPECT_EQ(kinds("C_01", HintRoute::H), std::vector<HintKind>{HintKind::Hold});
    // A stage that no "stage" line names yields an empty list rather than an error.
    EXPECT_TRUE(kinds("T_09", HintRoute::T).empty());
}

// The lookup follows the character files' spelling exactly, so lowercase "trust" is unknown and
// gives -1.
TEST(BattleHints, SpiritKeywordsAreTheCharacterFilesOwn)
{
    EXPECT_EQ(SpiritIdOfKeyword("TRUST"), Spirit::TRUST);
    EXPECT_EQ(SpiritIdOfKeyword("SUPPLY"), Spirit::SUPPLY);
    EXPECT_EQ(SpiritIdOfKeyword("trust"), -1);
}

} // namespace
} // namespace QLN::SLG::Testing
