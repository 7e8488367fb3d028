// The decoder order: YGA, keyed by suffix and magic, then the platform's.
#include "framework/draw/image_file.h"

#include <span>
#include <utility>

#include "framework/file/file_accessor.h"
#include "framework/file/image_loader.h"
#include "platform/image_decoder.h"

namespace QLN {

bool LoadImageFile(const std::string& fileName, CFastPlane& plane, uint32_t colorKey)
{
    CFileAccessor file;
    if (file.Read(fileName) != 0) return false;
    const std::span<const uint8_t> content(file.GetMemory(), file.GetSize());

    CFastPlane picture;
    switch (CImageLoader::LoadYga(fileName, content, picture)) {
    case 0:
        picture.SetHasAlpha(true);
        plane = std::move(picture);
        return true;
    case -1:   // not a YGA file: the platform's decoders try it
        return DecodeImage(content.data(), content.size(), plane, colorKey);
    default:   // a YGA file that does not decode
        return false;
    }
}

} // namespace QLN
