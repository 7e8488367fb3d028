#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/file/archive.h"
#include "framework/file/file_accessor.h"
#include "platform/file_system.h"
#include "root_folder.h"
#include "tools/pack/pack.h"

namespace QLN {
namespace {

using TestFiles::Bytes;

std::vector<uint8_t> Archive(ArchiveLayout layout, std::vector<Pack::PackEntry> entries)
{
    return Pack::PackArchive(layout, entries);
}

// The content read for `name`, or "<code N>" when the read fails.
std::string ReadText(const std::string& name, FileRoot root = FileRoot::Data)
{
    CFileAccessor file;
    const ReadResult result = file.Read(name, root);
    if (result != ReadResult::Loaded) return "<code " + std::to_string(static_cast<int>(result)) + ">";
    return std::string(reinterpret_cast<const char*>(file.GetMemory()), file.GetSize());
}

class FileAccessor : public ::testing::Test {
protected:
    TestFiles::CRootFolder folder_;
};

TEST_F(FileAccessor, LooseFileWinsOverTheArchive)
{
    folder_.Put("data1.dat", Archive(ArchiveLayout::PackEx, {{"config.xml", Bytes("packed")}}));
    folder_.Put("data1/config.xml", "loose");
    EXPECT_EQ(ReadText("data1/config.xml"), "loose");
}

TEST_F(FileAccessor, ArchiveEntryFoundWhateverTheSpelling)
{
    folder_.Put("data1.dat", Archive(ArchiveLayout::Pack, {{"Config.xml", Bytes("packed")}}));
    for (const char* name : {"data1/config.xml", "DATA1\\Config.XML", "./data1/config.xml", "\\data1\\config.xml"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadText(name), "packed");
    }
}

TEST_F(FileAccessor, LooseNamesIgnoreCase)
{
    folder_.Put("Data1/Map/M01.txt", "map");
    EXPECT_EQ(ReadText("data1\\map\\m01.TXT"), "map");
}

TEST_F(FileAccessor, ArchiveWalkGoesFromTheInnermostFolderUp)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> mapArchive;   // data1/map.dat, none when empty
        std::vector<uint8_t> dataArchive;  // data1.dat
        std::string expected;
    };
    const auto outer = Archive(ArchiveLayout::PackEx, {{"map\\m01.txt", Bytes("outer")}});
    auto outerWithBadMagic = outer;
    outerWithBadMagic[0] = 'Y';
    const Case cases[] = {
        {"inner archive holds it", Archive(ArchiveLayout::PackEx, {{"m01.txt", Bytes("inner")}}), outer, "inner"},
        {"no inner archive", {}, outer, "outer"},
        {"inner archive lacks it", Archive(ArchiveLayout::PackDx, {{"m02.txt", Bytes("x")}}), outer, "outer"},
        {"bad magic after a good archive", Archive(ArchiveLayout::PackDx, {{"m02.txt", Bytes("x")}}), outerWithBadMagic,
         "<code 1>"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TestFiles::CRootFolder folder;
        if (!test.mapArchive.empty()) folder.Put("data1/map.dat", test.mapArchive);
        folder.Put("data1.dat", test.dataArchive);
        EXPECT_EQ(ReadText("data1/map/m01.txt"), test.expected);
    }
}

// A FIFO or a device where a file or an archive should be is not found, at
// once: opening a FIFO for reading would otherwise wait for a writer for ever.
TEST(FileAccessorSpecialFiles, FifoOrDeviceIsNotFoundAndNeverBlocks)
{
    const auto packed = Archive(ArchiveLayout::PackEx, {{"config.xml", Bytes("packed")}});
    enum class Special { Fifo, Device };
    struct Case {
        const char* what;
        Special kind;
        const char* path;     // where it lies
        bool archiveBeside;   // data1.dat holds config.xml
        std::string expected;
    };
    const Case cases[] = {
        {"FIFO as the file, archive beside", Special::Fifo, "data1/config.xml", true, "packed"},
        {"FIFO as the file alone", Special::Fifo, "data1/config.xml", false, "<code 1>"},
        {"FIFO as the archive", Special::Fifo, "data1.dat", false, "<code 1>"},
        {"device as the file", Special::Device, "data1/config.xml", false, "<code 1>"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TestFiles::CRootFolder folder;
        std::filesystem::create_directories(folder.Path() / "data1");
        const std::string special = (folder.Path() / test.path).string();
        if (test.kind == Special::Device)
            std::filesystem::create_symlink("/dev/zero", special);
        else
            ASSERT_TRUE(FileSystem::MakeNamedPipe(special));
        if (test.archiveBeside) folder.Put("data1.dat", packed);
        EXPECT_EQ(ReadText("data1/config.xml"), test.expected);
    }
}

TEST_F(FileAccessor, CompressedLayoutEntriesReadRawOrDecoded)
{
    const std::string text(300, 'z');
    const auto archive = Archive(ArchiveLayout::PackEx,
                                 {{"raw.txt", Bytes(text), false}, {"packed.txt", Bytes(text), true}});
    // Offsets of the two records' full and stored sizes.
    const size_t raw = Pack::EntryRecordOffset(ArchiveLayout::PackEx, 0) + 32;
    const size_t packed = Pack::EntryRecordOffset(ArchiveLayout::PackEx, 1) + 32;
    ASSERT_EQ(archive[raw + 4], archive[raw + 8]) << "sizes should be equal";
    ASSERT_NE(archive[packed + 4], archive[packed + 8]) << "the entry should be compressed";
    folder_.Put("data1.dat", archive);
    EXPECT_EQ(ReadText("data1/raw.txt"), text);
    EXPECT_EQ(ReadText("data1/packed.txt"), text);
}

class ArchiveLayouts : public ::testing::TestWithParam<ArchiveLayout> {};

TEST_P(ArchiveLayouts, ThousandEntriesReadBackByteForByte)
{
    TestFiles::CRootFolder folder;
    std::vector<Pack::PackEntry> entries;
    for (int index = 0; index < 1000; ++index) {
        std::string name = "Part" + std::to_string(index % 7) + "\\Entry" + std::to_string(index) + ".Txt";
        std::string content;
        for (int line = 0; line <= index % 50; ++line) content += "line " + std::to_string(line * index) + "\r\n";
        if (index % 3 == 0) content += std::string(1, static_cast<char>(index)) + '\0';
        entries.push_back({name, Bytes(content)});
    }
    folder.Put("data1.dat", Pack::PackArchive(GetParam(), entries));
    for (const Pack::PackEntry& entry : entries) {
        std::string upper = "DATA1\\" + entry.name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        CFileAccessor file;
        ASSERT_EQ(file.Read(upper), ReadResult::Loaded) << upper;
        ASSERT_TRUE(std::equal(entry.data.begin(), entry.data.end(), file.GetMemory(), file.GetMemory() + file.GetSize()))
            << upper;
    }
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, ArchiveLayouts,
                         ::testing::Values(ArchiveLayout::Pack, ArchiveLayout::PackEx, ArchiveLayout::PackDx),
                         [](const auto& info) { return std::string(GetLayoutInfo(info.param).magic); });

TEST_F(FileAccessor, DamagedTableEntriesAreNotInTheArchive)
{
    const auto inner = Archive(ArchiveLayout::PackEx, {{"m01.txt", Bytes(std::string(200, 'i'))}});
    const size_t record = Pack::EntryRecordOffset(ArchiveLayout::PackEx, 0);
    struct Case {
        const char* what;
        size_t offset;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"count of 0x7FFFFFFF", 8, {0xFF, 0xFF, 0xFF, 0x7F}},
        {"negative count", 8, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"offset past the end", record + 32, {0x00, 0x00, 0x01, 0x00}},
        {"full size 0xFFFFFFFF", record + 36, {0xFF, 0xFF, 0xFF, 0xFF}},
        {"full size over 9 x the stored size", record + 36, {0x00, 0x80, 0x00, 0x00}},
        {"name with no terminator", record, std::vector<uint8_t>(32, 'm')},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        TestFiles::CRootFolder folder;
        auto damaged = inner;
        std::copy(test.bytes.begin(), test.bytes.end(), damaged.begin() + test.offset);
        folder.Put("data1/map.dat", damaged);
        EXPECT_EQ(ReadText("data1/map/m01.txt"), "<code 1>");
        // The walk goes on upwards past the damaged archive.
        folder.Put("data1.dat", Archive(ArchiveLayout::Pack, {{"map\\m01.txt", Bytes("outer")}}));
        EXPECT_EQ(ReadText("data1/map/m01.txt"), "outer");
    }
}

TEST_F(FileAccessor, StreamThatEndsBeforeTheFullSizeFails)
{
    std::string text;
    for (int line = 0; line < 60; ++line) text += "line " + std::to_string(line * 7919) + "\r\n";
    auto archive = Archive(ArchiveLayout::PackEx, {{"a.txt", Bytes(text)}});
    // One byte more than the stream decodes to.
    const size_t fullSize = Pack::EntryRecordOffset(ArchiveLayout::PackEx, 0) + 36;
    archive[fullSize] = static_cast<uint8_t>(archive[fullSize] + 1);
    ASSERT_NE(archive[fullSize], 0);
    folder_.Put("data1.dat", archive);
    CFileAccessor file;
    EXPECT_EQ(file.Read("data1/a.txt"), ReadResult::ReadFailed);
    EXPECT_EQ(file.GetMemory(), nullptr);
}

TEST_F(FileAccessor, ScrambledFilesReadBackLooseOrPacked)
{
    const std::string content = "secret\r\nlines\r\n";
    const auto scrambled = Pack::ScrambleFile(Bytes(content));
    folder_.Put("data1/loose.txt", scrambled);
    folder_.Put("data2.dat", Archive(ArchiveLayout::PackDx, {{"packed.txt", scrambled}}));
    for (const char* name : {"data1/loose.txt", "data2/packed.txt"}) {
        SCOPED_TRACE(name);
        CFileAccessor file;
        ASSERT_EQ(file.Read(name), ReadResult::Loaded);
        EXPECT_EQ(file.GetSize(), scrambled.size() - 4);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.GetMemory()), file.GetSize()), content);
        std::string line;
        EXPECT_EQ(file.ReadLine(line), LineResult::Line);
        EXPECT_EQ(line, "secret");
    }
}

