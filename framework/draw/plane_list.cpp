/*
 * Loads a list entry's picture on demand and shares it through weak references. It remembers
 * entries whose file failed, so each file is tried once and reported once.
 */
#include "framework/draw/plane_list.h"

#include <cstdio>

#include "framework/draw/image_file.h"
#include "platform/text_codec.h"

namespace QLN::Draw {

CPlane CPlaneList::GetPlane(int number)
{
    // Checked before the cache, so a failed entry is not read again.
    if (failed_.contains(number)) return {};
    if (const auto loaded = planes_.find(number); loaded != planes_.end())
        if (std::shared_ptr<CFastPlane> alive = loaded->second.lock()) return CPlane(std::move(alive));
    const CListEntry* entry = GetEntry(number);
    if (!entry) return {};

    auto plane = std::make_shared<CFastPlane>();
    if (!LoadImageFile(entry->fileName, *plane)) {
        failed_.insert(number);
        // told_ outlives ReleaseAll, so a retried failure is not reported twice.
        if (told_.insert(number).second)
            std::fprintf(stderr, "qln: %s: picture %s (entry %d) cannot be read\n", ToUtf8(listFile_).c_str(),
                         ToUtf8(entry->fileName).c_str(), number);
        return {};
    }
    planes_[number] = plane;
    return CPlane(std::move(plane));
}

} // namespace QLN::Draw
