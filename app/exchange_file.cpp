// Reading the exchange file of --exchange: words split on blanks, "#" to the
// end of the line a comment, every number checked for its range.
#include "app/exchange_file.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <vector>

#include "database/parser/chara_keywords.h"

namespace QLN {
namespace {

// The other side of s is PlayerSide + EnemySide - s, which SideOf uses: 0 gives 1 and 1 gives 0.
constexpr int PlayerSide = 0;
constexpr int EnemySide = 1;
// Side 2 is reachable only through a unit's own side key; SideOf never derives it.
constexpr int SideCount = 3;
constexpr int BackgroundCount = 5;
// The inclusive range a reaction's outcome key accepts.
constexpr int FirstOutcome = -4;   // no strike
constexpr int LastOutcome = -1;    // missed

// A failure at one line of the file; `what` says why.
struct LineError {
    std::string what;
};

// Hands out the words after a line's directive one at a time; every failure is thrown as a
// LineError, which ParseExchangeText turns into a FILE:LINE message.
class CLineReader {
public:
    CLineReader(std::vector<std::string_view> words, int line) : words_(std::move(words)), line_(line) {}

    bool AtEnd() const { return next_ >= words_.size(); }
    int Line() const { return line_; }

    std::string_view Word(std::string_view what)
    {
        // An empty `what` gives the generic message.
        if (AtEnd()) throw LineError{what.empty() ? "a value is missing" : std::string(what) + " is missing"};
        return words_[next_++];
    }

