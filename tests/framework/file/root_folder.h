// A fresh folder per test that serves as the base and user folder of the
// file layer, with helpers to lay files into it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "framework/file/file_accessor.h"
#include "tests/support/test_folder.h"

namespace QLN::TestFiles {

inline std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

class CRootFolder : public Testing::CTestFolder {
public:
    CRootFolder()
    {
        CFileAccessor::SetBaseFolder(Path().string());
        CFileAccessor::SetUserFolder(Path().string());
    }

    using CTestFolder::Put;
    void Put(std::string_view relative, const std::vector<uint8_t>& bytes) const
    {
        Put(relative, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    std::vector<uint8_t> Get(const std::string& relative) const
    {
        std::ifstream file(Path() / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
};

} // namespace QLN::TestFiles
