// The configuration file read from fixtures kept byte-exact (CR LF line ends,
// Shift-JIS names): numbering, repeated keywords, unknown keywords and what a
// faulty file leaves loaded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "platform/text_codec.h"
#include "tests/support/test_folder.h"

namespace {

using QLN::CConfigTable;

// QLN_FIXTURES is supplied by the build; the trailing slash lets file names be appended directly.
const std::string FixtureFolder = QLN_FIXTURES "/config/";

CConfigTable LoadFixture(const std::string& name)
{
    // The base folder is global, and another test may point it elsewhere, so every load sets it
    // again.
    QLN::CFileAccessor::SetBaseFolder(FixtureFolder);
    CConfigTable table;
    // A fresh table per load, so nothing from an earlier fixture carries over; a missing file
    // leaves it empty.
    QLN::LoadConfigFile(table, name);
    return table;
}

std::string FileBytes(const std::string& name)
{
    // Read in binary so CR LF line ends stay as they are and byte offsets match what the parser
    // reports.
    std::ifstream in(FixtureFolder + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ConfigTable, NumbersEntriesDenselyInFileOrder)
{
    const CConfigTable table = LoadFixture("config.xml");
    EXPECT_EQ(table.FindId("GUI"), 0);
    EXPECT_EQ(table.FindId("BGM"), 1);
    EXPECT_EQ(table.FindId("FACE_MAP"), 2) << "the third entry is number 2";
    EXPECT_EQ(table.GetFileName("FACE_MAP"), QLN::Sjis("data1/表情.xml"));
    EXPECT_EQ(table.GetFileName("SPLIT"), "data1/split.txt") << "a value over two lines is joined without a space";
}

TEST(ConfigTable, RepeatedKeywordKeepsItsFirstEntry)
{
    const CConfigTable table = LoadFixture("config.xml");
    EXPECT_EQ(table.GetFileName("GUI"), "data1/gui/system.xml");
    // The repeated GUI keyword still takes number 3, which is why SPLIT is number 4.
    EXPECT_EQ(table.GetFileNameById(3), "data1/gui/other.xml") << "the second src only by its own number";
    EXPECT_EQ(table.FindId("SPLIT"), 4);
}

TEST(ConfigTable, UnknownKeywordsAndNumbersGiveNothing)
{
    const CConfigTable table = LoadFixture("config.xml");
    EXPECT_EQ(table.FindId("NOPE"), -1);
    EXPECT_EQ(table.FindId("gui"), -1) << "keywords are case-sensitive";
    EXPECT_EQ(table.GetFileName("NOPE"), "");
    EXPECT_EQ(table.GetFileNameById(-1), "");
    // Five entries are numbered 0 to 4, so 5 is one past the last.
    EXPECT_EQ(table.GetFileNameById(5), "");
}

TEST(ConfigTable, LfOnlyFileIsOneLineWithSkippedLineFeeds)
{
    const CConfigTable table = LoadFixture("config_lf.xml");
    EXPECT_EQ(table.GetFileName("GUI"), "gui.xml");
    EXPECT_EQ(table.GetFileName("BGM"), "bgm.txt");
}

TEST(ConfigTable, FaultyFilesKeepWhatCameBeforeTheFault)
{
    // Without the declaration nothing is read, not even the first entry.
    EXPECT_EQ(LoadFixture("config_no_declaration.xml").FindId("GUI"), -1) << "no declaration, nothing read";
    EXPECT_EQ(LoadFixture("missing.xml").files.size(), 0u);

    const CConfigTable table = LoadFixture("config_wrong_order.xml");
    EXPECT_EQ(table.GetFileName("A"), "a.txt");
    EXPECT_EQ(table.GetFileName("B"), "b.txt");
    // Entries before the fault stay loaded; the faulty entry and all after it are dropped.
    EXPECT_EQ(table.FindId("C"), -1) << "attributes in the wrong order stop the parse";
    EXPECT_EQ(table.FindId("D"), -1);
}

// A stop is always said, with or without QLN_LOG; a file that is not there
// at all only with it.
TEST(ConfigTable, ParseStopsAreNamedOnStandardErrorAlways)
{
    const QLN::Testing::CTestFolder folder;
    const std::string wrongOrder = FileBytes("config_wrong_order.xml");
    // The stop is expected at the first byte of C's src attribute.
    const std::size_t stuck = wrongOrder.find("src=\"c.txt\"");
    ASSERT_NE(stuck, std::string::npos);
    const std::string whole = FileBytes("config.xml");
    // Cut just before "/gui/system.xml", so the file ends inside a value and the stop is at its
    // very end, byte cut.size().
    const std::string cut = whole.substr(0, whole.find("/gui/system.xml"));
    folder.Put("wrong_order.xml", wrongOrder);
    folder.Put("cut.xml", cut);
    const std::string stopInWrongOrder =
        "qln: wrong_order.xml: parse stopped at byte " + std::to_string(stuck) + " (line 5)\n";
    // The same file saved with bare LF line ends: the byte counts them as they are.
    std::string wrongOrderLf = wrongOrder;
    // Erasing one byte at each CR LF removes the CR; every CR before the stop shifts its byte back
    // by one while the line stays 5.
    for (std::size_t at; (at = wrongOrderLf.find("\r\n")) != std::string::npos;) wrongOrderLf.erase(at, 1);
    folder.Put("wrong_order_lf.xml", wrongOrderLf);
    const std::string stopInWrongOrderLf = "qln: wrong_order_lf.xml: parse stopped at byte " +
        std::to_string(wrongOrderLf.find("src=\"c.txt\"")) + " (line 5)\n";

    struct Case {
        const char* file;
        bool verbose;
        std::string expected;
    };
    const Case cases[] = {
        {"wrong_order.xml", false, stopInWrongOrder},
        {"wrong_order.xml", true, stopInWrongOrder},
        {"wrong_order_lf.xml", false, stopInWrongOrderLf},
        {"cut.xml", false, "qln: cut.xml: parse stopped at byte " + std::to_string(cut.size()) + " (line 4)\n"},
        {"missing.xml", false, ""},
        {"missing.xml", true, "qln: missing.xml: not read; parse stopped at byte 0\n"},
        {"config.xml", false, ""},
    };
    for (const Case& c : cases) {
        // Only config.xml is read from the fixtures; the other cases read the copies written into
        // the test folder.
        QLN::CFileAccessor::SetBaseFolder(c.file == std::string("config.xml") ? FixtureFolder : folder.Path().string());
        // Overwrites any QLN_LOG already set; it is unset after each load so the next case starts
        // without it.
        if (c.verbose) setenv("QLN_LOG", "1", 1);
        // Capture covers the load alone, so only what it writes to standard error is compared.
        testing::internal::CaptureStderr();
        CConfigTable table;
        QLN::LoadConfigFile(table, c.file);
        const std::string logged = testing::internal::GetCapturedStderr();
        unsetenv("QLN_LOG");
        EXPECT_EQ(logged, c.expected) << c.file << (c.verbose ? " with QLN_LOG" : " without QLN_LOG");
    }
}

} // namespace
