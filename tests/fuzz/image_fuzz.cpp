// Any bytes as a picture file, through the decoders the game's image loading
// uses in its order: YGA by its magic, else BMP, PNG or JPEG behind the size
// guard. Whatever decodes keeps within the guard's sides.
#include <cstdint>
#include <span>
#include <string>

#include "framework/file/image_loader.h"
#include "platform/image_decoder.h"
#include "platform/image_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> content(data, size);
    QLN::CFastPlane plane;
    if (QLN::CImageLoader::LoadYga("image.yga", content, plane) == QLN::YgaLoadResult::NotYga) {
        std::string refusal;
        QLN::DecodeImage(data, size, plane, QLN::CFastPlane::DefaultColorKey, &refusal);
    }
    if (plane.GetWidth() > QLN::kLargestImageSide || plane.GetHeight() > QLN::kLargestImageSide) __builtin_trap();
    return 0;
}
