/*
 * Holds the global configuration table and resolves a keyword to its number through the name
 * table, then the number to its file.
 */
#include "framework/config_table.h"

namespace QLN {

CConfigTable ConfigTable;

int CConfigTable::FindId(std::string_view keyword) const
{
    return keywords.Find(keyword);
}

std::string CConfigTable::GetFileName(std::string_view keyword) const
{
    // An unknown keyword gives -1, which finds no file and so gives an empty name.
    return GetFileNameById(FindId(keyword));
}

std::string CConfigTable::GetFileNameById(int id) const
{
    const auto found = files.find(id);
    return found == files.end() ? std::string() : found->second;
}

} // namespace QLN
