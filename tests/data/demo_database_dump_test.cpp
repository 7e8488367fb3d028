// The whole demo database, loaded as the data-load scene loads it, dumped
// as text and held against a golden copy (tests/fixtures/database), so that
// any change to what the loaders make of the demo data shows line by line.
// QLN_UPDATE_GOLDEN=1 rewrites the copy from the loose tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "database/game_database.h"
#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "framework/name_table.h"
#include "tests/data/database_dump.h"
#include "tests/data/demo_folders.h"
#include "tests/support/database_start.h"

namespace QLN {
namespace {

const std::string GoldenFile = QLN_FIXTURES "/database/demo_database.txt";

std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Where two texts first part: the 1-based line number and both lines;
// empty when the texts are equal.
std::string FirstDifference(const std::string& expected, const std::string& actual)
{
    std::istringstream expectedLines(expected);
    std::istringstream actualLines(actual);
    for (int number = 1;; ++number) {
        std::string wanted;
        std::string got;
        const bool hasWanted = static_cast<bool>(std::getline(expectedLines, wanted));
        const bool hasGot = static_cast<bool>(std::getline(actualLines, got));
        if (!hasWanted && !hasGot) return expected == actual ? "" : "the texts differ only in their line ends";
        if (hasWanted != hasGot || wanted != got)
            return "line " + std::to_string(number) + "\n  golden: " + (hasWanted ? wanted : "(end of file)") +
                   "\n  loaded: " + (hasGot ? got : "(end of file)");
    }
}

bool UpdatingGolden()
{
    const char* update = std::getenv("QLN_UPDATE_GOLDEN");
    return update && std::string(update) == "1";
}

class DemoDatabaseDump : public testing::TestWithParam<const char*> {
protected:
    // The start-up state the database load expects: the keyword table and
    // the music names, every other name table empty.
    void SetUp() override
    {
        CFileAccessor::SetBaseFolder(DemoData::TreeFolder(GetParam()).string());
        Testing::PrepareDatabaseLoad();
    }
};

TEST_P(DemoDatabaseDump, MatchesTheGoldenCopy)
{
    CGameDatabase database;
    database.Load();
    const std::string dump = DemoData::CDatabaseDump(database).Text();
    ASSERT_FALSE(database.charas.charas.empty()) << "the demo database did not load";

    // Only the loose tree writes, so that the two trees' runs never race
    // for the file; the packed tree is then held against it.
    if (UpdatingGolden() && GetParam() == DemoData::LooseTree) std::ofstream(GoldenFile, std::ios::binary) << dump;
    const std::string golden = ReadText(GoldenFile);
    ASSERT_FALSE(golden.empty()) << "no golden file " << GoldenFile << " (run with QLN_UPDATE_GOLDEN=1 to write it)";
    EXPECT_EQ(FirstDifference(golden, dump), "") << "the loaded database differs from " << GoldenFile;
}

INSTANTIATE_TEST_SUITE_P(Trees, DemoDatabaseDump, testing::Values(DemoData::LooseTree, DemoData::PackedTree),
                         [](const auto& info) { return std::string(info.param == DemoData::LooseTree ? "Loose" : "Packed"); });

} // namespace
} // namespace QLN
