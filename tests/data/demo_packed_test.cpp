// The packed demo tree against the loose one: the same bytes through the
// game's file accessor, stored with every archive layout, with and without
// LZSS, and a scrambled file; and the game itself shows the same frames on
// both trees.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "framework/file/archive.h"
#include "framework/file/file_accessor.h"
#include "tests/data/demo_folders.h"
#include "tests/support/test_folder.h"

namespace QLN {
namespace {

namespace fs = std::filesystem;

// The base folder is global accessor state, so each call sets it to the tree named here before
// reading; the name is relative to that folder.
std::vector<uint8_t> ReadThroughAccessor(const fs::path& tree, const std::string& name)
{
    CFileAccessor::SetBaseFolder(tree.string());
    std::vector<uint8_t> bytes;
    CFileAccessor file;
    file.ReadAll(name, bytes);
    return bytes;
}

// Bypasses the accessor and reads the raw bytes on disk; a file that cannot be opened gives an
// empty vector.
std::vector<char> ReadDiskFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(DemoPacked, EveryFileReadsTheSameFromBothTrees)
{
    const fs::path loose = DemoData::TreeFolder(DemoData::LooseTree);
    const fs::path packed = DemoData::TreeFolder(DemoData::PackedTree);
    size_t files = 0;
    // Walks only the loose tree, so every loose name must be served by the packed tree, while
    // files found only in the packed tree are not checked.
    for (const auto& item : fs::recursive_directory_iterator(loose)) {
        if (!item.is_regular_file()) continue;
        // generic_string gives forward slashes, the form in which names are passed to the
        // accessor.
        const std::string name = fs::relative(item.path(), loose).generic_string();
        const std::vector<uint8_t> expected = ReadThroughAccessor(loose, name);
        // An empty loose read fails here, so two empty reads cannot count as equal.
        ASSERT_FALSE(expected.empty()) << name;
        EXPECT_TRUE(ReadThroughAccessor(packed, name) == expected) << name;
        ++files;
    }
    // Guards against a walk over a wrong or empty folder passing with nothing compared.
    EXPECT_GT(files, 20u);
}

TEST(DemoPacked, PackedTreeUsesEveryLayoutCompressionAndTheScramble)
{
    std::set<ArchiveLayout> layouts;
    bool compressed = false;
    bool stored = false;
    bool scrambled = false;
    for (const auto& item : fs::recursive_directory_iterator(DemoData::TreeFolder(DemoData::PackedTree))) {
        if (!item.is_regular_file()) continue;
        CArchive archive;
        // Files other than archives are read raw, and a scrambled file is recognised by the "YPK1"
        // prefix of its bytes.
        if (item.path().extension() != ".dat") {
            const std::vector<char> bytes = ReadDiskFile(item.path());
            scrambled = scrambled || std::string(bytes.begin(), bytes.end()).starts_with("YPK1");
            continue;
        }
        ASSERT_TRUE(archive.Open(item.path().string())) << item.path();
        layouts.insert(archive.GetLayout());
        for (size_t index = 0; index < archive.GetEntryCount(); ++index) {
            ArchiveEntry entry;
            // Every entry marks either the compressed or the stored flag, so the tree needs at
            // least one entry of each.
            ASSERT_TRUE(archive.GetEntry(index, entry)) << item.path() << " entry " << index;
            (entry.IsCompressed() ? compressed : stored) = true;
        }
    }
    // Exactly three distinct archive layouts must appear among the packed tree's archives.
    EXPECT_EQ(layouts.size(), 3u);
    EXPECT_TRUE(compressed);
    EXPECT_TRUE(stored);
    EXPECT_TRUE(scrambled);
}

// The game run headless on each tree, with screenshots along the way.
class DemoPlay : public testing::Test {
protected:
    // Runs the game on the tree; the screenshots land in <folder>/<tree>/.
    int Play(const std::string& tree, const std::vector<int>& frames) const
    {
        // Each tree gets its own folder, which is also used as the runtime folder and holds the
        // user folder, so the two runs share no state on disk.
        const fs::path shots = folder_ / tree;
        fs::create_directories(shots);
        // timeout ends a run after 120 seconds with a nonzero status; the game runs up to the last
        // frame, so frames must be non-empty and end with the highest.
        std::string command = "XDG_RUNTIME_DIR=" + shots.string() + " timeout 120 " + QLN_GAME_BINARY +
            " --headless --user-dir " + (shots / "user").string() + " --data " + DemoData::TreeFolder(tree).string() +
            " --frames " + std::to_string(frames.back());
        // Each screenshot is passed as frame:path, with the same path that Shot builds.
        for (int frame : frames)
            command += " --screenshot " + std::to_string(frame) + ":" + (shots / (std::to_string(frame) + ".png")).string();
        const int status = std::system(command.c_str());
        // A run killed by a signal gives -1, so only a normal exit with status 0 passes the
        // asserts.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Must build the same path as the screenshot arguments in Play.
    fs::path Shot(const std::string& tree, int frame) const { return folder_ / tree / (std::to_string(frame) + ".png"); }

    QLN::Testing::CTestFolder folder_;
};

TEST_F(DemoPlay, BothTreesShowTheSameFrames)
{
    const std::vector<int> frames = {1, 30, 120, 300};
    ASSERT_EQ(Play(DemoData::LooseTree, frames), 0);
    ASSERT_EQ(Play(DemoData::PackedTree, frames), 0);
    for (int frame : frames) {
        const std::vector<char> loose = ReadDiskFile(Shot(DemoData::LooseTree, frame));
        ASSERT_FALSE(loose.empty()) << "frame " << frame;
        // The PNG files are compared byte for byte, so any pixel difference fails; an empty loose
        // shot fails before this point.
        EXPECT_TRUE(loose == ReadDiskFile(Shot(DemoData::PackedTree, frame))) << "frame " << frame << " differs";
    }
}

} // namespace
} // namespace QLN
