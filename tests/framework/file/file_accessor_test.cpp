/*
 * Exercises CFileAccessor end to end. It reads data files loose or from .dat archives found by
 * walking from the innermost folder upward, with names matched regardless of case and separator
 * spelling and kept inside their root. It reads by line, by byte and by quoted text, decodes
 * scrambled images, and writes to the user root through whole-file writes, streams that replace
 * their file on Close, temporary files and deletion. Archives come from the packer, so byte
 * offsets into their records come from Pack::EntryRecordOffset. A CRootFolder made inside a test
 * is where the following reads look, and the fixture's TearDown restores the process-wide write
 * fault and search-path list.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/file/archive.h"
#include "framework/file/file_accessor.h"
#include "platform/app_startup.h"
#include "platform/file_system.h"
#include "root_folder.h"
#include "tools/pack/pack.h"

namespace QLN {
namespace {

using TestFiles::Bytes;

// The entries are taken by value and handed to the packer, so cases can write brace lists inline.
std::vector<uint8_t> Archive(ArchiveLayout layout, std::vector<Pack::PackEntry> entries)
{
    return Pack::PackArchive(layout, entries);
}

// The content read for `name`, or "<code N>" when the read fails.
std::string ReadText(const std::string& name, FileRoot root = FileRoot::Data)
{
    CFileAccessor file;
    // A failed read becomes "<code N>" holding the ReadResult as an integer, so content and
    // failure compare as one string. Content is built with an explicit size, so NUL bytes survive.
    const ReadResult result = file.Read(name, root);
    if (result != ReadResult::Loaded) return "<code " + std::to_string(static_cast<int>(result)) + ">";
    return std::string(reinterpret_cast<const char*>(file.GetMemory()), file.GetSize());
}

class FileAccessor : public ::testing::Test {
protected:
    // Both settings are process-wide. SearchPaths is replaced by an empty list, not left null,
    // because the search-path test ends by setting it to null.
    void TearDown() override
    {
        FileSystem::SetWriteFault(FileSystem::WriteFault::None);
        SearchPaths = CSmartPointer<std::vector<std::string>>(std::make_shared<std::vector<std::string>>());
    }

    TestFiles::CRootFolder folder_;
};

// A data folder and a user folder of their own, side by side.
class FileAccessorRoots : public FileAccessor {
protected:
    // The roots are set first and the folders created after, so writes and Puts into data and user
    // have somewhere to go.
    FileAccessorRoots()
    {
        CFileAccessor::SetBaseFolder((folder_.Path() / "data").string());
        CFileAccessor::SetUserFolder((folder_.Path() / "user").string());
        std::filesystem::create_directories(folder_.Path() / "data");
        std::filesystem::create_directories(folder_.Path() / "user");
    }

    void PutData(std::string_view name, std::string_view bytes) { folder_.Put("data/" + std::string(name), bytes); }
    void PutUser(std::string_view name, std::string_view bytes) { folder_.Put("user/" + std::string(name), bytes); }
    // The user file's content, or "<none>".
    std::string UserFile(const std::string& name) const
    {
        if (!std::filesystem::exists(folder_.Path() / "user" / name)) return "<none>";
        const std::vector<uint8_t> bytes = folder_.Get("user/" + name);
        return {bytes.begin(), bytes.end()};
    }
};

// Points the system's temporary folder at a folder of the test's own.
class CTemporaryFolderSetting {
public:
    explicit CTemporaryFolderSetting(const std::string& folder)
    {
        // An empty old_ makes the destructor unset TMPDIR; otherwise the destructor puts the saved
        // value back.
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        // The 1 tells setenv to overwrite a value that is already set.
        setenv("TMPDIR", folder.c_str(), 1);
    }
    ~CTemporaryFolderSetting()
    {
        if (old_.empty()) unsetenv("TMPDIR");
        else setenv("TMPDIR", old_.c_str(), 1);
    }

private:
    std::string old_;
};

// Reads any path byte for byte, including temporary files that lie outside both roots.
std::string FileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST_F(FileAccessor, LooseFileWinsOverTheArchive)
{
    // data1.dat holds an entry that would answer data1/config.xml. The loose file answers instead,
    // so the loose file is tried first.
    folder_.Put("data1.dat", Archive(ArchiveLayout::PackEx, {{"config.xml", Bytes("packed")}}));
    folder_.Put("data1/config.xml", "loose");
    EXPECT_EQ(ReadText("data1/config.xml"), "loose");
}

TEST_F(FileAccessor, ArchiveEntryFoundWhateverTheSpelling)
{
    folder_.Put("data1.dat", Archive(ArchiveLayout::Pack, {{"Config.xml", Bytes("packed")}}));
    // All four spellings reach the entry stored as "Config.xml": case is folded, backslash equals
    // slash, and a leading "./" or separator is dropped.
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
    // Changing the first byte keeps data1.dat from being taken as an archive. The read then fails
    // with code 1 even though the inner archive opened fine and only lacked the name.
    outerWithBadMagic[0] = 'Y';
    // For data1/map/m01.txt the walk asks data1/map.dat for m01.txt, then data1.dat for
    // map\m01.txt, and the first archive that holds the name wins.
    const Case cases[] = {
        {"inner archive holds it", Archive(ArchiveLayout::PackEx, {{"m01.txt", Bytes("inner")}}), outer, "inner"},
        {"no inner archive", {}, outer, "outer"},
        {"inner archive lacks it", Archive(ArchiveLayout::PackDx, {{"m02.txt", Bytes("x")}}), outer, "outer"},
        {"bad magic after a good archive", Archive(ArchiveLayout::PackDx, {{"m02.txt", Bytes("x")}}), outerWithBadMagic,
         "<code 1>"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // A new root per case keeps archives from earlier cases out of the walk.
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
        // A symlink to /dev/zero stands in for a device. The first case's "packed" result shows
        // that a refused special file lets the walk go on to the archive.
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
    // One byte of each of the record's two size fields is compared. They match for the entry
    // packed with false and differ for the one packed with true, so the second case really
    // decodes.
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
    // There are 1000 entries in seven folders, with 1 to 50 lines each. Every third entry ends in
    // a byte taken from the index and a NUL, so binary bytes must come back too.
    for (int index = 0; index < 1000; ++index) {
        std::string name = "Part" + std::to_string(index % 7) + "\\Entry" + std::to_string(index) + ".Txt";
        std::string content;
        for (int line = 0; line <= index % 50; ++line) content += "line " + std::to_string(line * index) + "\r\n";
        if (index % 3 == 0) content += std::string(1, static_cast<char>(index)) + '\0';
        entries.push_back({name, Bytes(content)});
    }
    folder.Put("data1.dat", Pack::PackArchive(GetParam(), entries));
    for (const Pack::PackEntry& entry : entries) {
        // The name is upper-cased in full, prefix included, so case folding is tested on every one
        // of the thousand names.
        std::string upper = "DATA1\\" + entry.name;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        CFileAccessor file;
        ASSERT_EQ(file.Read(upper), ReadResult::Loaded) << upper;
        // The four-iterator std::equal also fails when the sizes differ, not only when bytes
        // differ.
        ASSERT_TRUE(std::equal(entry.data.begin(), entry.data.end(), file.GetMemory(), file.GetMemory() + file.GetSize()))
            << upper;
    }
}

// Each instance is named after its layout's magic, so a failure names the layout.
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
    // Each case overwrites a few bytes of a valid one-entry archive. The byte lists are
    // little-endian, so {0xFF, 0xFF, 0xFF, 0x7F} is the count 0x7FFFFFFF and {0x00, 0x00, 0x01,
    // 0x00} is 65536, far past a file of a few hundred bytes. Thirty-two 'm' bytes fill the name
    // with no terminator.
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
        // The damage goes into a copy, so each case starts from the intact archive.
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
    // The full-size field grows by one, so decoding ends a byte early. The read fails as a whole
    // and keeps no memory.
    archive[fullSize] = static_cast<uint8_t>(archive[fullSize] + 1);
    // If the byte had wrapped to 0, the size would have shrunk instead of grown, so the test makes
    // sure it did not.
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
        // The scrambled form is the content plus a 4-byte header, "YPK1" as the Scramble test
        // shows. The image holds the decoded content, whether loose or packed.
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
    // The lines are read twice. ReadLine reads until it gives something other than Line, and a
    // second Read starts the cursor over so ReadLineBuffer must give the same lines and then End.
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
    // Lines end at CR LF or a bare LF. A CR not followed by LF stays in the line, text after the
    // last line end is a last line, a final line end adds no empty line, and "\n" alone is one
    // empty line.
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
    // A new accessor has no image, so ReadLine answers NoImage rather than End.
    EXPECT_EQ(file.ReadLine(line), LineResult::NoImage) << "no image yet";
}

TEST_F(FileAccessor, LongLineComesInBufferSizedPieces)
{
    folder_.Put("long.txt", std::string(300, 'x') + "\r\nnext");
    CFileAccessor file;
    ASSERT_EQ(file.Read("long.txt"), ReadResult::Loaded);
    char buffer[256];
    // A 256-byte buffer holds 255 characters and a terminator, so the first piece is 255 'x' with
    // DidNotFit. The remaining 300 - 255 = 45 come as a Line.
    EXPECT_EQ(file.ReadLineBuffer(buffer, sizeof buffer), LineResult::DidNotFit);
    EXPECT_EQ(std::string(buffer), std::string(255, 'x'));
    EXPECT_EQ(file.ReadLineBuffer(buffer, sizeof buffer), LineResult::Line);
    EXPECT_EQ(std::string(buffer), std::string(45, 'x'));
    EXPECT_EQ(file.ReadLineBuffer(buffer, sizeof buffer), LineResult::Line);
    EXPECT_EQ(std::string(buffer), "next");
    EXPECT_EQ(file.ReadLineBuffer(buffer, sizeof buffer), LineResult::End);
}

// A size that leaves no room for a character is refused in every build:
// nothing is written to the buffer and the line stays to be read.
TEST_F(FileAccessor, ReadLineBufferRefusesABufferThatHoldsNoCharacter)
{
    folder_.Put("line.txt", "line\r\n");
    CFileAccessor file;
    ASSERT_EQ(file.Read("line.txt"), ReadResult::Loaded);
    // Size 1 leaves room only for the terminator, and zero or negative sizes leave none. All are
    // refused without writing, and "guard" stays intact.
    for (int size : {1, 0, -1, -300}) {
        char buffer[8] = "guard";
        EXPECT_EQ(file.ReadLineBuffer(buffer, size), LineResult::BufferTooSmall) << size;
        EXPECT_STREQ(buffer, "guard") << size;
    }
    std::string line;
    ASSERT_EQ(file.ReadLine(line), LineResult::Line);
    // ReadLine still returns the first line, so the refused calls left the cursor at the start.
    EXPECT_EQ(line, "line") << "the refused calls moved the cursor";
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
    // ".." stops at the base folder and a leading "/" starts from it, so both reach base/x.txt.
    // Drive letters, UNC and double-slash names fail with code 1, as does a name that normalises
    // to nothing. An empty name gives -1.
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
    // On disk the folder carries the character's UTF-8 spelling, while the name asked for is the
    // Shift-JIS bytes, and the lookup still matches them. The 0x5C after 0x83 is not taken as a
    // separator.
    EXPECT_EQ(ReadText("data1\\\x83\x5C\\a.txt"), "so");
    // 0x83 0x41 is U+30A2; lower-casing its second byte would make it 0x83 0x61.
    folder_.Put("data2.dat", Archive(ArchiveLayout::PackEx, {{"\x83\x61.txt", Bytes("wrong")}, {"\x83\x41.txt", Bytes("right")}}));
    // Both spellings exist as entries, so folding the second byte would pick "wrong". ".TXT" still
    // folds, because it is outside the two-byte character.
    EXPECT_EQ(ReadText("data2/\x83\x41.TXT"), "right");
}

TEST_F(FileAccessor, WriteReplacesTheWholeFile)
{
    CFileAccessor file;
    ASSERT_EQ(file.WriteBytes("save.bin", Bytes("a long first content")), WriteResult::Written);
    ASSERT_EQ(file.WriteBytes("save.bin", Bytes("short")), WriteResult::Written);
    EXPECT_EQ(folder_.Get("save.bin"), Bytes("short"));
    // After two writes, save.bin is the only entry in the folder, so whatever the write went
    // through was removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1) << "no temporary file is left";
}

TEST_F(FileAccessor, WriteIntoMissingFolderFails)
{
    CFileAccessor file;
    EXPECT_EQ(file.WriteBytes("nowhere/save.bin", Bytes("x")), WriteResult::CannotCreate);
    // A failed write does not create the missing folder.
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "nowhere"));
    EXPECT_EQ(file.WriteBytes("C:/save.bin", Bytes("x")), WriteResult::CannotCreate);
}

TEST_F(FileAccessor, UserFilesLiveApartFromTheData)
{
    // A new CRootFolder takes over both roots, so the base is pointed back at folder_, leaving the
    // user root on the new folder.
    TestFiles::CRootFolder user;   // now both roots; the data root goes back to folder_
    CFileAccessor::SetBaseFolder(folder_.Path().string());
    folder_.Put("config.ini", "data");
    user.Put("config.ini", "user");
    EXPECT_EQ(ReadText("config.ini"), "data");
    EXPECT_EQ(ReadText("config.ini", FileRoot::User), "user");
}

TEST_F(FileAccessorRoots, NormalizePathStaysInsideItsRoot)
{
    PutData("Data1/X.txt", "x");
    const std::string data = (folder_.Path() / "data").string() + "/";
    const std::string user = (folder_.Path() / "user").string() + "/";
    struct Case {
        const char* name;
        FileRoot root;
        std::string path;
    };
    // The data root takes the on-disk case of existing names ("data1\\x.TXT" becomes
    // "Data1/X.txt"). The user root keeps the case as given for a file that is not there. Drive,
    // UNC and "./.." names give an empty path, and ".." stops at the root.
    const Case cases[] = {
        {"data1\\x.TXT", FileRoot::Data, data + "Data1/X.txt"},
        {"../x.txt", FileRoot::Data, data + "x.txt"},
        {"\\x.txt", FileRoot::Data, data + "x.txt"},
        {"./a/../b/./c.txt", FileRoot::Data, data + "b/c.txt"},
        {"savedata\\001.sav", FileRoot::User, user + "savedata/001.sav"},
        {"data1/x.txt", FileRoot::User, user + "data1/x.txt"},
        {"C:/a/b", FileRoot::Data, ""},
        {"\\\\server\\share\\x", FileRoot::Data, ""},
        {"./..", FileRoot::User, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(NormalizePath(test.name, test.root), test.path);
    }
}

TEST_F(FileAccessor, StartUpMakesTheCurrentFolderTheBaseFolder)
{
    const std::string current = std::filesystem::current_path().string() + "/";
    // The fixture's folder differs from the current folder, so the next check proves that Init
    // changed the base.
    ASSERT_NE(CFileAccessor::GetBaseFolder(), current);
    // Registered by a static initialiser, before any test ran.
    CAppStartup::Init();
    EXPECT_EQ(CFileAccessor::GetBaseFolder(), current);
    CFileAccessor::SetBaseFolder(folder_.Path().string());
    CFileAccessor::CaptureBaseFolder();
    // CaptureBaseFolder takes the current folder again, even after SetBaseFolder chose another.
    EXPECT_EQ(CFileAccessor::GetBaseFolder(), current);
}

// The stream operations through the interface a caller may hold.
TEST_F(FileAccessorRoots, StreamReplacesItsFileOnlyWhenClosed)
{
    struct Case {
        const char* mode;
        const char* before;   // the user file, none when null
        int opened;
        std::string after;
    };
    // Open returns 0 or 1. "a" appends, so "old " becomes "old new". "r+" writes over the start of
    // an existing file, so "old!" becomes "new!", and it refuses when there is no file. "x" and ""
    // are refused and leave the file alone.
    const Case cases[] = {
        {"w", "old content", 0, "new"},
        {"wb", nullptr, 0, "new"},
        {"a", "old ", 0, "old new"},
        {"ab+", nullptr, 0, "new"},
        {"r+", "old!", 0, "new!"},
        {"r+", nullptr, 1, "<none>"},
        {"x", "old", 1, "old"},
        {"", "old", 1, "old"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mode);
        std::filesystem::remove(folder_.Path() / "user/log.txt");
        if (test.before) PutUser("log.txt", test.before);
        CFileAccessor accessor;
        // The calls go through the base-class reference, so the interface a caller holds is what
        // gets tested.
        CFileAccessorBase& file = accessor;
        ASSERT_EQ(file.Open("log.txt", test.mode), test.opened);
        if (test.opened != 0) {
            EXPECT_EQ(file.GetFile(), nullptr);
            EXPECT_EQ(UserFile("log.txt"), test.after);
            continue;
        }
        EXPECT_NE(file.GetFile(), nullptr);
        EXPECT_EQ(file.GetName(), NormalizePath("log.txt", FileRoot::User));
        EXPECT_EQ(file.Print("ne"), 0);
        EXPECT_EQ(file.Print("w"), 0);
        // Until Close, the user file keeps its old content or stays absent.
        EXPECT_EQ(UserFile("log.txt"), test.before ? test.before : "<none>") << "changed before the stream was closed";
        EXPECT_EQ(file.Close(), 0);
        EXPECT_EQ(file.GetFile(), nullptr);
        // With no stream open, Print answers -1.
        EXPECT_EQ(file.Print("late"), -1);
        EXPECT_EQ(UserFile("log.txt"), test.after);
    }
}

TEST_F(FileAccessorRoots, ReadStreamReadsTheDataFolder)
{
    PutData("notes.txt", "data line\n");
    PutUser("notes.txt", "user line\n");
    CFileAccessor file;
    // A read stream opens the data root's file, whatever the name's case, and leaves the user file
    // of the same name untouched.
    ASSERT_EQ(file.Open("NOTES.TXT", "rb"), 0);
    char line[32] = {};
    ASSERT_NE(std::fgets(line, sizeof line, file.GetFile()), nullptr);
    EXPECT_STREQ(line, "data line\n");
    // Print on a read stream answers 1, not 0 or -1.
    EXPECT_EQ(file.Print("x"), 1) << "a read stream takes no text";
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(UserFile("notes.txt"), "user line\n");
    EXPECT_EQ(file.Open("missing.txt", "r"), 1);
    EXPECT_EQ(file.Open("C:/notes.txt", "r"), 1);
}

TEST_F(FileAccessorRoots, FailedStreamLeavesTheOldFile)
{
    using FileSystem::WriteFault;
    struct Case {
        WriteFault fault;
        int opened;
        int printed;
        int closed;
    };
    // Each row gives the results of Open, Print and Close. A Create fault fails Open, so Print
    // finds no stream and answers -1. An AfterBytes fault fails Print and then Close. Sync and
    // Rename faults show only at Close.
    const Case cases[] = {
        {WriteFault::Create, 1, -1, 0},
        {WriteFault::AfterBytes, 0, 1, -1},
        {WriteFault::Sync, 0, 0, -1},
        {WriteFault::Rename, 0, 0, -1},
    };
    PutUser("log.txt", "old");
    for (const Case& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.fault));
        FileSystem::SetWriteFault(test.fault, 1);
        CFileAccessor file;
        EXPECT_EQ(file.Open("log.txt", "w"), test.opened);
        EXPECT_EQ(file.Print("new"), test.printed);
        EXPECT_EQ(file.Close(), test.closed);
        FileSystem::SetWriteFault(WriteFault::None);
        // Whatever step failed, the old content stays and the user folder holds only log.txt, so
        // no partial file replaces it or is left beside it.
        EXPECT_EQ(UserFile("log.txt"), "old");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path() / "user"), {}), 1)
            << "no temporary file is left";
    }
    CFileAccessor file;
    // Opening for write in a missing folder fails with 1.
    EXPECT_EQ(file.Open("nowhere/log.txt", "w"), 1);
}

TEST_F(FileAccessor, CloseEndsTheStreamBeforeTheImage)
{
    folder_.Put("a.txt", "text");
    CFileAccessor file;
    ASSERT_EQ(file.Read("a.txt"), ReadResult::Loaded);
    ASSERT_EQ(file.Open("out.txt", "w"), 0);
    // One accessor holds an image and a stream at once, and reading again does not end the stream.
    ASSERT_EQ(file.Read("a.txt"), ReadResult::Loaded) << "a read leaves the stream open";
    EXPECT_NE(file.GetFile(), nullptr);
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(file.GetFile(), nullptr);
    EXPECT_NE(file.GetMemory(), nullptr) << "the first Close ends only the stream";
    // The second Close drops the image and clears the name.
    EXPECT_EQ(file.Close(), 0);
    EXPECT_EQ(file.GetMemory(), nullptr);
    EXPECT_EQ(file.GetName(), "");
}

TEST_F(FileAccessor, SearchPathsAreTriedAfterTheName)
{
    folder_.Put("d.txt", "root d");
    folder_.Put("extra/d.txt", "extra d");
    folder_.Put("extra/a.txt", "extra a");
    folder_.Put("more/a.txt", "more a");
    folder_.Put("more/b.txt", "more b");
    *SearchPaths = {"extra", "more"};
    struct Case {
        const char* name;
        std::string content;
        std::string foundAs;
    };
    const Case cases[] = {
        {"d.txt", "root d", "d.txt"},
        {"a.txt", "extra a", "extra/a.txt"},
        {"b.txt", "more b", "more/b.txt"},
        {"c.txt", "<code 1>", ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(ReadText(test.name), test.content);
        CFileAccessor file;
        file.Read(test.name);
        // GetName reports the prefixed name the file was found under, and it is empty after a
        // failed read.
        EXPECT_EQ(file.GetName(), test.foundAs) << "the name the file was found under";
    }
    CFileAccessor file;
    ASSERT_EQ(file.Open("b.txt", "r"), 0);
    // Open also searches the prefixes and keeps the full normalised path as the name.
    EXPECT_EQ(file.GetName(), NormalizePath("more/b.txt"));
    SearchPaths = nullptr;
    EXPECT_EQ(ReadText("b.txt"), "<code 1>") << "no list, no prefixes";
}

TEST_F(FileAccessor, NameGettersAnswerTheNameAsRead)
{
    struct Case {
        std::string name;
        std::string namePart;
        std::string suffix;
    };
    // GetName returns the name exactly as passed, not normalised. The name part is what follows
    // the last separator, and the suffix is what follows the last dot, empty when there is none.
    // The 0x5C inside the Shift-JIS character is no separator, so it stays in the name part.
    const Case cases[] = {
        {"./data1/../data1/Map/M01.TXT", "M01.TXT", "TXT"},
        {"data1\\noext", "noext", ""},
        // U+30BD: its second byte is a backslash.
        {"data1\\\x83\x5C.txt", "\x83\x5C.txt", "txt"},
    };
    folder_.Put("data1/Map/M01.TXT", "x");
    folder_.Put("data1/noext", "x");
    folder_.Put("data1/\u30BD.txt", "x");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CFileAccessor file;
        ASSERT_EQ(file.Read(test.name), ReadResult::Loaded);
        EXPECT_EQ(file.GetName(), test.name);
        EXPECT_EQ(file.GetFileNamePart(), test.namePart);
        EXPECT_EQ(file.GetSuffix(), test.suffix);
    }
}

TEST_F(FileAccessor, QuotedTextMaySpanLines)
{
    struct Case {
        const char* what;
        std::string file;
        int result;
        std::string text;   // "<kept>" when the text is left as it was
    };
    // Text between two quotes may cross lines, which join with "\n". A lone opening quote yields a
    // leading "\n". A quoted "END", a missing closing quote, an empty file or a line longer than
    // the work size gives 1 and leaves the text unchanged.
    const Case cases[] = {
        {"one line", "\"Hello\"\r\nnext", 0, "Hello"},
        {"three lines", "\"a\r\nb\nc\"\r\n", 0, "a\nb\nc"},
        {"empty", "\"\"", 0, ""},
        {"quote alone opens", "\"\r\nx\"", 0, "\nx"},
        {"END", "\"END\"\r\n\"x\"", 1, "<kept>"},
        {"no closing quote", "\"a\r\nb", 1, "<kept>"},
        {"empty file", "", 1, "<kept>"},
        {"line too long", "\"" + std::string(300, 'x') + "\"", 1, "<kept>"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        folder_.Put("quoted.txt", test.file);
        CFileAccessor file;
        ASSERT_EQ(file.Read("quoted.txt"), ReadResult::Loaded);
        std::string text = "<kept>";
        EXPECT_EQ(file.ReadQuotedText(text), test.result);
        EXPECT_EQ(text, test.text);
    }
    folder_.Put("long.txt", "\"" + std::string(300, 'x') + "\"");
    CFileAccessor file;
    ASSERT_EQ(file.Read("long.txt"), ReadResult::Loaded);
    std::string text;
    // The same 300-character line that failed at the default work size passes with a size of 512.
    EXPECT_EQ(file.ReadQuotedText(text, 512), 0) << "a larger work size takes a longer line";
    EXPECT_EQ(text, std::string(300, 'x'));
    EXPECT_EQ(CFileAccessor().ReadQuotedText(text), 1) << "no image";
}

TEST_F(FileAccessor, ReadBytesRefusesToReadPastTheEnd)
{
    folder_.Put("plain.bin", "abcdef");
    folder_.Put("scrambled.bin", Pack::ScrambleFile(Bytes("abcdef")));
    for (const char* name : {"plain.bin", "scrambled.bin"}) {
        SCOPED_TRACE(name);
        CFileAccessor file;
        // ReadBytes answers 2 with no image, 1 when fewer bytes remain than asked, and 0 on
        // success. Of 6 bytes, reading 4 leaves 2, so a request for 3 fails and changes neither
        // buffer nor position. The next 2 bytes land at the buffer's start as "ef". At the end
        // even a request for 0 answers 1.
        char buffer[8] = "-------";
        EXPECT_EQ(file.ReadBytes(buffer, 1), 2) << "no image";
        ASSERT_EQ(file.Read(name), ReadResult::Loaded);
        EXPECT_EQ(file.ReadBytes(buffer, 4), 0);
        EXPECT_EQ(std::string(buffer), "abcd---");
        EXPECT_EQ(file.ReadBytes(buffer, 3), 1) << "only two bytes are left";
        EXPECT_EQ(std::string(buffer), "abcd---");
        EXPECT_EQ(file.GetReadPosition(), 4u);
        EXPECT_EQ(file.ReadBytes(buffer, 2), 0);
        EXPECT_EQ(std::string(buffer), "efcd---");
        EXPECT_EQ(file.ReadBytes(buffer, 0), 1) << "the cursor is at the end";
        // Rewind returns the image start and puts the cursor back to 0. For the scrambled file the
        // bytes read are the decoded ones.
        EXPECT_EQ(file.Rewind(), file.GetMemory());
        EXPECT_EQ(file.ReadBytes(buffer, 6), 0);
        EXPECT_EQ(std::string(buffer, 6), "abcdef");
    }
}

TEST_F(FileAccessorRoots, ScrambledImageSavedReadsBackAsTheContent)
{
    // The explicit length 13 keeps the NUL and 0xFF bytes in the content.
    const std::string content("line\r\n\0\xFF tail", 13);
    PutData("plain.txt", content);
    CFileAccessor file;
    EXPECT_EQ(file.Scramble(), 1) << "no image";
    ASSERT_EQ(file.Read("plain.txt"), ReadResult::Loaded);
    // Scramble turns the image into the scrambled form in place: 4 bytes longer and starting with
    // "YPK1".
    ASSERT_EQ(file.Scramble(), 0);
    EXPECT_EQ(file.GetSize(), content.size() + 4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.GetMemory()), 4), "YPK1");
    EXPECT_EQ(file.Scramble(), 1) << "already in that form";
    // SaveImage writes to the user root only, byte for byte what the packer's ScrambleFile
    // produces.
    ASSERT_EQ(file.SaveImage("scrambled.txt"), WriteResult::Written);
    EXPECT_EQ(folder_.Get("user/scrambled.txt"), Pack::ScrambleFile(Bytes(content))) << "the packer's form";
    EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "data/scrambled.txt"));

    CFileAccessor again;
    ASSERT_EQ(again.Read("scrambled.txt", FileRoot::User), ReadResult::Loaded);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(again.GetMemory()), again.GetSize()), content);
    // An image read from a scrambled file still counts as scrambled, so Scramble answers 1 even
    // though the memory shows plain content.
    EXPECT_EQ(again.Scramble(), 1) << "a read scrambled file";
    EXPECT_EQ(again.SaveImage("nowhere/x.txt"), WriteResult::CannotCreate);
}

TEST(FileAccessorDelete, DeletesOnlyFilesOfTheUserFolder)
{
    TestFiles::CRootFolder folder;
    folder.Put("outside.txt", "x");
    folder.Put("data/gone.txt", "x");
    folder.Put("user/gone.txt", "x");
    folder.Put("user/sub/keep.txt", "x");
    CFileAccessor::SetBaseFolder((folder.Path() / "data").string());
    CFileAccessor::SetUserFolder((folder.Path() / "user").string());
    struct Case {
        const char* name;
        int result;
    };
    // A case-folded name deletes user/gone.txt (0), so asking again finds nothing (1), and an
    // empty name gives -1. Names that climb out of the user root, use a drive letter, name a
    // folder or name the root itself answer 1.
    const Case cases[] = {
        {"GONE.txt", 0}, {"gone.txt", 1}, {"", -1}, {"../outside.txt", 1}, {"C:/outside.txt", 1}, {"sub", 1}, {"sub/..", 1},
    };
    CFileAccessor file;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(file.Delete(test.name), test.result);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "user/gone.txt"));
    for (const char* kept : {"outside.txt", "data/gone.txt", "user/sub/keep.txt"})
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / kept)) << kept;
}

TEST(MakeTempFileName, MakesAPrivateEmptyFileOfItsOwn)
{
    TestFiles::CRootFolder folder;
    CTemporaryFolderSetting temporaryFolder(folder.Path().string());
    std::string first, second;
    ASSERT_TRUE(MakeTempFileName(first));
    ASSERT_TRUE(MakeTempFileName(second));
    EXPECT_NE(first, second);
    for (const std::string& name : {first, second}) {
        SCOPED_TRACE(name);
        // Both names start with the TMPDIR folder and the YNE prefix, and each file is created
        // empty, readable and writable only by its owner.
        EXPECT_TRUE(name.starts_with((folder.Path() / "YNE").string()));
        EXPECT_EQ(std::filesystem::file_size(name), 0u);
        const auto permissions = std::filesystem::status(name).permissions();
        EXPECT_EQ(permissions, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
    CTemporaryFolderSetting missingFolder((folder.Path() / "missing").string());
    std::string name;
    // If TMPDIR names a folder that does not exist, no file can be made.
    EXPECT_FALSE(MakeTempFileName(name));
}

TEST_F(FileAccessor, CreateTemporaryPutsTheContentInAFileOfItsOwn)
{
    Testing::CTestFolder temporaries;
    CTemporaryFolderSetting temporaryFolder(temporaries.Path().string());
    folder_.Put("loose.txt", "loose");
    folder_.Put("scrambled.txt", Pack::ScrambleFile(Bytes("secret")));
    folder_.Put("data1.dat", Archive(ArchiveLayout::PackEx, {{"packed.txt", Bytes(std::string(100, 'p'))}}));
    const CMemoryAlias alias(std::make_shared<const std::vector<uint8_t>>(Bytes("block")));
    const std::vector<uint8_t> scrambledLoose = Pack::ScrambleFile(Bytes("loose"));
    struct Case {
        std::string name;
        bool scramble;   // the image made its scrambled form, which no file holds
        bool force;
        bool copied;     // else the loose file is its own path
        std::string content;
    };
    // The first three cases read a packed entry, an in-memory block and a decoded scrambled file;
    // each is copied to a new temporary. A plain loose file is used in place unless force is set.
    // An image scrambled in memory is copied in its scrambled form.
    const Case cases[] = {
        {"data1/packed.txt", false, false, true, std::string(100, 'p')},
        {alias.GetName(), false, false, true, "block"},
        {"scrambled.txt", false, false, true, "secret"},
        {"loose.txt", false, true, true, "loose"},
        {"loose.txt", false, false, false, "loose"},
        {"loose.txt", true, false, true, std::string(scrambledLoose.begin(), scrambledLoose.end())},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name + (test.scramble ? " scrambled" : ""));
        CFileAccessor file;
        ASSERT_EQ(file.Read(test.name), ReadResult::Loaded);
        if (test.scramble) ASSERT_EQ(file.Scramble(), 0);
        ASSERT_EQ(file.CreateTemporary(test.force), 0);
        // On success the image is closed and GetName becomes the path of the file written.
        EXPECT_EQ(file.GetMemory(), nullptr) << "the image is closed";
        const std::string path = file.GetName();
        EXPECT_EQ(path.starts_with((temporaries.Path() / "YNE").string()), test.copied) << path;
        if (!test.copied) EXPECT_EQ(path, NormalizePath(test.name));
        EXPECT_EQ(FileText(path), test.content);
        file.Close();
        // Close removes a copied temporary but leaves a loose file used in place.
        EXPECT_EQ(std::filesystem::exists(path), !test.copied) << "Close removes a temporary file only";
    }
    std::string path;
    {
        CFileAccessor file;
        EXPECT_EQ(file.CreateTemporary(false), 1) << "no image";
        // With no image, force still makes an empty temporary, whereas without force the call
        // answers 1.
        ASSERT_EQ(file.CreateTemporary(true), 0);
        path = file.GetName();
        EXPECT_EQ(FileText(path), "");
    }
    EXPECT_FALSE(std::filesystem::exists(path)) << "the destructor removes it";
    CTemporaryFolderSetting missingFolder((temporaries.Path() / "missing").string());
    CFileAccessor file;
    ASSERT_EQ(file.Read("data1/packed.txt"), ReadResult::Loaded);
    // When no temporary can be made, the answer is 2 and the image is kept.
    EXPECT_EQ(file.CreateTemporary(false), 2);
    EXPECT_NE(file.GetMemory(), nullptr) << "a failure keeps the image";
}

TEST_F(FileAccessor, WriteLinesWritesTheStringsAsTheyAre)
{
    using FileSystem::WriteFault;
    CFileAccessor file;
    ASSERT_EQ(file.WriteLines("lines.txt", {"a\r\n", "", "b", "c\n"}), WriteResult::Written);
    // The strings are joined with nothing added, so "a\r\n", "", "b" and "c\n" give "a\r\nbc\n".
    EXPECT_EQ(folder_.Get("lines.txt"), Bytes("a\r\nbc\n"));
    ASSERT_EQ(file.WriteLines("empty.txt", {}), WriteResult::Written);
    EXPECT_TRUE(folder_.Get("empty.txt").empty());
    struct Case {
        WriteFault fault;
        const char* name;
        WriteResult result;
    };
    const Case cases[] = {
        {WriteFault::None, "nowhere/lines.txt", WriteResult::CannotCreate},
        {WriteFault::None, "C:/lines.txt", WriteResult::CannotCreate},
        {WriteFault::AfterBytes, "lines.txt", WriteResult::WriteFailed},
        {WriteFault::Rename, "lines.txt", WriteResult::WriteFailed},
    };
    // Every failure leaves the earlier lines.txt as it was: CannotCreate for a missing folder or
    // drive, WriteFailed for a fault during the bytes or the rename.
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        FileSystem::SetWriteFault(test.fault, 2);
        EXPECT_EQ(file.WriteLines(test.name, {"new", "er"}), test.result);
        FileSystem::SetWriteFault(WriteFault::None);
        EXPECT_EQ(folder_.Get("lines.txt"), Bytes("a\r\nbc\n"));
    }
}

TEST_F(FileAccessor, RegisteredBlockReadsThroughItsAliasUncopied)
{
    auto block = std::make_shared<const std::vector<uint8_t>>(Bytes("first\r\nsecond"));
    const uint8_t* const start = block->data();
    CFileAccessor file;
    {
        // The alias registers the block under a name starting with "!", and Read with that name
        // takes the block itself rather than a copy.
        const CMemoryAlias alias(block);
        ASSERT_TRUE(alias.GetName().starts_with("!"));
        ASSERT_EQ(file.Read(alias.GetName()), ReadResult::Loaded);
        EXPECT_EQ(file.GetName(), alias.GetName());
    }
    // The alias and the test's own pointer are both gone by now, so only the accessor's share
    // keeps the memory valid.
    block.reset();
    EXPECT_EQ(file.GetMemory(), start) << "not copied";
    EXPECT_EQ(file.GetSize(), 13u);
    std::string line;
    EXPECT_EQ(file.ReadLine(line), LineResult::Line) << "the accessor keeps the block alive";
    EXPECT_EQ(line, "first");
    EXPECT_EQ(file.ReadLine(line), LineResult::Line);
    EXPECT_EQ(line, "second");
    EXPECT_EQ(file.ReadLine(line), LineResult::End);
}

TEST_F(FileAccessor, AliasOfNoRegisteredBlockIsAFileName)
{
    const auto block = std::make_shared<const std::vector<uint8_t>>(Bytes("in memory"));
    const auto unnamedBlock = std::make_shared<const std::vector<uint8_t>>(Bytes("no longer named"));
    std::string goneAlias;
    {
        const CMemoryAlias alias(unnamedBlock);
        goneAlias = alias.GetName();
    }
    const CMemoryAlias alias(block);
    // The alias with its text after the comma replaced by ffff.
    const std::string otherSize = alias.GetName().substr(0, alias.GetName().find(',')) + ",ffff";
    folder_.Put("!1000,20", "a file");
    struct Case {
        std::string name;
        std::string expected;
    };
    // A "!" name reads a block only while an alias with exactly that name is registered. The alias
    // of a destroyed block and the changed-tail name give code 6. "!1000,20" matches no alias but
    // exists as a loose file, so it is read as a file.
    const Case cases[] = {
        {alias.GetName(), "in memory"},
        {goneAlias, "<code 6>"},
        {otherSize, "<code 6>"},
        {"!1000,20", "a file"},
        {"!abc", "<code 6>"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        EXPECT_EQ(ReadText(test.name), test.expected);
    }
}

} // namespace
} // namespace QLN
