// The whole demo database, loaded as the data-load scene loads it, dumped
// as text and held against a golden copy (tests/fixtures/database), so that
// any change to what the loaders make of the demo data shows line by line.
// QLN_UPDATE_GOLDEN=1 rewrites the copy from the loose tree.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "database/game_database.h"
#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "framework/name_table.h"
#include "tests/data/database_dump.h"
#include "tests/data/demo_folders.h"
#include "tests/data/golden_text.h"
#include "tests/support/database_start.h"

namespace QLN {
namespace {

const std::string GoldenFile = QLN_FIXTURES "/database/demo_database.txt";

using DemoData::FirstDifference;
using DemoData::ReadText;
using DemoData::UpdatingGolden;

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
