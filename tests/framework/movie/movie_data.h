// The movie tests' data tree (tests/fixtures/movie): symbol files, and under
// data1/ the configuration, sprite definitions and pictures they name.
#pragma once

#include "framework/config_table.h"
#include "framework/file/file_accessor.h"

namespace QLN::test {

inline void UseMovieData()
{
    CFileAccessor::SetBaseFolder(QLN_FIXTURES "/movie/");
    ConfigTable = CConfigTable();
    LoadConfigFile(ConfigTable, ConfigXmlFileName);
}

} // namespace QLN::test
