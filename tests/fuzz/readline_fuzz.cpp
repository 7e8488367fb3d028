// Any bytes as a text file (scrambled or not): read by lines into a string
// and into a buffer whose size the first byte picks, and as a list file.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/file/file_accessor.h"
#include "framework/file/list_loader.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    const int bufferSize = 2 + data[0];
    QLN::Fuzz::Folder().Put("list.txt", data + 1, size - 1);

    QLN::CFileAccessor file;
    if (file.Read("list.txt") != QLN::ReadResult::Loaded) return 0;
    std::string line;
    while (file.ReadLine(line) == QLN::LineResult::Line) {}
    file.Read("list.txt");
    std::vector<char> buffer(bufferSize);
    while (file.ReadLineBuffer(buffer.data(), bufferSize) != QLN::LineResult::End) {}

    QLN::CListLoader numbered, unnumbered;
    numbered.SetListFile("list.txt", true);
    unnumbered.SetListFile("list.txt", false);
    return 0;
}