    int Number(std::string_view what, int low, int high)
    {
        const std::string_view text = Word(what);
        int value = 0;
        // The whole word must be the number: "12x" fails here, and from_chars takes no leading
        // plus sign.
        const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (failure != std::errc() || end != text.data() + text.size())
            throw LineError{std::string(what) + " is not a number: " + std::string(text)};
        // Both bounds are inclusive: level 0 against 1..99 reads "the level 0 is outside 1..99".
        if (value < low || value > high)
            throw LineError{std::string(what) + " " + std::string(text) + " is outside " + std::to_string(low) + ".." +
                            std::to_string(high)};
        return value;
    }

private:
    std::vector<std::string_view> words_;
    size_t next_ = 0;
    int line_;
};

// Blanks are space, tab and carriage return, so a CRLF line loses its trailing CR here; the views
// point into `text`, which must outlive them.
std::vector<std::string_view> SplitWords(std::string_view text)
{
    std::vector<std::string_view> words;
    size_t at = 0;
    while (at < text.size()) {
        const size_t start = text.find_first_not_of(" \t\r", at);
        if (start == std::string_view::npos) break;
        const size_t end = text.find_first_of(" \t\r", start);
        words.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        at = end == std::string_view::npos ? text.size() : end;
    }
    return words;
}

std::set<int> ParseAbilities(std::string_view list)
{
    static const Parser::CAbilityKeywords keywords;
    std::set<int> abilities;
    size_t at = 0;
    // The `<=` reads the item after the last comma: for "x,y" the first pass takes x and moves to
    // 2, the second finds no comma, takes y and moves to 4, which ends the loop. Duplicates
    // collapse in the set.
    while (at <= list.size()) {
        const size_t comma = std::min(list.find(',', at), list.size());
        const std::string key(list.substr(at, comma - at));
        const int* id = boost::spirit::classic::find(keywords, key.c_str());
        if (id == nullptr) throw LineError{"unknown ability: " + key};
        abilities.insert(*id);
        at = comma + 1;
    }
    return abilities;
}

int ParseRecord(CLineReader& reader) { return reader.Number("the record", 0, CExchangeFile::RecordCount - 1); }

void ParseUnit(CLineReader& reader, CExchangeFile& file)
{
    CExchangeUnitLine& unit = file.records[static_cast<size_t>(ParseRecord(reader))].unit;
    // A second unit line for a record is refused, naming the first one's line.
    if (unit.line != 0) throw LineError{"the record has a unit already (line " + std::to_string(unit.line) + ")"};
    CExchangeUnitLine read;
    read.line = reader.Line();
    read.character = reader.Word("the character key");
    read.level = reader.Number("the level", 1, 99);
    read.weapon = reader.Word("the weapon key");
    // hp and side may follow in any order; a repeated key keeps its last value.
    while (!reader.AtEnd()) {
        const std::string_view key = reader.Word("");
        if (key == "hp") read.hp = reader.Number("hp", 0, 999999);
        else if (key == "side") read.side = reader.Number("side", 0, SideCount - 1);
        else throw LineError{"unknown key: " + std::string(key)};
    }
    // Assigned only once the whole line has parsed, so a failing line leaves the record's unit
    // line at 0.
    unit = std::move(read);
}

// One key of a strike or reaction line; false when the key is not one of
// either's.
bool ParsePartKey(std::string_view key, CLineReader& reader, CExchangePartLine& part, bool strike)
{
    // The `strike` flag gates the strike-only and reaction-only keys; critical and destroyed are
    // flags and take no value.
    if (key == "en") part.enSpent = reader.Number("en", 0, 999999);
    else if (key == "abilities") part.abilities = ParseAbilities(reader.Word("the ability list"));
    else if (key == "message") part.message = reader.Word("the message name");
    else if (strike && key == "damage") part.damage = reader.Number("damage", -999999, 999999);
    else if (strike && key == "cost") part.enCost = reader.Number("cost", 0, 999999);
    else if (strike && key == "critical") part.critical = true;
    else if (strike && key == "destroyed") part.destroyed = true;
    else if (!strike && key == "outcome") part.outcome = reader.Number("outcome", FirstOutcome, LastOutcome);
    else return false;
    return true;
}

void ParsePart(CLineReader& reader, CExchangeFile& file, bool strike)
{
    CExchangeRecordLines& record = file.records[static_cast<size_t>(ParseRecord(reader))];
    // A strike or reaction needs its record's unit line earlier in the file.
    if (record.unit.line == 0) throw LineError{"the record has no unit line before it"};
    CExchangePartLine& part = strike ? record.strike : record.reaction;
    if (part.line != 0) throw LineError{"the record has this line already (line " + std::to_string(part.line) + ")"};
    CExchangePartLine read;
    read.line = reader.Line();
    while (!reader.AtEnd()) {
        const std::string_view key = reader.Word("");
        if (!ParsePartKey(key, reader, read, strike)) throw LineError{"unknown key: " + std::string(key)};
    }
    part = std::move(read);
}

void ParseLine(std::string_view text, int line, CExchangeFile& file)
{
    // Everything from the first '#' is cut before splitting, so a blank or comment-only line
    // yields no words and is skipped.
    std::vector<std::string_view> words = SplitWords(text.substr(0, text.find('#')));
    if (words.empty()) return;
    const std::string_view directive = words.front();
    words.erase(words.begin());
    CLineReader reader(std::move(words), line);
    if (directive == "player") file.attackerIsPlayer = reader.Number("player", 0, 1);
    else if (directive == "background") file.backgroundId = reader.Number("background", 0, BackgroundCount - 1);
    else if (directive == "unit") ParseUnit(reader, file);
    else if (directive == "strike") ParsePart(reader, file, true);
    else if (directive == "reaction") ParsePart(reader, file, false);
    else throw LineError{"unknown directive: " + std::string(directive)};
    // Words left after the directive's values are refused: "player 1 2" reports "unexpected words
    // at the end: 2".
    if (!reader.AtEnd()) throw LineError{"unexpected words at the end: " + std::string(reader.Word(""))};
}

} // namespace

int CExchangeFile::SideOf(int record) const
{
    const CExchangeUnitLine& unit = records[static_cast<size_t>(record)].unit;
    if (unit.side) return *unit.side;
    // Example: attackerIsPlayer 0 puts records 0 and 2 on side 1 and records 1 and 3 on side 0;
    // attackerIsPlayer 1 swaps them.
    const int attackerSide = attackerIsPlayer == 1 ? PlayerSide : EnemySide;
    const bool attackersSide = record == 0 || record == 2;
    return attackersSide ? attackerSide : PlayerSide + EnemySide - attackerSide;
}

std::string CExchangeFile::Where(int line, std::string_view what) const
{
    return path + ":" + std::to_string(line) + ": " + std::string(what);
}

bool ParseExchangeText(std::string_view text, CExchangeFile& file, std::string& error)
{
    int line = 0;
    size_t at = 0;
    // The `<=` also parses a last line without a newline; text ending in a newline yields one more
    // empty line, which ParseLine skips. Lines count from 1.
    while (at <= text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        ++line;
        try {
            ParseLine(text.substr(at, end - at), line, file);
        } catch (const LineError& failure) {
            // Parsing stops at the first bad line; `file` keeps what the earlier lines set.
            error = file.Where(line, failure.what);
            return false;
        }
        at = end + 1;
    }
    return true;
}

bool ReadExchangeFile(const std::string& path, CExchangeFile& file, std::string& error)
{
    // Read as bytes; SplitWords treats the CR of CRLF line ends as a blank.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the exchange file " + path;
        return false;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Set before parsing so the error messages name the file.
    file.path = path;
    return ParseExchangeText(text, file, error);
}

} // namespace QLN
