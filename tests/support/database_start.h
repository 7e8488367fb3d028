// The start-up state the database load expects, for tests and benchmarks
// that load a data tree's database: the keyword table and the music names
// of the current base folder loaded, every other name table empty.
#pragma once

#include "framework/config_table.h"
#include "framework/name_table.h"

namespace QLN::Testing {

// The global name tables as a new process holds them, for a benchmark that
// starts the game or loads its database again in the same process: each load
// finds the tables empty, as the game's own start does, instead of the names
// of the game before.
inline void ForgetLoadedNames()
{
    for (CNameTable* names : {&BgmNames, &SeNames, &FaceNames, &CharaIdNames, &WeaponIdNames, &FlagIdNames, &BackNames})
        *names = CNameTable();
}

inline void PrepareDatabaseLoad()
{
    ConfigTable = CConfigTable();
    for (CNameTable* names : {&BgmNames, &FaceNames, &CharaIdNames, &WeaponIdNames, &FlagIdNames}) *names = CNameTable();
    LoadConfigFile(ConfigTable, ConfigXmlFileName);
    BgmNames.LoadIdFile(ConfigTable.GetFileName("BGM_ID"));
}

} // namespace QLN::Testing
