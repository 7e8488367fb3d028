// The configuration table: every data file is named by a keyword, and
// "data1/config.xml" maps the keywords to numbers and the numbers to files.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "framework/name_table.h"

namespace QLN {

class CConfigTable {
public:
    // The keyword's number, -1 when absent.
    int FindId(std::string_view keyword) const;
    // The file of the keyword; empty when the keyword is unknown or has none.
    std::string GetFileName(std::string_view keyword) const;
    // The file under the keyword number that data or a save gave; empty when
    // there is none (-1 included).
    std::string GetFileNameById(int id) const;

    std::map<int, std::string> files; // keyword number -> file name as written
    CNameTable keywords;              // keyword -> number
};

// Filled once at start-up, read until the end.
extern CConfigTable ConfigTable;

inline constexpr const char* ConfigXmlFileName = "data1/config.xml";

// Reads a configuration file into the table. Nothing is reported: a missing
// file loads nothing and a faulty one keeps the entries before the fault.
void LoadConfigFile(CConfigTable& table, const std::string& fileName);

} // namespace QLN
