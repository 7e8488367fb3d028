// Any bytes as "data1/config.xml" (scrambled or not), read into a fresh
// table; then the look-ups the game makes at start and the ones data and
// saves can make: by keyword, by every number the file gave and by -1.
#include <cstdint>

#include "framework/config_table.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace QLN;
    Fuzz::Folder().Put(ConfigXmlFileName, data, size);
    CConfigTable table;
    LoadConfigFile(table, ConfigXmlFileName);

    for (const char* keyword : {"GUI", "TITLE_GUI", "BGM", "BGM_ID", "SE", "SE_ID", "FACE_MAP", "CHARA_INIT", ""})
        table.GetFileName(keyword);
    for (const auto& [number, file] : table.files) table.GetFileNameById(number);
    table.GetFileNameById(-1);
    return 0;
}
