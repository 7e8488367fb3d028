/*
 * Feeds any bytes as a YGA image: first only its size is read, then it is decoded into a plane,
 * and the results are ignored.
 */
#include <cstdint>
#include <vector>

#include "framework/file/image_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> content(data, data + size);
    QLN::CFastPlane plane;
    int width = 0, height = 0;
    QLN::CImageLoader::GetYgaInfo("image.yga", content, width, height);
    QLN::CImageLoader::LoadYga("image.yga", content, plane);
    return 0;
}
