// A scratch folder for the fuzz targets that go through files: it serves as
// the data and user folder, and each input is written into it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "framework/file/file_accessor.h"

namespace QLN::Fuzz {

class CFuzzFolder {
public:
    CFuzzFolder()
    {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() / ("qln-fuzz-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path_);
        CFileAccessor::SetBaseFolder(path_.string());
        CFileAccessor::SetUserFolder(path_.string());
    }
    ~CFuzzFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    void Put(const std::string& name, const uint8_t* data, size_t size) const
    {
        std::ofstream(path_ / name, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    }

private:
    std::filesystem::path path_;
};

inline const CFuzzFolder& Folder()
{
    static CFuzzFolder folder;
    return folder;
}

} // namespace QLN::Fuzz
