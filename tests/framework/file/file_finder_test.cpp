/*
 * Tests the file finder against a temporary root folder. It lists files matching a wildcard
 * pattern in name order, with backslash separators and the folder spelled as the caller gave it.
 * It walks into sub-folders, and into .dat archives as if each were a folder named without the
 * extension. Switches stop recursion, treat archives as plain files, or report folders instead of
 * entering them. Each test fills the folder, then calls FindNext until it stops returning 0;
 * WildcardMatch and FileExists are checked on their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "framework/file/file_finder.h"
#include "root_folder.h"
#include "tools/pack/pack.h"

namespace QLN {
namespace {

using TestFiles::Bytes;

// Every path the finder, with its switches as set, lists.
std::vector<std::string> FindAll(CFileFinder& finder, const std::string& folder, const std::string& pattern)
{
    // The folder and pattern are set before the first FindNext, which returns 0 for each path it
    // yields.
    finder.SetFolder(folder);
    finder.SetPattern(pattern);
    std::vector<std::string> found;
    std::string path;
    while (finder.FindNext(path) == 0) {
        found.push_back(path);
        // Caps the list so that a finder which never stops fails the comparison instead of hanging
        // the test.
        if (found.size() > 100) break;
    }
    return found;
}

// A fresh finder whose only changed switch is recursion, which is on by default.
std::vector<std::string> FindAll(const std::string& folder, const std::string& pattern, bool recurse = true)
{
    CFileFinder finder;
    finder.SetRecurse(recurse);
    return FindAll(finder, folder, pattern);
}

using Paths = std::vector<std::string>;

TEST(WildcardMatch, CaseAndWildcardsOnEitherSide)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool matches;
    };
    // Matching ignores case, and either argument may hold the wildcards: "?.sav" as text still
    // matches "a.sav". An empty pattern matches only empty text, a trailing star matches nothing
    // after "a.sav", and a star crosses a backslash, as "map\\y.txt" shows.
    const Case cases[] = {
        {"a.sav", "*.sav", true},   {"A.SAV", "*.sav", true},   {"a.sav", "*.SAV", true},
        {"a.sav", "?.sav", true},   {"ab.sav", "?.sav", false}, {"?.sav", "a.sav", true},
        {"a.sav", "*.txt", false},  {"", "*", true},            {"a", "", false},
        {"map\\y.txt", "*.txt", true}, {"*", "abc", true},      {"a.sav", "a.sav*", true},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(WildcardMatch(test.text, test.pattern), test.matches) << test.text << " ~ " << test.pattern;
    }
    // Many stars against a long text must not take exponential time.
    EXPECT_FALSE(WildcardMatch(std::string(250, 'a'), "*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b"));
}

class FileFinder : public ::testing::Test {
protected:
    TestFiles::CRootFolder folder_;
};

TEST_F(FileFinder, ListsMatchingFilesInNameOrder)
{
    // Sorting ignores case, so A.sav precedes b.sav; c.sav lies outside the folder and c.txt fails
    // the pattern.
    for (const char* name : {"c.sav", "savedata/c.txt", "savedata/b.sav", "savedata/A.sav"}) folder_.Put(name, "x");
    const Paths saves{"savedata\\A.sav", "savedata\\b.sav"};
    EXPECT_EQ(FindAll("savedata", "*.sav"), saves);
    EXPECT_EQ(FindAll("savedata", "*.SAV"), saves);
    // A trailing separator on the folder is not doubled in the results.
    EXPECT_EQ(FindAll("savedata\\", "*.sav"), saves);
    EXPECT_EQ(FindAll("SaveData", "*.sav"), (Paths{"SaveData\\A.sav", "SaveData\\b.sav"}));
}

TEST_F(FileFinder, RecursesIntoFoldersAndArchivesOnlyWhenAsked)
{
    folder_.Put("f/a.sav", "x");
    folder_.Put("f/sub/z.sav", "x");
    folder_.Put("f/data.dat", Pack::PackArchive(ArchiveLayout::PackEx, {{"x.sav", Bytes("1")}, {"map\\y.sav", Bytes("2")}}));
    // Archive entries keep their stored order, x.sav before map\\y.sav, and sit where data falls
    // between a.sav and sub. Without recursion neither the archive nor sub is entered, yet
    // data.dat still matches *.dat as a file.
    EXPECT_EQ(FindAll("f", "*.sav"), (Paths{"f\\a.sav", "f\\data\\x.sav", "f\\data\\map\\y.sav", "f\\sub\\z.sav"}));
    EXPECT_EQ(FindAll("f", "*.sav", false), (Paths{"f\\a.sav"}));
    EXPECT_EQ(FindAll("f", "*.dat", false), (Paths{"f\\data.dat"}));
}

TEST_F(FileFinder, ArchivesSwitchedOffAreOrdinaryFiles)
{
    folder_.Put("f/a.sav", "x");
    folder_.Put("f/sub/z.sav", "x");
    folder_.Put("f/data.dat", Pack::PackArchive(ArchiveLayout::PackEx, {{"x.sav", Bytes("1")}}));
    CFileFinder finder;
    finder.SetArchives(false);
    EXPECT_EQ(FindAll(finder, "f", "*.sav"), (Paths{"f\\a.sav", "f\\sub\\z.sav"})) << "sub-folders are still entered";
    EXPECT_EQ(FindAll(finder, "f", "*.dat"), (Paths{"f\\data.dat"}));
}

TEST_F(FileFinder, ListedFoldersAreReportedInsteadOfEntered)
{
    folder_.Put("f/a.sav", "x");
    folder_.Put("f/b/z.sav", "x");
    // A folder whose name matches, like c.sav, is reported itself and its contents are not listed.
    folder_.Put("f/c.sav/inner.sav", "x");
    folder_.Put("f/data.dat", Pack::PackArchive(ArchiveLayout::Pack, {{"x.sav", Bytes("1")}}));
    CFileFinder finder;
    finder.SetListFolders(true);
    finder.SetFolder("f");
    finder.SetPattern("*");
    std::vector<std::pair<std::string, bool>> found;
    std::string path;
    while (finder.FindNext(path) == 0 && found.size() < 10) found.emplace_back(path, finder.IsFolder());
    const std::vector<std::pair<std::string, bool>> expected{
        {"f\\a.sav", false}, {"f\\b", true}, {"f\\c.sav", true}, {"f\\data\\x.sav", false}};
    EXPECT_EQ(found, expected);
    EXPECT_EQ(FindAll(finder, "f", "*.sav"), (Paths{"f\\a.sav", "f\\c.sav", "f\\data\\x.sav"}));
}

TEST_F(FileFinder, LooseFileHidesTheArchiveEntryOfItsPath)
{
    folder_.Put("f/data.dat", Pack::PackArchive(ArchiveLayout::Pack, {{"x.txt", Bytes("1")}, {"map\\y.txt", Bytes("2")}}));
    folder_.Put("f/data/x.txt", "loose");
    // The loose f/data/x.txt takes the place of the archive's x.txt, so that path is listed once.
    EXPECT_EQ(FindAll("f", "*.txt"), (Paths{"f\\data\\x.txt", "f\\data\\map\\y.txt"}));
}

TEST_F(FileFinder, EntriesThatLeadOutsideAreSkipped)
{
    std::vector<Pack::PackEntry> entries;
    // Names that climb with .., start at a root or carry a drive prefix are dropped; ..ok.sav is
    // an ordinary name and is kept.
    for (const char* name : {"..\\x.sav", "a\\..\\..\\y.sav", "\\root.sav", "C:drive.sav", "ok.sav", "..ok.sav"})
        entries.push_back({name, Bytes("x")});
    auto archive = Pack::PackArchive(ArchiveLayout::PackDx, entries);
    // An entry whose name fills its whole field has no terminator.
    entries = {{"ok2.sav", Bytes("x")}, {"tail.sav", Bytes("x")}};
    auto unterminated = Pack::PackArchive(ArchiveLayout::Pack, entries);
    // Overwrites 32 bytes from the second entry's record with letters, so that entry's name has no
    // terminator and only ok2.sav survives from this archive.
    std::fill_n(unterminated.begin() + Pack::EntryRecordOffset(ArchiveLayout::Pack, 1), 32, 'a');
    folder_.Put("f/data.dat", archive);
    folder_.Put("f/more.dat", unterminated);
    // Stored order again, not name order: ok.sav precedes ..ok.sav.
    EXPECT_EQ(FindAll("f", "*.sav"), (Paths{"f\\data\\ok.sav", "f\\data\\..ok.sav", "f\\more\\ok2.sav"}));
}

TEST_F(FileFinder, LinkedFoldersAreNotEntered)
{
    folder_.Put("f/sub/z.sav", "x");
    // The link points back to f, so following it would list the same files again without end.
    std::filesystem::create_directory_symlink("..", folder_.Path() / "f/sub/loop");
    EXPECT_EQ(FindAll("f", "*.sav"), (Paths{"f\\sub\\z.sav"}));
}

TEST_F(FileFinder, MissingFolderListsNothing)
{
    EXPECT_TRUE(FindAll("savedata", "*.sav").empty());
}

TEST_F(FileFinder, FileExistsOnlyForLooseReadableFiles)
{
    folder_.Put("savedata/data.con", "x");
    folder_.Put("packed.dat", Pack::PackArchive(ArchiveLayout::Pack, {{"in.txt", Bytes("x")}}));
    // Lookup ignores case and accepts either separator, but folders, absent files and archive
    // entries all give false.
    EXPECT_TRUE(CFileFinder::FileExists("savedata\\data.con"));
    EXPECT_TRUE(CFileFinder::FileExists("SAVEDATA/DATA.CON"));
    EXPECT_FALSE(CFileFinder::FileExists("savedata"));
    EXPECT_FALSE(CFileFinder::FileExists("savedata\\none.con"));
    EXPECT_FALSE(CFileFinder::FileExists("packed\\in.txt"));
}

TEST_F(FileFinder, FifoIsNeitherListedNorAFile)
{
    folder_.Put("savedata/a.sav", "x");
    // Named pipes are skipped by listing and by FileExists even when their names match.
    ASSERT_TRUE(FileSystem::MakeNamedPipe((folder_.Path() / "savedata/b.sav").string()));
    ASSERT_TRUE(FileSystem::MakeNamedPipe((folder_.Path() / "savedata/c.dat").string()));
    EXPECT_EQ(FindAll("savedata", "*.*"), (Paths{"savedata\\a.sav"}));
    EXPECT_FALSE(CFileFinder::FileExists("savedata\\b.sav"));
}

} // namespace
} // namespace QLN
