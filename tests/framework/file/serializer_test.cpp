#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/file/serializer.h"
#include "root_folder.h"

namespace QLN {
namespace {

using TestFiles::Bytes;

TEST(Serializer, StoresLittleEndianValuesWithoutPadding)
{
    struct Case {
        const char* what;
        std::function<void(CSerializer&)> store;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"int 1", [](CSerializer& s) { int v = 1; s.SerializeInt(v); }, {1, 0, 0, 0}},
        {"int -2", [](CSerializer& s) { int v = -2; s.SerializeInt(v); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"bool true", [](CSerializer& s) { bool v = true; s.SerializeBool(v); }, {1}},
        {"ints 1 2 3", [](CSerializer& s) { std::vector<int> v{1, 2, 3}; s.SerializeInts(v); },
         {3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}},
        {"bool false", [](CSerializer& s) { bool v = false; s.SerializeBool(v); }, {0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        CSerializer serializer;
        test.store(serializer);
        EXPECT_EQ(serializer.GetBuffer(), test.expected);
    }
}

TEST(Serializer, LoadedVectorTakesTheStoredSize)
{
    CSerializer serializer;
    std::vector<int> three{1, 2, 3};
    serializer.SerializeInts(three);
    serializer.SetStoring(false);
    std::vector<int> longer{9, 9, 9, 9, 9};
    serializer.SerializeInts(longer);
    EXPECT_EQ(longer, three);
    serializer.SetStoring(false);
    std::vector<int> shorter{9};
    serializer.SerializeInts(shorter);
    EXPECT_EQ(shorter, three);
}

TEST(Serializer, SetStoringRestartsTheStream)
{
    CSerializer serializer;
    int value = 7;
    serializer.SerializeInt(value);
    serializer.SetStoring(false);
    int first = 0, again = 0;
    serializer.SerializeInt(first);
    serializer.SetStoring(false);
    serializer.SerializeInt(again);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(again, 7);
    serializer.SetStoring(true);
    EXPECT_TRUE(serializer.GetBuffer().empty());
}

TEST(Serializer, AnyNonZeroByteLoadsAsTrue)
{
    CSerializer serializer;
    serializer.GetBuffer() = {0x80};
    serializer.SetStoring(false);
    bool value = false;
    serializer.SerializeBool(value);
    EXPECT_TRUE(value);
}

struct Loaded {
    std::vector<int> values{5};
    int number = 42;
};

// A load that cannot be right fails, and from then on every read leaves its
// variable as it was, however many bytes are left.
TEST(Serializer, BadStreamFailsAndLeavesVariablesUnchanged)
{
    using Read = void (*)(CSerializer&, Loaded&);
    const Read readInt = [](CSerializer& s, Loaded& l) { s.SerializeInt(l.number); };
    const Read readInts = [](CSerializer& s, Loaded& l) { s.SerializeInts(l.values); };
    struct Case {
        const char* what;
        std::vector<uint8_t> stream;
        Read read;
    };
    const Case cases[] = {
        {"int cut short", {1, 0, 0}, readInt},
        {"empty stream", {}, readInt},
        {"count of 0x7FFFFFFF", {0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0}, readInts},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}, readInts},
        {"count larger than the elements", {2, 0, 0, 0, 1, 0, 0, 0}, readInts},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        CSerializer serializer;
        serializer.GetBuffer() = test.stream;
        serializer.SetStoring(false);
        Loaded loaded;
        test.read(serializer, loaded);
        EXPECT_TRUE(serializer.Failed());
        readInt(serializer, loaded);
        EXPECT_EQ(loaded.values, std::vector<int>{5});
        EXPECT_EQ(loaded.number, 42);
    }
}

struct Record : CSerializable {
    int level = 0;
    bool flag = false;
    std::vector<int> items;
    void Serialize(CSerializerBase& serializer) override
    {
        serializer.SerializeInt(level);
        serializer.SerializeBool(flag);
        serializer.SerializeInts(items);
    }
};

struct Campaign : CSerializable {
    Record hero, rival;
    int money = 0;
    void Serialize(CSerializerBase& serializer) override
    {
        serializer.SerializeObject(hero);
        serializer.SerializeInt(money);
        serializer.SerializeObject(rival);
    }
};

TEST(Serializer, SaveAndLoadRestoreEveryValue)
{
    TestFiles::CRootFolder user;
    Campaign saved;
    saved.hero = {};
    saved.hero.level = 12;
    saved.hero.flag = true;
    saved.hero.items = {3, -1, 70000};
    saved.money = -123456789;
    saved.rival.items = {5};
    CSerializer out;
    out.SerializeObject(saved);
    ASSERT_EQ(out.Save("savedata\\001.sav"), WriteResult::Written) << "the missing folder is created";

    CSerializer in;
    in.SetStoring(false);
    ASSERT_EQ(in.Load("savedata/001.sav"), ReadResult::Loaded);
    Campaign loaded;
    in.SerializeObject(loaded);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(loaded.hero.level, 12);
    EXPECT_TRUE(loaded.hero.flag);
    EXPECT_EQ(loaded.hero.items, saved.hero.items);
    EXPECT_EQ(loaded.money, -123456789);
    EXPECT_EQ(loaded.rival.items, saved.rival.items);
}

// A plain file where the save folder should be: no folder can be made, and
// the save must say it failed rather than pass the write on.
TEST(Serializer, SaveWhoseFolderCannotBeMadeFails)
{
    TestFiles::CRootFolder user;
    user.Put("savedata", "not");
    CSerializer out;
    int value = 7;
    out.SerializeInt(value);
    EXPECT_EQ(out.Save("savedata\\001.sav"), WriteResult::CannotCreate);
    EXPECT_EQ(user.Get("savedata"), std::vector<uint8_t>({'n', 'o', 't'}));
}

TEST(Serializer, MissingFileLoadsNothing)
{
    TestFiles::CRootFolder user;
    CSerializer serializer;
    serializer.GetBuffer() = {1, 0, 0, 0};
    serializer.SetStoring(false);
    EXPECT_EQ(serializer.Load("savedata/data.con"), ReadResult::NotFound);
    int value = 5;
    serializer.SerializeInt(value);
    EXPECT_TRUE(serializer.Failed());
    EXPECT_EQ(value, 5);
}

} // namespace
} // namespace QLN
