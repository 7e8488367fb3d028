// Archives, scrambled files and YGA images, written byte for byte as the
// game's readers expect them.
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "framework/file/lzss.h"
#include "framework/file/scramble.h"
#include "tools/pack/pack.h"

namespace QLN::Pack {
namespace {

// Writes value little-endian over four existing bytes; offset + 4 must not pass the end.
void PutU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value)
{
    for (int index = 0; index < 4; ++index) bytes[offset + index] = static_cast<uint8_t>(value >> (8 * index));
}

void AppendU32(std::vector<uint8_t>& bytes, uint32_t value)
{
    bytes.resize(bytes.size() + 4);
    PutU32(bytes, bytes.size() - 4, value);
}

} // namespace

size_t EntryRecordOffset(ArchiveLayout layout, size_t index)
{
    return kArchiveHeaderSize + index * GetLayoutInfo(layout).entrySize;
}

std::vector<uint8_t> PackArchive(ArchiveLayout layout, const std::vector<PackEntry>& entries)
{
    const ArchiveLayoutInfo& info = GetLayoutInfo(layout);
    // The header and every record start zeroed, so unused name bytes end each name with zeros.
    std::vector<uint8_t> archive(EntryRecordOffset(layout, entries.size()), 0);
    CLzss codec;
    std::memcpy(archive.data(), info.magic.data(), info.magic.size());
    PutU32(archive, 8, static_cast<uint32_t>(entries.size()));
    for (size_t index = 0; index < entries.size(); ++index) {
        const PackEntry& entry = entries[index];
        // Rejecting a name as long as the field keeps at least one terminating zero.
        if (entry.name.size() >= info.nameSize) throw std::invalid_argument("archive entry name too long: " + entry.name);
        std::vector<uint8_t> encoded;
        // Compression needs a layout with a stored-size field, the entry's request and the codec
        // reporting kEncoded; anything else is stored raw.
        const bool compressed = info.hasStoredSize && entry.compress && codec.Encode(entry.data, encoded) == CLzss::kEncoded;
        const std::vector<uint8_t>& stored = compressed ? encoded : entry.data;

        const size_t record = EntryRecordOffset(layout, index);
        std::memcpy(archive.data() + record, entry.name.data(), entry.name.size());
        // The data offset is the archive's current size, since this entry's data is appended just
        // below, after the table and all earlier entries' data.
        PutU32(archive, record + info.nameSize, static_cast<uint32_t>(archive.size()));
        // The unpacked size is always written; for raw entries the stored size equals it.
        PutU32(archive, record + info.nameSize + 4, static_cast<uint32_t>(entry.data.size()));
        if (info.hasStoredSize) PutU32(archive, record + info.nameSize + 8, static_cast<uint32_t>(stored.size()));
        archive.insert(archive.end(), stored.begin(), stored.end());
    }
    return archive;
}

std::vector<uint8_t> ScrambleFile(std::span<const uint8_t> content)
{
    std::vector<uint8_t> file(kScrambleMark.size() + content.size());
    std::copy(kScrambleMark.begin(), kScrambleMark.end(), file.begin());
    std::copy(content.begin(), content.end(), file.begin() + kScrambleMark.size());
    // Only the content after the mark is scrambled; the mark stays as written.
    ScrambleBytes(std::span(file).subspan(kScrambleMark.size()));
    return file;
}

std::vector<uint8_t> PackYga(uint32_t width, uint32_t height, std::span<const uint8_t> pixels, bool compress)
{
    std::vector<uint8_t> encoded;
    const bool compressed = compress && CLzss().Encode(pixels, encoded) == CLzss::kEncoded;
    // The header is the four bytes y, g, a, 0, then little-endian width, height, compressed flag,
    // unpacked size and stored size, 24 bytes before the data.
    std::vector<uint8_t> image{'y', 'g', 'a', 0};
    AppendU32(image, width);
    AppendU32(image, height);
    AppendU32(image, compressed ? 1 : 0);
    AppendU32(image, static_cast<uint32_t>(pixels.size()));
    const std::span<const uint8_t> data = compressed ? std::span<const uint8_t>(encoded) : pixels;
    AppendU32(image, static_cast<uint32_t>(data.size()));
    image.insert(image.end(), data.begin(), data.end());
    return image;
}

} // namespace QLN::Pack
