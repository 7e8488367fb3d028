// A fresh folder per test that serves as the base and user folder of the
// file layer, with helpers to lay files into it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "framework/file/file_accessor.h"

namespace QLN::TestFiles {

inline std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class CTempFolder {
public:
    CTempFolder()
    {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() / ("qln-file-test-" + std::to_string(seed()) + std::to_string(seed()));
        std::filesystem::create_directories(path_);
        CFileAccessor::SetBaseFolder(path_.string());
        CFileAccessor::SetUserFolder(path_.string());
    }
    ~CTempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::filesystem::path& Path() const { return path_; }

    // `relative` uses '/' and UTF-8; folders are created as needed.
    void Put(const std::string& relative, const std::vector<uint8_t>& bytes) const
    {
        std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    void Put(const std::string& relative, std::string_view text) const { Put(relative, Bytes(text)); }

    std::vector<uint8_t> Get(const std::string& relative) const
    {
        std::ifstream file(path_ / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path path_;
};

} // namespace QLN::TestFiles