// The lines ReadLine gives for the file, and the same lines through a buffer
// large enough for each.
std::vector<std::string> LinesOf(const std::string& name)
{
    CFileAccessor file;
    EXPECT_EQ(file.Read(name), ReadResult::Loaded) << name;
    std::vector<std::string> lines;
    std::string line;
    while (file.ReadLine(line) == LineResult::Line) lines.push_back(line);
    EXPECT_EQ(file.Read(name), ReadResult::Loaded) << name;
    char buffer[64];
    for (const std::string& expected : lines) {
        EXPECT_EQ(file.ReadLineBuffer(buffer, sizeof buffer), LineResult::Line) << name;
        EXPECT_EQ(std::string(buffer), expected) << name;
    }
    EXPECT_EQ(file.ReadLineBuffer(buffer, sizeof buffer), LineResult::End) << name;
    return lines;
}

TEST_F(FileAccessor, LinesEndAtCrLfOrABareLf)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"CR LF", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"bare LF", "a\n\nb\n", {"a", "", "b"}},
        {"mixed", "a\nb\r\nc", {"a", "b", "c"}},
        {"a bare CR is content", "a\rb\r\nc\r", {"a\rb", "c\r"}},
        {"a CR before CR LF is content", "a\r\r\nb", {"a\r", "b"}},
        {"a lone LF is an empty line", "\n", {""}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        folder_.Put("lines.txt", test.text);
        EXPECT_EQ(LinesOf("lines.txt"), test.lines);
    }
    CFileAccessor file;
    std::string line;
    EXPECT_EQ(file.ReadLine(line), LineResult::NoImage) << "no image yet";
}

