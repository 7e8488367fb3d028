// The exchange file of --exchange: one exchange of blows written by hand, a
// directive a line, which the preview scene builds over the game database
// and shows in the battle demo. Reading checks the grammar and the numbers;
// the character and weapon keys are resolved once the database is loaded.
#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace QLN {

struct CExchangeUnitLine {
    int line = 0;   // 0: the record has no unit
    std::string character;
    int level = 1;
    std::string weapon;
    std::optional<int> hp;
    std::optional<int> side;
};

// What the file says about one half of a record; `line` 0: nothing.
struct CExchangePartLine {
    int line = 0;
    int damage = 0;
    std::optional<int> enCost;   // none: the weapon's own cost
    int enSpent = 0;
    bool critical = false;
    bool destroyed = false;
    int outcome = -3;            // a reaction line means the record was struck
    std::set<int> abilities;
    std::string message;         // UTF-8, as written
};

struct CExchangeRecordLines {
    CExchangeUnitLine unit;
    CExchangePartLine strike;
    CExchangePartLine reaction;
};

struct CExchangeFile {
    static constexpr int RecordCount = 4;

    std::string path;   // as given, for the messages
    int attackerIsPlayer = 0;
    int backgroundId = 0;
    std::array<CExchangeRecordLines, RecordCount> records;

    // The side a record's unit stands on: its own `side`, else the
    // attacker's side for records 0 and 2 and the other one for 1 and 3.
    int SideOf(int record) const;
    // "FILE:LINE: what".
    std::string Where(int line, std::string_view what) const;
};

// False with `error` ("FILE:LINE: what", or why the file cannot be read).
bool ReadExchangeFile(const std::string& path, CExchangeFile& file, std::string& error);
// The same over text already read; `file.path` names it in the messages.
bool ParseExchangeText(std::string_view text, CExchangeFile& file, std::string& error);

} // namespace QLN
