// Any bytes as a text file (scrambled or not): read by lines into a string
// and into a buffer whose size the first byte picks, by bytes, and as a
// list file.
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
    if (file.Read("list.txt") != 0) return 0;
    std::string line;
    while (file.ReadLine(line) == 0) {}
    file.Rewind();
    std::vector<char> buffer(bufferSize);
    while (file.ReadLineBuffer(buffer.data(), bufferSize) != 1) {}
    file.Rewind();
    uint8_t bytes[7];
    while (file.ReadBytes(bytes, 1 + data[0] % sizeof bytes) == 0) {}

    QLN::CListLoader numbered, unnumbered;
    numbered.SetListFile("list.txt", true);
    unnumbered.SetListFile("list.txt", false);
    return 0;
}