TEST_F(FileAccessor, LongLineComesInBufferSizedPieces)
{
    folder_.Put("long.txt", std::string(300, 'x') + "\r\nnext");
    CFileAccessor file;
    ASSERT_EQ(file.Read("long.txt"), ReadResult::Loaded);
    char buffer[256];
    EXPECT_EQ(file.ReadLineBuffer(buffer, sizeof buffer), LineResult::DidNotFit);
    EXPECT_EQ(std::string(buffer), std::string(255, 'x'));
    EXPECT_EQ(file.ReadLineBuffer(buffer, sizeof buffer), LineResult::Line);
    EXPECT_EQ(std::string(buffer), std::string(45, 'x'));
    EXPECT_EQ(file.ReadLineBuffer(buffer, sizeof buffer), LineResult::Line);
    EXPECT_EQ(std::string(buffer), "next");
    EXPECT_EQ(file.ReadLineBuffer(buffer, sizeof buffer), LineResult::End);
}

TEST(FileAccessorConfinement, NamesStayInsideTheBaseFolder)
{
    TestFiles::CRootFolder outside;
    outside.Put("x.txt", "outside");
    outside.Put("base.dat", Archive(ArchiveLayout::Pack, {{"y.txt", Bytes("outside archive")}}));
    outside.Put("base/x.txt", "inside");
    CFileAccessor::SetBaseFolder((outside.Path() / "base").string());
    struct Case {
        const char* name;
        std::string expected;
    };
    const Case cases[] = {
        {"../x.txt", "inside"},
        {"a/../../../x.txt", "inside"},
        {"/x.txt", "inside"},
        {"C:/x.txt", "<code 1>"},
        {"\\\\server\\share\\x.txt", "<code 1>"},
        {"//server/x.txt", "<code 1>"},
        {"./..\\/", "<code 1>"},
        {"", "<code -1>"},
        // The walk never opens an archive beside the base folder.
        {"y.txt", "<code 1>"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(ReadText(test.name), test.expected);
    }
}

TEST_F(FileAccessor, ShiftJisSecondBytesAreNeitherSeparatorsNorLetters)
{
    // U+30BD is 0x83 0x5C in Shift-JIS: its second byte is a backslash.
    folder_.Put("data1/\u30BD/a.txt", "so");
    EXPECT_EQ(ReadText("data1\\\x83\x5C\\a.txt"), "so");
    // 0x83 0x41 is U+30A2; lower-casing its second byte would make it 0x83 0x61.
    folder_.Put("data2.dat", Archive(ArchiveLayout::PackEx, {{"\x83\x61.txt", Bytes("wrong")}, {"\x83\x41.txt", Bytes("right")}}));
    EXPECT_EQ(ReadText("data2/\x83\x41.TXT"), "right");
}

TEST_F(FileAccessor, WriteReplacesTheWholeFile)
{
    CFileAccessor file;
    ASSERT_EQ(file.WriteBytes("save.bin", Bytes("a long first content")), WriteResult::Written);
    ASSERT_EQ(file.WriteBytes("save.bin", Bytes("short")), WriteResult::Written);
    EXPECT_EQ(folder_.Get("save.bin"), Bytes("short"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1) << "no temporary file is left";
}

TEST_F(FileAccessor, WriteIntoMissingFolderFails)
{
    CFileAccessor file;
    EXPECT_EQ(file.WriteBytes("nowhere/save.bin", Bytes("x")), WriteResult::CannotCreate);
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "nowhere"));
    EXPECT_EQ(file.WriteBytes("C:/save.bin", Bytes("x")), WriteResult::CannotCreate);
}

TEST_F(FileAccessor, UserFilesLiveApartFromTheData)
{
    TestFiles::CRootFolder user;   // now both roots; the data root goes back to folder_
    CFileAccessor::SetBaseFolder(folder_.Path().string());
    folder_.Put("config.ini", "data");
    user.Put("config.ini", "user");
    EXPECT_EQ(ReadText("config.ini"), "data");
    EXPECT_EQ(ReadText("config.ini", FileRoot::User), "user");
}

} // namespace
} // namespace QLN
