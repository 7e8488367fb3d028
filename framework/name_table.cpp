#include "framework/name_table.h"

#include <cstdio>
#include <set>

#include "framework/file/file_accessor.h"
#include "platform/text_codec.h"

namespace QLN {

CNameTable BgmNames;
CNameTable SeNames;
CNameTable CharaIdNames;
CNameTable WeaponIdNames;
CNameTable FlagIdNames;
CNameTable FaceNames;
CNameTable BackNames;

bool CNameTable::Add(const std::string& name, int number)
{
    return m_numbers.emplace(name, number).second;
}

int CNameTable::Find(std::string_view name) const
{
    const auto found = m_numbers.find(name);
    return found == m_numbers.end() ? -1 : found->second;
}

int CNameTable::FindAsked(std::string_view name, const char* kind) const
{
    // Some tables hold negative numbers (a battle demo's opponent poses).
    const auto found = m_numbers.find(name);
    if (found != m_numbers.end()) return found->second;
    // Asked every frame a screen stands: said the first time only.
    static std::set<std::string> said;
    const std::string line = m_source.empty()
        ? "qln: no file gave the " + std::string(kind) + " " + ToUtf8(name) + " the game asks for\n"
        : "qln: " + ToUtf8(m_source) + ": has no " + kind + " " + ToUtf8(name) + ", which the game asks for\n";
    if (said.insert(line).second) std::fputs(line.c_str(), stderr);
    return -1;
}

std::string CNameTable::FindName(int number) const
{
    for (const auto& [name, value] : m_numbers)
        if (value == number) return name;
    return {};
}

void CNameTable::LoadIdFile(const std::string& fileName)
{
    m_source = fileName;
    CFileAccessor accessor;
    if (accessor.Read(fileName) != ReadResult::Loaded) return;
    std::string line;
    for (int number = 0; accessor.ReadLine(line) == LineResult::Line; ++number) {
        // A name given again can never be found under its own line's
        // number; an empty line only holds a number's place.
        if (!Add(line, number) && !line.empty())
            std::fprintf(stderr, "qln: %s: line %d repeats a name the list already holds: %s\n",
                         ToUtf8(fileName).c_str(), number + 1, ToUtf8(line).c_str());
    }
}

} // namespace QLN
