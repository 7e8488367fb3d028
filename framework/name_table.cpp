#include "framework/name_table.h"

#include "framework/file/file_accessor.h"

namespace QLN {

CNameTable BgmNames;
CNameTable SeNames;
CNameTable CharaIdNames;
CNameTable WeaponIdNames;
CNameTable FlagIdNames;
CNameTable FaceNames;
CNameTable BackNames;

void CNameTable::Add(const std::string& name, int number)
{
    m_numbers.emplace(name, number);
}

int CNameTable::Find(std::string_view name) const
{
    const auto found = m_numbers.find(name);
    return found == m_numbers.end() ? -1 : found->second;
}

std::string CNameTable::FindName(int number) const
{
    for (const auto& [name, value] : m_numbers)
        if (value == number) return name;
    return {};
}

void CNameTable::LoadIdFile(const std::string& fileName)
{
    CFileAccessor accessor;
    if (accessor.Read(fileName) != ReadResult::Loaded) return;
    std::string line;
    for (int number = 0; accessor.ReadLine(line) == LineResult::Line; ++number) Add(line, number);
}

} // namespace QLN
