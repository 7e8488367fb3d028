// The start-up state the database load expects, for tests and benchmarks
// that load a data tree's database: the keyword table and the music names
// of the current base folder loaded, every other name table empty.
#pragma once

#include "framework/config_table.h"
#include "framework/name_table.h"

namespace QLN::Testing {

inline void PrepareDatabaseLoad()
{
    ConfigTable = CConfigTable();
    for (CNameTable* names : {&BgmNames, &FaceNames, &CharaIdNames, &WeaponIdNames, &FlagIdNames}) *names = CNameTable();
    LoadConfigFile(ConfigTable, ConfigXmlFileName);
    BgmNames.LoadIdFile(ConfigTable.GetFileName("BGM_ID"));
}

} // namespace QLN::Testing
