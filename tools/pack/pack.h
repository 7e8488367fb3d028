// Writers of the formats the game reads: ".dat" archives in the three table
// layouts, "YPK1" scrambled files and YGA images, compressed with the game's
// own CLzss encoder. Bad input from the caller (a name too long for its
// field) throws std::invalid_argument.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "framework/file/archive.h"

namespace QLN::Pack {

struct PackEntry {
    std::string name;   // relative path with backslashes
    std::vector<uint8_t> data;
    // Ignored by the layout without stored sizes; data the encoder refuses
    // is stored as it is.
    bool compress = true;
};

std::vector<uint8_t> PackArchive(ArchiveLayout layout, const std::vector<PackEntry>& entries);
// Where entry `index`'s record starts, for tests that damage a table.
size_t EntryRecordOffset(ArchiveLayout layout, size_t index);

std::vector<uint8_t> ScrambleFile(std::span<const uint8_t> content);

// A YGA image of B, G, R, A pixel bytes, compressed when that makes it smaller.
std::vector<uint8_t> PackYga(uint32_t width, uint32_t height, std::span<const uint8_t> pixels, bool compress);

} // namespace QLN::Pack
