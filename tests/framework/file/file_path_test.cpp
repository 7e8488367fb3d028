/*
 * Checks the path helpers on Shift-JIS byte strings. FileNamePart and SuffixOf take the text after
 * the last separator. ParentFolder trims a path in place to its parent, returning 1 when the path
 * is already a root or empty. A backslash that is the second byte of a double-byte character never
 * counts as a separator.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/file/file_path.h"

namespace QLN {
namespace {

// U+30BD in Shift-JIS: its second byte is a backslash.
constexpr const char* kSo = "\x83\x5C";

TEST(FilePath, NamePartAndSuffixStartAfterTheLastSeparator)
{
    struct Case {
        std::string path;
        std::string namePart;
        std::string suffix;
    };
    // The suffix is the text after the name part's last dot, so a.tar.gz gives gz and a dot in a
    // folder name gives none.
    const Case cases[] = {
        {"", "", ""},
        {"config.xml", "config.xml", "xml"},
        {"data1/map\\M01.TXT", "M01.TXT", "TXT"},
        {"data1.d/noext", "noext", ""},
        {"a.tar.gz", "a.tar.gz", "gz"},
        {"data1\\", "", ""},
        {std::string("data1\\") + kSo + ".txt", std::string(kSo) + ".txt", "txt"},
        {std::string("a\\") + kSo, kSo, ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        EXPECT_EQ(FileNamePart(test.path), test.namePart);
        EXPECT_EQ(SuffixOf(test.path), test.suffix);
    }
}

TEST(FilePath, ParentFolderStopsAtTheRoot)
{
    struct Case {
        std::string path;
        int result;
        std::string parent;   // the path afterwards
    };
    // Roots are a drive root, a lone slash or a server and share; a bare drive or server name
    // gains a separator with result 0, as C: becomes C:\\.
    const Case cases[] = {
        {"", 1, ""},
        {"C:\\G\\Q\\data1", 0, "C:\\G\\Q\\"},
        {"C:\\G\\Q\\data1\\", 0, "C:\\G\\Q\\"},
        {"C:/G/Q/", 0, "C:/G/"},
        {"C:\\G", 0, "C:\\"},
        {"C:\\", 1, "C:\\"},
        {"C:", 0, "C:\\"},
        {"/home/x", 0, "/home/"},
        {"/", 1, "/"},
        {"\\\\server\\share\\dir\\", 0, "\\\\server\\share\\"},
        {"\\\\server\\share\\", 1, "\\\\server\\share\\"},
        {"\\\\server\\share", 0, "\\\\server\\share\\"},
        {"\\\\server", 0, "\\\\server\\"},
        {"\\\\server\\", 1, "\\\\server\\"},
        {"\\\\", 1, "\\\\"},
        // The second byte of a double-byte character is no separator.
        {std::string("C:\\a\\") + kSo, 0, "C:\\a\\"},
        {std::string("C:\\a") + kSo + "\\", 0, "C:\\"},
        // A last character cut in half is a name, not a separator.
        {"C:\\a\\b\x83", 0, "C:\\a\\"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        // ParentFolder changes its argument, so each case works on a copy.
        std::string path = test.path;
        EXPECT_EQ(ParentFolder(path), test.result);
        EXPECT_EQ(path, test.parent);
    }
}

} // namespace
} // namespace QLN
