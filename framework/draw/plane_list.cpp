// Loading list entries into planes on demand.
#include "framework/draw/plane_list.h"

#include <memory>

#include "framework/draw/image_file.h"

namespace QLN::Draw {

CPlane CPlaneList::GetPlane(int number)
{
    const auto loaded = planes_.find(number);
    if (loaded != planes_.end()) return loaded->second;
    const CListEntry* entry = GetEntry(number);
    if (!entry) return {};

    auto plane = std::make_shared<CFastPlane>();
    CPlane& kept = planes_[number];
    if (LoadImageFile(entry->fileName, *plane)) kept = CPlane(std::move(plane));
    return kept;
}

} // namespace QLN::Draw
