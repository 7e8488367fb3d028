// Writers of the formats the game reads: LZSS streams, ".dat" archives in the
// three table layouts, "YPK1" scrambled files and YGA images. Bad input from
// the caller (a name too long for its field) throws std::invalid_argument.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/file/archive.h"

namespace QLN::Pack {

// Greedy LZSS with hash chains; its streams decode with CLzss::Decode. Empty
// for an input of 16 bytes or less, or when the result would not be smaller
// than the input less 8 bytes: such data is stored as it is.
std::optional<std::vector<uint8_t>> LzssEncode(std::span<const uint8_t> input);

struct PackEntry {
    std::string name;   // relative path with backslashes
    std::vector<uint8_t> data;
    bool compress = true;   // ignored by the layout without stored sizes
};

std::vector<uint8_t> PackArchive(ArchiveLayout layout, const std::vector<PackEntry>& entries);
// Where entry `index`'s record starts, for tests that damage a table.
size_t EntryRecordOffset(ArchiveLayout layout, size_t index);

std::vector<uint8_t> ScrambleFile(std::span<const uint8_t> content);

// A YGA image of B, G, R, A pixel bytes, compressed when that makes it smaller.
std::vector<uint8_t> PackYga(uint32_t width, uint32_t height, std::span<const uint8_t> pixels, bool compress);

} // namespace QLN::Pack
