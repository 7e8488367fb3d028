// A scratch folder for the fuzz targets that go through files: it serves as
// the data and user folder, and each input is written into it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "tests/support/temp_folder.h"

namespace QLN::Fuzz {

// The picture that CFuzzFolder::PutPicture writes, for lists to name.
inline constexpr const char* PictureName = "picture.yga";

class CFuzzFolder : public Testing::CTempFolder {
public:
    CFuzzFolder() : CTempFolder("fuzz")
    {
        CFileAccessor::SetBaseFolder(Path().string());
        CFileAccessor::SetUserFolder(Path().string());
    }

    using CTempFolder::Put;
    void Put(const std::string& name, const uint8_t* data, size_t size) const
    {
        CTempFolder::Put(name, std::string_view(reinterpret_cast<const char*>(data), size));
    }

    // The input as files split at NUL bytes, one per name in order; names
    // left over get empty files.
    void PutParts(const uint8_t* data, size_t size, std::initializer_list<const char*> names) const
    {
        size_t start = 0;
        for (const char* name : names) {
            size_t end = start;
            while (end < size && data[end] != 0) ++end;
            Put(name, data + start, end - start);
            start = end < size ? end + 1 : size;
        }
    }

    // An 8 x 8 raw YGA picture of four colours, for sprite rectangles to cut.
    void PutPicture() const
    {
        constexpr uint32_t Side = 8;
        std::string bytes("yga\0", 4);
        for (uint32_t field : {Side, Side, 0u, Side * Side * 4, 0u})
            for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(field >> shift);
        for (uint32_t pixel = 0; pixel < Side * Side; ++pixel)
            bytes += std::string{char(pixel * 4), char(pixel & 8 ? 0xFF : 0), char(pixel & 1 ? 0x80 : 0xFF), char(0xFF)};
        CTempFolder::Put(PictureName, bytes);
    }
};

inline const CFuzzFolder& Folder()
{
    static CFuzzFolder folder;
    return folder;
}

// Gives each keyword of the configuration table its file in the folder,
// numbered in order; call once.
inline void NameFiles(std::initializer_list<std::pair<const char*, const char*>> files)
{
    int id = 0;
    for (const auto& [keyword, file] : files) {
        ConfigTable.keywords.Add(keyword, id);
        ConfigTable.files[id++] = file;
    }
}

} // namespace QLN::Fuzz
