// Name tables turn the names that data files use into dense numbers; the
// global tables hold the names of music, sound effects, characters, weapons,
// flags, faces and adventure backgrounds.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace QLN {

class CNameTable {
public:
    virtual ~CNameTable() = default;

    // A name that is already present keeps its first number; answers
    // whether the name was added.
    bool Add(const std::string& name, int number);
    // The name's number, -1 when absent. Names compare bytewise.
    int Find(std::string_view name) const;
    // The same for a name the game asks in its own words (a figure's
    // AFTER_TOP, the tune STATUS): the game plays on without it, and a name
    // the table lacks is said once, with the kind and the file the table
    // came from, so that a damaged file is not passed over in silence.
    int FindAsked(std::string_view name, const char* kind) const;
    // The first name (bytewise order) holding the number; empty when none.
    std::string FindName(int number) const;
    // Adds each line of the file with its 0-based line number, empty lines
    // counted; a name the table already holds is said with its line. A
    // file that cannot be read leaves the table as it was. The file becomes
    // the table's source.
    void LoadIdFile(const std::string& fileName);
    // The file whose names the table holds, for what FindAsked says.
    void SetSource(const std::string& fileName) { m_source = fileName; }

private:
    std::map<std::string, int, std::less<>> m_numbers;
    std::string m_source;   // Shift-JIS; empty: the names came from no file
};

extern CNameTable BgmNames;
extern CNameTable SeNames;
extern CNameTable CharaIdNames;
extern CNameTable WeaponIdNames;
extern CNameTable FlagIdNames;
extern CNameTable FaceNames;
extern CNameTable BackNames;

} // namespace QLN
