// The ".dat" archive: an 8-byte magic that names the table layout, a signed
// entry count, the table, then the stored bytes of each entry. The table is
// untrusted: an entry is used only when its name ends inside its field and
// its bytes lie inside the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace QLN {

enum class ArchiveLayout : int { Pack = 0, PackEx = 1, PackDx = 2 };

struct ArchiveLayoutInfo {
    std::string_view magic;   // 8 bytes, no terminator
    size_t entrySize;
    size_t nameSize;
    bool hasStoredSize;       // a full size and a stored size instead of one size
};

const ArchiveLayoutInfo& GetLayoutInfo(ArchiveLayout layout);

inline constexpr size_t kArchiveHeaderSize = 12;
// No file of the game comes near this; a larger claim is a damaged table.
inline constexpr uint32_t kMaxFileSize = 256u << 20;

struct ArchiveEntry {
    std::string name;   // as stored: backslashes between folders
    uint32_t offset = 0;
    uint32_t fullSize = 0;
    uint32_t storedSize = 0;
    // An entry whose two sizes differ holds an LZSS stream.
    bool IsCompressed() const { return storedSize != fullSize; }
};

class CArchive {
public:
    // Reads the header and the table. False when the file is not an archive:
    // unreadable, an unknown magic, or a count that is not positive or that
    // the file is too short to hold.
    bool Open(const std::string& path);
    ArchiveLayout GetLayout() const { return layout_; }
    size_t GetEntryCount() const { return entryCount_; }
    // False for an entry that cannot be trusted.
    bool GetEntry(size_t index, ArchiveEntry& entry) const;
    // The first entry whose name, lower-cased, is `lowerName`. False when
    // there is none, or when that entry cannot be trusted.
    bool Find(std::string_view lowerName, ArchiveEntry& entry) const;
    // Fills `destination`, entry.fullSize bytes, with the entry's content.
    // False when the bytes cannot be read or the stream does not decode.
    bool ReadEntry(const ArchiveEntry& entry, uint8_t* destination) const;

private:
    const uint8_t* EntryRecord(size_t index) const { return table_.data() + index * GetLayoutInfo(layout_).entrySize; }
    // The name inside its field; empty when it has no terminator there.
    std::string_view NameOf(size_t index) const;
    bool IsTrusted(const ArchiveEntry& entry) const;

    FileSystem::CReadOnlyFile file_;
    uint64_t fileSize_ = 0;
    ArchiveLayout layout_ = ArchiveLayout::Pack;
    size_t entryCount_ = 0;
    std::vector<uint8_t> table_;
};

} // namespace QLN
