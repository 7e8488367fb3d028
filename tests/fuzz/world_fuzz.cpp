// Loads a world holding a battle from any bytes. A failed load must leave it
// exactly as it was; a load that succeeds must store and load back to the
// very same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "world_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using QLN::Fuzz::LoadWorld;
    using QLN::Fuzz::StoreWorld;
    QLN::SLG::CWorld world;
    QLN::Fuzz::FillPlayedWorld(world);
    const std::vector<uint8_t> before = StoreWorld(world);
    if (!LoadWorld({data, data + size}, world)) {
        if (StoreWorld(world) != before) std::abort();
        return 0;
    }
    const std::vector<uint8_t> stored = StoreWorld(world);
    QLN::SLG::CWorld again;
    if (!LoadWorld(stored, again) || StoreWorld(again) != stored) std::abort();
    return 0;
}
