/*
 * Parses the header and entry table of a ".dat" archive and serves entries from it. Open matches
 * the 8-byte magic against kLayouts to pick the layout, checks the count against the file size,
 * and keeps the raw table. GetEntry and Find decode records from that table on demand and reject
 * any that IsTrusted refuses. ReadEntry then copies or LZSS-decodes the stored bytes through the
 * same open file. After a failed Open the count stays 0, so GetEntry and Find see no entries.
 */
#include "framework/file/archive.h"

#include <array>
#include <cstring>
#include <memory>

#include "framework/file/file_path.h"
#include "framework/file/lzss.h"

namespace QLN {
namespace {

// Indexed by ArchiveLayout. A record is the name field followed by 32-bit numbers: offset and size
// for yanepack (32 + 8 = 40), and offset, full size and stored size for the others (32 + 12 = 44,
// 256 + 12 = 268).
constexpr std::array<ArchiveLayoutInfo, 3> kLayouts{{
    {"yanepack", 40, 32, false},
    {"yanepkEx", 44, 32, true},
    {"yanepkDx", 268, 256, true},
}};

uint32_t ReadU32(const uint8_t* bytes)
{
    // Little-endian. The top byte is widened to uint32_t first, because shifting an int into bit
    // 31 would overflow.
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

} // namespace

const ArchiveLayoutInfo& GetLayoutInfo(ArchiveLayout layout) { return kLayouts[static_cast<size_t>(layout)]; }

bool CArchive::Open(const std::string& path)
{
    entryCount_ = 0;
    table_.clear();
    if (!file_.Open(path)) return false;
    int64_t size = file_.GetSize();
    uint8_t header[kArchiveHeaderSize];
    if (size < static_cast<int64_t>(kArchiveHeaderSize) || !file_.ReadAt(0, header, sizeof header)) return false;
    fileSize_ = static_cast<uint64_t>(size);

    const std::string_view magic(reinterpret_cast<const char*>(header), 8);
    size_t layoutIndex = 0;
    while (layoutIndex < kLayouts.size() && kLayouts[layoutIndex].magic != magic) ++layoutIndex;
    if (layoutIndex == kLayouts.size()) return false;
    layout_ = static_cast<ArchiveLayout>(layoutIndex);

    const int32_t count = static_cast<int32_t>(ReadU32(header + 8));
    const size_t entrySize = kLayouts[layoutIndex].entrySize;
    // Dividing instead of multiplying cannot overflow. For example, a 1012-byte yanepack file
    // holds at most (1012 - 12) / 40 = 25 entries.
    if (count <= 0 || static_cast<uint64_t>(count) > (fileSize_ - kArchiveHeaderSize) / entrySize) return false;
    table_.resize(static_cast<size_t>(count) * entrySize);
    if (!file_.ReadAt(kArchiveHeaderSize, table_.data(), table_.size())) return false;
    entryCount_ = static_cast<size_t>(count);
    return true;
}

std::string_view CArchive::NameOf(size_t index) const
{
    const char* field = reinterpret_cast<const char*>(EntryRecord(index));
    const size_t fieldSize = GetLayoutInfo(layout_).nameSize;
    const void* terminator = std::memchr(field, 0, fieldSize);
    if (!terminator) return {};
    return std::string_view(field, static_cast<const char*>(terminator) - field);
}

bool CArchive::IsTrusted(const ArchiveEntry& entry) const
{
    // Summed in 64 bits, so a huge offset cannot wrap below the file size.
    if (static_cast<uint64_t>(entry.offset) + entry.storedSize > fileSize_) return false;
    if (entry.fullSize > kMaxFileSize) return false;
    // A compressed entry may claim at most kMaxExpansion times its stored size.
    return !entry.IsCompressed() || static_cast<uint64_t>(entry.fullSize) <= uint64_t{CLzss::kMaxExpansion} * entry.storedSize;
}

bool CArchive::GetEntry(size_t index, ArchiveEntry& entry) const
{
    if (index >= entryCount_) return false;
    std::string_view name = NameOf(index);
    if (name.empty()) return false;
    const ArchiveLayoutInfo& info = GetLayoutInfo(layout_);
    const uint8_t* numbers = EntryRecord(index) + info.nameSize;
    entry.name = std::string(name);
    entry.offset = ReadU32(numbers);
    entry.fullSize = ReadU32(numbers + 4);
    entry.storedSize = info.hasStoredSize ? ReadU32(numbers + 8) : entry.fullSize;
    return IsTrusted(entry);
}

bool CArchive::Find(std::string_view lowerName, ArchiveEntry& entry) const
{
    for (size_t index = 0; index < entryCount_; ++index) {
        std::string_view name = NameOf(index);
        // Only the first name match is used; if it is untrusted, later entries with the same name
        // are not tried.
        if (!name.empty() && EqualsLowerCased(name, lowerName)) return GetEntry(index, entry);
    }
    return false;
}

bool CArchive::ReadEntry(const ArchiveEntry& entry, uint8_t* destination) const
{
    if (!entry.IsCompressed()) return file_.ReadAt(entry.offset, destination, entry.fullSize);
    auto stored = std::make_unique_for_overwrite<uint8_t[]>(entry.storedSize);
    if (!file_.ReadAt(entry.offset, stored.get(), entry.storedSize)) return false;
    // Nothing to decode; the stored bytes were still read.
    if (entry.fullSize == 0) return true;
    return CLzss().Decode({stored.get(), entry.storedSize}, {destination, entry.fullSize}) == CLzss::kDecoded;
}

} // namespace QLN
