// The decoder order: YGA, keyed by suffix and magic, then the platform's.
#include "framework/draw/image_file.h"

#include <cstdio>
#include <span>
#include <utility>

#include "framework/file/file_accessor.h"
#include "framework/file/image_loader.h"
#include "platform/image_decoder.h"
#include "platform/text_codec.h"

namespace QLN {
namespace {

// A picture whose header the platform refuses is missing like any other, but
// a damaged file deserves a word.
CDecodedImage DecodeOrReport(const std::string& fileName, std::span<const uint8_t> content)
{
    std::string refusal;
    CDecodedImage decoded = DecodeImageBytes(content.data(), content.size(), &refusal);
    if (!decoded && !refusal.empty())
        std::fprintf(stderr, "quelmarin: image %s not loaded: %s\n", ToUtf8(fileName).c_str(), refusal.c_str());
    return decoded;
}

} // namespace

bool LoadImageFile(const std::string& fileName, CFastPlane& plane, uint32_t colorKey)
{
    CFileAccessor file;
    if (file.Read(fileName) != ReadResult::Loaded) return false;
    const std::span<const uint8_t> content(file.GetMemory(), file.GetSize());

    CFastPlane picture;
    switch (CImageLoader::LoadYga(fileName, content, picture)) {
    case YgaLoadResult::Loaded:
        picture.SetHasAlpha(true);
        plane = std::move(picture);
        return true;
    case YgaLoadResult::NotYga: {   // the platform's decoders try it
        CDecodedImage decoded = DecodeOrReport(fileName, content);
        file.Close();   // the file's bytes are not needed to make the plane
        return decoded.MoveTo(plane, colorKey);
    }
    case YgaLoadResult::Undecodable:
        break;
    }
    return false;   // a YGA file that does not decode
}

} // namespace QLN
