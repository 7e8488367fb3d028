// Loading list entries into planes on demand.
#include "framework/draw/plane_list.h"

#include "framework/draw/image_file.h"

namespace QLN::Draw {

CPlane CPlaneList::GetPlane(int number)
{
    if (failed_.contains(number)) return {};
    if (const auto loaded = planes_.find(number); loaded != planes_.end())
        if (std::shared_ptr<CFastPlane> alive = loaded->second.lock()) return CPlane(std::move(alive));
    const CListEntry* entry = GetEntry(number);
    if (!entry) return {};

    auto plane = std::make_shared<CFastPlane>();
    if (!LoadImageFile(entry->fileName, *plane)) {
        failed_.insert(number);
        return {};
    }
    planes_[number] = plane;
    return CPlane(std::move(plane));
}

} // namespace QLN::Draw
