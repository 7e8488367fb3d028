// Any bytes as the archive data1.dat: its entries are listed by the folder
// enumerator, then each is read through the file accessor line by line, and
// a few fixed names are looked up.
#include <cstdint>
#include <string>

#include "framework/file/file_accessor.h"
#include "framework/file/file_finder.h"
#include "fuzz_folder.h"

namespace {

void ReadEverything(const std::string& name)
{
    QLN::CFileAccessor file;
    if (file.Read(name) != QLN::ReadResult::Loaded) return;
    std::string line;
    while (file.ReadLine(line) == QLN::LineResult::Line) {}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QLN::Fuzz::Folder().Put("data1.dat", data, size);
    QLN::CFileFinder finder;
    finder.SetFolder("");
    finder.SetPattern("*");
    std::string path;
    for (int found = 0; found < 32 && finder.FindNext(path) == 0; ++found) ReadEverything(path);
    for (const char* name : {"data1/config.xml", "data1/map/m01.txt", "DATA1\\A.TXT"}) ReadEverything(name);
    return 0;
}
