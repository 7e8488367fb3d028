/*
 * Exercises CListLoader reading a text list from a fresh CRootFolder. In the plain mode each
 * accepted line becomes an entry numbered from 0, with the folder from SetFolder put in front of
 * its name. In the numbered mode each line carries its own number, and reading stops at the first
 * bad one. CRecordingLoader counts OnEntryAdded calls so a test can check one notice per entry.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "framework/file/list_loader.h"
#include "root_folder.h"

namespace QLN {
namespace {

// Keeps the number passed to each OnEntryAdded call, in call order.
class CRecordingLoader : public CListLoader {
public:
    std::vector<int> notified;

protected:
    void OnEntryAdded(int number, CListEntry& entry) override { notified.push_back(number); }
};

// Collects each entry's fileName by number into an ordered map, so tests compare names alone.
std::map<int, std::string> Names(const CListLoader& loader)
{
    std::map<int, std::string> names;
    for (const auto& [number, entry] : loader.GetEntries()) names[number] = entry.fileName;
    return names;
}

std::string WithBareLf(std::string text)
{
    // Only the CR of each CR LF is erased. The LF then sits at `at`, so the next search starts
    // there. For example, "a\r\nb\r\n" becomes "a\nb\n".
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) text.erase(at, 1);
    return text;
}

TEST(ListLoader, UnnumberedLinesBecomeEntriesInOrder)
{
    struct Case {
        const char* what;
        std::string list;
        std::map<int, std::string> expected;
    };
    const std::string longName(300, 'n');
    // " ,c.wav, 5" skips the leading blank and comma, ends the name at the next comma, and ignores
    // the number in plain mode. "se/d.wav" stops at the slash. A 300-character line is split into
    // 255 and 45.
    const Case cases[] = {
        {"blank and comment lines skipped", "a.ogg\r\n\r\n// comment\r\nb.ogg\r\n", {{0, "se\\a.ogg"}, {1, "se\\b.ogg"}}},
        {"leading blank and comma, rest ignored", " ,c.wav, 5\r\n", {{0, "se\\c.wav"}}},
        {"a slash ends the name", "se/d.wav\r\n", {{0, "se\\se"}}},
        {"backslashes stay", "bgm\\e.ogg\r\n", {{0, "se\\bgm\\e.ogg"}}},
        {"a long line comes in two pieces", longName + "\r\n",
         {{0, "se\\" + std::string(255, 'n')}, {1, "se\\" + std::string(45, 'n')}}},
    };
    for (const Case& test : cases) {
        // A list saved with bare LF line ends reads the same.
        for (bool bareLf : {false, true}) {
            SCOPED_TRACE(std::string(test.what) + (bareLf ? ", LF" : ", CR LF"));
            TestFiles::CRootFolder folder;
            folder.Put("list.txt", bareLf ? WithBareLf(test.list) : test.list);
            CRecordingLoader loader;
            // The folder's backslash is kept as given and prefixed unchanged to every name.
            loader.SetFolder("se\\");
            ASSERT_EQ(loader.SetListFile("list.txt"), ListResult::Read);
            EXPECT_EQ(Names(loader), test.expected);
            EXPECT_EQ(loader.notified.size(), test.expected.size());
        }
    }
}

TEST(ListLoader, NumberedLinesTakeTheirNumbers)
{
    TestFiles::CRootFolder folder;
    // The second 7 replaces a.ogg with d.ogg, and "+3" and "-2" are accepted. "x" stops reading
    // with BadNumber, so lost.ogg never arrives, while the entries read before it stay. With no
    // SetFolder, names come back bare.
    folder.Put("list.txt", "a.ogg, 7\r\nb.ogg,+3\r\nc.ogg,-2\r\nd.ogg, 7\r\nbad.ogg, x\r\nlost.ogg, 1\r\n");
    CListLoader loader;
    EXPECT_EQ(loader.SetListFile("list.txt", true), ListResult::BadNumber);
    EXPECT_EQ(Names(loader), (std::map<int, std::string>{{-2, "c.ogg"}, {3, "b.ogg"}, {7, "d.ogg"}}));
}

TEST(ListLoader, DisabledOrMissingListReadsNothing)
{
    TestFiles::CRootFolder folder;
    folder.Put("list.txt", "a.ogg\r\n");
    CListLoader disabled;
    // A disabled loader still reports Read but adds no entries.
    disabled.SetEnabled(false);
    EXPECT_EQ(disabled.SetListFile("list.txt"), ListResult::Read);
    EXPECT_TRUE(disabled.GetEntries().empty());

    CListLoader missing;
    // A missing file gives CannotRead and no entries, and GetEntry gives nullptr for a number it
    // does not hold.
    EXPECT_EQ(missing.SetListFile("none.txt"), ListResult::CannotRead);
    EXPECT_TRUE(missing.GetEntries().empty());
    EXPECT_EQ(missing.GetEntry(0), nullptr);
}

} // namespace
} // namespace QLN
