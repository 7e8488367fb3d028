// Any bytes as a character file and a growth file split at a NUL byte, with
// a few names known to every table they look names up in; then every
// character set up as a fresh unit, levelled up and built from its progress.
#include <cstdint>

#include "database/chara_registry.h"
#include "framework/config_table.h"
#include "framework/name_table.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace QLN;
    static const bool named = [] {
        FaceNames.Add("F", 0);
        CharaIdNames.Add("C", 0);
        WeaponIdNames.Add("W", 0);
        BgmNames.Add("B", 0);
        ConfigTable.keywords.Add("K", 0);
        return true;
    }();
    (void)named;
    size_t split = 0;
    while (split < size && data[split] != 0) ++split;
    const size_t rest = split < size ? split + 1 : size;
    Fuzz::Folder().Put("chara.xml", data, split);
    Fuzz::Folder().Put("growth.xml", data + rest, size - rest);

    CCharaRegistry registry;
    LoadCharaFile(registry, "chara.xml");
    LoadGrowthFile(registry, "growth.xml");
    for (const auto& [id, chara] : registry.charas) {
        CCharaProgress progress;
        progress.level = 12;
        CUnitStatus status;
        status.level = 5;
        registry.SetupUnit(status, id, progress, 0);
        status.level = 12;
        registry.SetupUnit(status, id, progress, 5);
        CUnitStatus intermission;
        intermission.level = 12;
        registry.SetupUnitFromProgress(intermission, id, progress);
    }
    return 0;
}
