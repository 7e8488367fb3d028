// The hints that steer the battle bot through a stage: one line per rule,
// grouped under "stage NAME" lines, a "T:" or "H:" prefix where a rule holds
// for one hero's route only. The parser refuses a malformed line with its
// number, so a typo in the hint file never turns into a silently ignored rule.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace QLN::SLG::Testing {

enum class HintKind {
    Pair,      // UNIT attacks TARGET whenever it can reach it
    First,     // these targets before any other, in this order
    Hold,      // UNIT only waits
    Spare,     // nobody attacks TARGET
    Finisher,  // only UNIT may deal TARGET a blow that can defeat it
    NotBefore, // TARGET is left alone before TURN
    Careful,   // a unit below 40 % HP keeps out of fights
    Item,      // UNIT uses an item once, when hurt
    Spirit,    // UNIT uses the spirit command KEYWORD once, on TARGET or the most hurt ally
    Heal,      // UNIT heals the most hurt ally in reach once
    Supply,    // UNIT supplies TARGET once
    Suspend,   // the battle is suspended after ACTION player actions of TURN
};

// The route letter of a prefixed rule; Both when it has none.
enum class HintRoute { Both, T, H };

struct BattleHint {
    HintKind kind = HintKind::Careful;
    HintRoute route = HintRoute::Both;
    std::string unit;
    // The targets in the line's order; the spirit's "hurt" is kept as written.
    std::vector<std::string> targets;
    std::string keyword;
    int turn = 0;
    int action = 0;
    int line = 0;

    // A hint that names a command the bot must carry out once.
    bool IsCommand() const;
};

struct StageHints {
    std::string stage;
    std::vector<BattleHint> hints;
};

struct HintFile {
    std::vector<StageHints> stages;

    // The hints of the stage that hold on the route; none for an unknown stage.
    std::vector<BattleHint> For(std::string_view stage, HintRoute route) const;
};

struct HintParse {
    HintFile file;
    // "line N: what is wrong"; empty when the whole text was read.
    std::string error;
};

HintParse ParseHints(std::string_view text);

// The hint file the bot plays with, read from the tests' tree.
HintParse ReadHintFile();

// The name of the spirit command's keyword as the character file writes
// it; -1 for an unknown keyword.
int SpiritIdOfKeyword(std::string_view keyword);

} // namespace QLN::SLG::Testing
