// The one way tests, fuzz targets and benchmarks get a folder on the disk: a
// fresh, private folder made by mkdtemp and removed again at the end, so
// processes that run side by side (ctest -j, sanitizer runs) never meet.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace QLN::Testing {

class CTempFolder {
public:
    explicit CTempFolder(const std::string& purpose = "test")
        : path_(FileSystem::MakeTemporaryFolder("qln-" + purpose + "-"))
    {
        if (path_.empty()) throw std::runtime_error("cannot make a temporary folder for " + purpose);
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;
    ~CTempFolder()
    {
        if (keep_) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view relative) const { return path_ / relative; }

    // Writes `bytes` to `relative` ('/' separated, UTF-8), making its folders.
    void Put(std::string_view relative, std::string_view bytes) const
    {
        std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

protected:
    // Leaves the folder on the disk for a look after the run.
    void Keep() { keep_ = true; }

private:
    std::filesystem::path path_;
    bool keep_ = false;
};

} // namespace QLN::Testing
