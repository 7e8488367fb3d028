// Image files as planes: the game's own YGA format first, then whatever the
// platform's decoder knows by content (BMP, PNG, JPEG, ...). Sprite sets and
// any other owner of pictures load them through this one function.
#pragma once

#include <cstdint>
#include <string>

#include "platform/plane.h"

namespace QLN {

// Reads `fileName` through the file accessor (loose files, then archives)
// and decodes it into `plane`. A YGA picture and a picture with an alpha
// channel draw with their alpha; any other gets `colorKey`. False, with
// `plane` untouched, when the file cannot be read or decoded.
bool LoadImageFile(const std::string& fileName, CFastPlane& plane,
                   uint32_t colorKey = CFastPlane::DefaultColorKey);

} // namespace QLN
