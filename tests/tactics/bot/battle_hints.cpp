// The hint file's grammar: words split on blanks, a keyword and its operands.
#include "tests/tactics/bot/battle_hints.h"

#include <boost/spirit/include/classic_symbols.hpp>

#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

#include "database/parser/chara_keywords.h"

namespace QLN::SLG::Testing {
namespace {

using Words = std::vector<std::string>;

// How many operands a keyword takes; -1 for "one or more".
struct Grammar {
    std::string_view keyword;
    HintKind kind;
    int operands;
};

// ParseRule searches this table in order, and the first keyword equal to a rule's first word sets
// its kind and operand count. So "spirit" must be followed by exactly three words, and "careful"
// by none.
constexpr Grammar Keywords[] = {
    {"pair", HintKind::Pair, 2},         {"first", HintKind::First, -1},    {"hold", HintKind::Hold, 1},
    {"spare", HintKind::Spare, 1},       {"finisher", HintKind::Finisher, 2}, {"not-before", HintKind::NotBefore, 2},
    {"careful", HintKind::Careful, 0},   {"item", HintKind::Item, 1},       {"spirit", HintKind::Spirit, 3},
    {"heal", HintKind::Heal, 1},         {"supply", HintKind::Supply, 2},   {"suspend", HintKind::Suspend, 2},
};

// Stream extraction splits on any whitespace, so runs of blanks, tabs and the trailing carriage
// return of a CRLF line all vanish. A blank line gives no words.
Words SplitWords(std::string_view line)
{
    Words words;
    std::istringstream in{std::string(line)};
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Accepts only a whole word of decimal digits worth at least 1. "4" gives 4, but "four", "4x" and
// "0" are refused, because from_chars must consume every character and the value must be positive.
bool ReadCount(const std::string& word, int& value)
{
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size() && value >= 1;
}

// Fills the hint from the operands; an empty answer when they fit.
std::string FillOperands(BattleHint& hint, const Words& operands)
{
    // ParseRule has already checked the operand count, so each case may index the operands it
    // reads directly.
    switch (hint.kind) {
    case HintKind::Pair:
    case HintKind::Supply:
        hint.unit = operands[0];
        hint.targets = {operands[1]};
        break;
    // The written order is target first, finisher second: "finisher QUENNA OSKEL" sets unit OSKEL
    // and targets {QUENNA}.
    case HintKind::Finisher:
        hint.targets = {operands[0]};
        hint.unit = operands[1];
        break;
    case HintKind::First:
    case HintKind::Spare:
        hint.targets = operands;
        break;
    case HintKind::NotBefore:
        if (!ReadCount(operands[0], hint.turn)) return "not a turn: " + operands[0];
        hint.targets = {operands[1]};
        break;
    case HintKind::Spirit:
        hint.unit = operands[0];
        hint.keyword = operands[1];
        // The keyword must be one the character files know, with exact spelling. A misspelt spirit
        // command therefore refuses the whole file.
        if (SpiritIdOfKeyword(hint.keyword) < 0) return "unknown spirit command " + hint.keyword;
        hint.targets = {operands[2]};
        break;
    case HintKind::Suspend:
        if (!ReadCount(operands[0], hint.turn)) return "not a turn: " + operands[0];
        if (!ReadCount(operands[1], hint.action)) return "not an action count: " + operands[1];
        break;
    case HintKind::Careful:
        break;
    // Hold, Item and Heal take one operand, the acting unit.
    default:
        hint.unit = operands[0];
        break;
    }
    return {};
}

// The route prefix, alone ("T: pair ...") or glued ("T:pair ..."), taken
// off the words.
bool TakeRoute(Words& words, HintRoute& route)
{
    const std::string& head = words.front();
    // Only T and H count as routes. "X: hold R1" is left whole and later fails as the unknown rule
    // "X:".
    if (head.size() < 2 || head[1] != ':' || (head[0] != 'T' && head[0] != 'H')) return false;
    route = head[0] == 'T' ? HintRoute::T : HintRoute::H;
    // A lone "T:" word is dropped, which can leave no words at all. A glued "T:heal" keeps "heal"
    // as the keyword.
    if (head.size() == 2) words.erase(words.begin());
    else words.front() = head.substr(2);
    return true;
}

// Takes the words by value because TakeRoute trims the prefix off this copy. ParseHints only calls
// it with at least one word.
std::string ParseRule(Words words, BattleHint& hint)
{
    const bool routed = TakeRoute(words, hint.route);
    if (words.empty()) return routed ? "a route prefix without a rule" : "an empty rule";
    for (const Grammar& grammar : Keywords) {
        if (grammar.keyword != words.front()) continue;
        hint.kind = grammar.kind;
        const Words operands(words.begin() + 1, words.end());
        const int count = static_cast<int>(operands.size());
        // A negative table count means one or more operands, so zero is refused; otherwise the
        // count must match exactly. For example, "pair ISOLD" gives "pair takes 2 operand(s), not
        // 1".
        if (grammar.operands < 0 ? count == 0 : count != grammar.operands)
            return std::string(grammar.keyword) + " takes " +
                   (grammar.operands < 0 ? std::string("at least one") : std::to_string(grammar.operands)) +
                   " operand(s), not " + std::to_string(count);
        return FillOperands(hint, operands);
    }
    return "unknown rule " + words.front();
}

} // namespace

// The command kinds are those the bot must carry out once, including Suspend. The other kinds are
// standing rules for its choices.
bool BattleHint::IsCommand() const
{
    switch (kind) {
    case HintKind::Item:
    case HintKind::Spirit:
    case HintKind::Heal:
    case HintKind::Supply:
    case HintKind::Suspend:
        return true;
    default:
        return false;
    }
}

// Every stage entry with the name is scanned, so two "stage" lines with one name add up in file
// order. A rule without a prefix is chosen on either route.
std::vector<BattleHint> HintFile::For(std::string_view stage, HintRoute route) const
{
    std::vector<BattleHint> chosen;
    for (const StageHints& hints : stages) {
        if (hints.stage != stage) continue;
        for (const BattleHint& hint : hints.hints)
            if (hint.route == HintRoute::Both || hint.route == route) chosen.push_back(hint);
    }
    return chosen;
}

HintParse ParseHints(std::string_view text)
{
    HintParse parse;
    std::istringstream in{std::string(text)};
    // Counts every line read, blank and comment lines included, so an error names the line as the
    // file shows it.
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (const size_t comment = line.find('#'); comment != std::string::npos) line.erase(comment);
        Words words = SplitWords(line);
        if (words.empty()) continue;
        std::string error;
        // A stage line must have exactly one name, and it opens the group that the following rules
        // join.
        if (words.front() == "stage") {
            if (words.size() != 2) error = "stage takes one name";
            else parse.file.stages.push_back({words[1], {}});
        } else if (parse.file.stages.empty()) {
            error = "a rule before the first stage line";
        } else {
            BattleHint hint;
            hint.line = number;
            error = ParseRule(words, hint);
            if (error.empty()) parse.file.stages.back().hints.push_back(hint);
        }
        // One bad line refuses the whole text. The stages read so far are dropped, so a caller
        // never plays with part of a file.
        if (!error.empty()) {
            parse.error = "line " + std::to_string(number) + ": " + error;
            parse.file = {};
            return parse;
        }
    }
    return parse;
}

HintParse ReadHintFile()
{
    // Binary mode keeps the bytes unchanged. Carriage returns disappear later, when SplitWords
    // splits each line.
    std::ifstream in(QLN_HINT_FILE, std::ios::binary);
    if (!in) return {{}, std::string("cannot read ") + QLN_HINT_FILE};
    return ParseHints(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

int SpiritIdOfKeyword(std::string_view keyword)
{
    // Built on the first call and reused by every later lookup.
    static const Parser::CSpiritKeywords keywords;
    // find gives a pointer to the id stored for an exact match of the keyword, or null when there
    // is none.
    const int* id = boost::spirit::classic::find(keywords, std::string(keyword).c_str());
    return id != nullptr ? *id : -1;
}

} // namespace QLN::SLG::Testing
