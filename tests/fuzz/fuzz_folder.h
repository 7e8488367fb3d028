// A scratch folder for the fuzz targets that go through files: it serves as
// the data and user folder, and each input is written into it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/file/file_accessor.h"
#include "tests/support/temp_folder.h"

namespace QLN::Fuzz {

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
};

inline const CFuzzFolder& Folder()
{
    static CFuzzFolder folder;
    return folder;
}

} // namespace QLN::Fuzz
