/*
 * Checks CSerializer. In storing mode it appends values little-endian, without padding, to a byte
 * buffer. After SetStoring(false) the same Serialize calls, made in the same order, load those
 * values back from the start of the buffer. Loading fails on any stream that cannot be right, and
 * once failed it writes to no variable again. Further tests cover read position control, Assign,
 * records written through CSerializerBase and CSerializable, and Save and Load in the user folder
 * that CRootFolder sets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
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
    // Byte layouts shown by the cases: every vector starts with a 4-byte count, and strings end
    // with a zero byte. Each bool, alone or in a vector, takes one byte. A nested serializer is
    // written as its counted buffer, one storing-flag byte, then a 4-byte read position. In the AA
    // BB case that gives 0 for "loading" and 1 for the position.
    const Case cases[] = {
        {"int 1", [](CSerializer& s) { int v = 1; s.SerializeInt(v); }, {1, 0, 0, 0}},
        {"int -2", [](CSerializer& s) { int v = -2; s.SerializeInt(v); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"bool true", [](CSerializer& s) { bool v = true; s.SerializeBool(v); }, {1}},
        {"ints 1 2 3", [](CSerializer& s) { std::vector<int> v{1, 2, 3}; s.SerializeInts(v); },
         {3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}},
        {"bool false", [](CSerializer& s) { bool v = false; s.SerializeBool(v); }, {0}},
        {"32-bit 0x12345678", [](CSerializer& s) { uint32_t v = 0x12345678; s.Serialize32(v); }, {0x78, 0x56, 0x34, 0x12}},
        {"16-bit 0x1234", [](CSerializer& s) { uint16_t v = 0x1234; s.Serialize16(v); }, {0x34, 0x12}},
        {"byte 0xAB", [](CSerializer& s) { uint8_t v = 0xAB; s.SerializeByte(v); }, {0xAB}},
        {"string abc", [](CSerializer& s) { std::string v = "abc"; s.SerializeString(v); }, {'a', 'b', 'c', 0}},
        {"empty string", [](CSerializer& s) { std::string v; s.SerializeString(v); }, {0}},
        {"32-bit values 1 0xFFFFFFFF", [](CSerializer& s) { std::vector<uint32_t> v{1, 0xFFFFFFFF}; s.SerializeVector32(v); },
         {2, 0, 0, 0, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"16-bit values 0x1234", [](CSerializer& s) { std::vector<uint16_t> v{0x1234}; s.SerializeVector16(v); },
         {1, 0, 0, 0, 0x34, 0x12}},
        {"bytes 7 8", [](CSerializer& s) { std::vector<uint8_t> v{7, 8}; s.SerializeBytes(v); }, {2, 0, 0, 0, 7, 8}},
        {"bools true false", [](CSerializer& s) { std::vector<bool> v{true, false}; s.SerializeBools(v); }, {2, 0, 0, 0, 1, 0}},
        {"strings a and empty", [](CSerializer& s) { std::vector<std::string> v{"a", ""}; s.SerializeStrings(v); },
         {2, 0, 0, 0, 'a', 0, 0}},
        {"a loading serializer at byte 1 of AA BB",
         [](CSerializer& s) {
             CSerializer nested;
             nested.GetBuffer() = {0xAA, 0xBB};
             nested.SetStoring(false);
             // A loading serializer at position 1. Its flag and position show up in the stored
             // bytes after its buffer.
             nested.SetReadPosition(1);
             s.SerializeSerializer(nested);
         },
         {2, 0, 0, 0, 0xAA, 0xBB, 0, 1, 0, 0, 0}},
        {"itself after an int 5",
         [](CSerializer& s) {
             int v = 5;
             s.SerializeInt(v);
             // Storing a serializer into itself writes the buffer as it stood before this call:
             // count 4, then 5 0 0 0, then flag 1 and position 0.
             s.SerializeSerializer(s);
         },
         {5, 0, 0, 0, 4, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 0}},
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
    // The loaded vector is resized to the stored count of 3, whether it held five items or one.
    serializer.SerializeInts(longer);
    EXPECT_EQ(longer, three);
    // Calling SetStoring(false) again rewinds to the buffer's start, so the second vector reads
    // the same three ints.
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
    // Switching to loading a second time moves the read back to byte 0. Switching to storing
    // empties the buffer.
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
    // Any nonzero byte, here 0x80, loads as true, not only 1.
    serializer.GetBuffer() = {0x80};
    serializer.SetStoring(false);
    bool value = false;
    serializer.SerializeBool(value);
    EXPECT_TRUE(value);
}

// One variable of every kind, each holding something no fixture stores.
struct Loaded {
    std::vector<int> values{5};
    int number = 42;
    uint32_t word = 0xAAAAAAAA;
    uint16_t half = 0xBBBB;
    uint8_t byte = 0xCC;
    std::string text = "kept";
    std::vector<uint32_t> words{1};
    std::vector<uint16_t> halves{2};
    std::vector<std::string> texts{"kept"};
    std::vector<uint8_t> bytes{3};
    std::vector<bool> flags{true};
    CSerializer nested;

    Loaded()
    {
        nested.GetBuffer() = {9, 9};
        nested.SetStoring(false);
        nested.SetReadPosition(1);
    }
};

// Compares against a freshly built Loaded. The nested serializer is checked through its buffer,
// mode and read position.
void ExpectUnchanged(Loaded& loaded)
{
    const Loaded fresh;
    EXPECT_EQ(loaded.values, fresh.values);
    EXPECT_EQ(loaded.number, fresh.number);
    EXPECT_EQ(loaded.word, fresh.word);
    EXPECT_EQ(loaded.half, fresh.half);
    EXPECT_EQ(loaded.byte, fresh.byte);
    EXPECT_EQ(loaded.text, fresh.text);
    EXPECT_EQ(loaded.words, fresh.words);
    EXPECT_EQ(loaded.halves, fresh.halves);
    EXPECT_EQ(loaded.texts, fresh.texts);
    EXPECT_EQ(loaded.bytes, fresh.bytes);
    EXPECT_EQ(loaded.flags, fresh.flags);
    EXPECT_EQ(loaded.nested.GetBuffer(), std::vector<uint8_t>({9, 9}));
    EXPECT_FALSE(loaded.nested.IsStoring());
    EXPECT_EQ(loaded.nested.GetReadPosition(), 1u);
}

using Read = void (*)(CSerializer&, Loaded&);

// A load that cannot be right fails, and from then on every read leaves its
// variable as it was, however many bytes are left.
TEST(Serializer, BadStreamFailsAndLeavesVariablesUnchanged)
{
    const Read readInt = [](CSerializer& s, Loaded& l) { s.SerializeInt(l.number); };
    const Read readInts = [](CSerializer& s, Loaded& l) { s.SerializeInts(l.values); };
    const Read readNested = [](CSerializer& s, Loaded& l) { s.SerializeSerializer(l.nested); };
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
        {"32-bit value cut short", {1, 2, 3}, [](CSerializer& s, Loaded& l) { s.Serialize32(l.word); }},
        {"16-bit value cut short", {1}, [](CSerializer& s, Loaded& l) { s.Serialize16(l.half); }},
        {"byte from nothing", {}, [](CSerializer& s, Loaded& l) { s.SerializeByte(l.byte); }},
        {"string without its zero byte", {'a', 'b'}, [](CSerializer& s, Loaded& l) { s.SerializeString(l.text); }},
        {"32-bit values one short", {2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0},
         [](CSerializer& s, Loaded& l) { s.SerializeVector32(l.words); }},
        {"16-bit values one byte short", {2, 0, 0, 0, 1, 0, 2},
         [](CSerializer& s, Loaded& l) { s.SerializeVector16(l.halves); }},
        {"last string without its zero byte", {2, 0, 0, 0, 'a', 0, 'b'},
         [](CSerializer& s, Loaded& l) { s.SerializeStrings(l.texts); }},
        {"bytes one short", {3, 0, 0, 0, 1, 2}, [](CSerializer& s, Loaded& l) { s.SerializeBytes(l.bytes); }},
        {"bools with a negative count", {0xFE, 0xFF, 0xFF, 0xFF, 1}, [](CSerializer& s, Loaded& l) { s.SerializeBools(l.flags); }},
        {"nested read position past its buffer", {1, 0, 0, 0, 7, 0, 2, 0, 0, 0}, readNested},
        {"nested read position negative", {1, 0, 0, 0, 7, 0, 0xFF, 0xFF, 0xFF, 0xFF}, readNested},
        {"nested serializer without its read position", {1, 0, 0, 0, 7, 1, 0, 0}, readNested},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        CSerializer serializer;
        serializer.GetBuffer() = test.stream;
        serializer.SetStoring(false);
        Loaded loaded;
        test.read(serializer, loaded);
        EXPECT_TRUE(serializer.Failed());
        // The extra int read checks that failure stays set even where unread bytes remain. For
        // example, the 1 0 0 0 after a bad count must not land in `number`.
        readInt(serializer, loaded);
        ExpectUnchanged(loaded);
    }
}

// An empty string takes one byte of the stream but a whole string object in
// memory: a stream claiming millions of them fails before they are made,
// while lists a game stores load whole.
TEST(Serializer, StringCountIsHeldToASmallMultipleOfTheStream)
{
    struct Case {
        const char* what;
        int count;
        size_t length;
        bool loads;
    };
    // 2000 empty strings take 4 + 2000 bytes and load. 20000 strings of 15 characters take 4 +
    // 320000 bytes and load. A million empty strings take 4 + 1000000 bytes and fail, leaving the
    // vector as it was.
    const Case cases[] = {
        {"a short list of empty strings", 2000, 0, true},
        {"many strings of a few characters", 20000, 15, true},
        {"a million empty strings", 1000000, 0, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::vector<std::string> stored(static_cast<size_t>(test.count), std::string(test.length, 'x'));
        CSerializer serializer;
        serializer.SerializeStrings(stored);
        serializer.SetStoring(false);
        std::vector<std::string> loaded{"kept"};
        serializer.SerializeStrings(loaded);
        EXPECT_EQ(serializer.Failed(), !test.loads);
        EXPECT_EQ(loaded, test.loads ? stored : std::vector<std::string>{"kept"});
    }
}

TEST(Serializer, EveryKindLoadsBackAsStored)
{
    Loaded stored;
    stored.word = 0xFEDCBA98;
    stored.half = 0x8001;
    stored.byte = 0;
    stored.text = "\x83\x41\x83\x43";
    stored.words = {0, 0xFFFFFFFF, 7};
    stored.halves = {0xFFFF, 0};
    stored.texts = {"", "b", ""};
    stored.bytes = {};
    stored.flags = {false, true, true};
    stored.nested.GetBuffer() = {1, 2, 3};
    stored.nested.SetReadPosition(3);
    // The lambda takes CSerializerBase&, so both the store and the load go through the base
    // interface.
    auto serializeAll = [](CSerializerBase& s, Loaded& l) {
        s.Serialize32(l.word);
        s.Serialize16(l.half);
        s.SerializeByte(l.byte);
        s.SerializeString(l.text);
        s.SerializeVector32(l.words);
        s.SerializeVector16(l.halves);
        s.SerializeStrings(l.texts);
        s.SerializeBytes(l.bytes);
        s.SerializeBools(l.flags);
        s.SerializeSerializer(l.nested);
    };
    CSerializer serializer;
    serializeAll(serializer, stored);
    serializer.SetStoring(false);
    Loaded loaded;
    serializeAll(serializer, loaded);
    ASSERT_FALSE(serializer.Failed());
    // No bytes left shows each load consumed exactly what its store wrote, the nested serializer's
    // flag and position included.
    EXPECT_EQ(serializer.RemainingBytes(), 0u);
    EXPECT_EQ(loaded.word, stored.word);
    EXPECT_EQ(loaded.half, stored.half);
    EXPECT_EQ(loaded.byte, stored.byte);
    EXPECT_EQ(loaded.text, stored.text);
    EXPECT_EQ(loaded.words, stored.words);
    EXPECT_EQ(loaded.halves, stored.halves);
    EXPECT_EQ(loaded.texts, stored.texts);
    EXPECT_EQ(loaded.bytes, stored.bytes);
    EXPECT_EQ(loaded.flags, stored.flags);
    EXPECT_EQ(loaded.nested.GetBuffer(), stored.nested.GetBuffer());
    EXPECT_FALSE(loaded.nested.IsStoring());
    EXPECT_EQ(loaded.nested.GetReadPosition(), 3u);
}

TEST(Serializer, StringWithAZeroByteLoadsCutAtIt)
{
    CSerializer serializer;
    // Three characters with a zero in the middle are stored as 3 bytes plus the terminator.
    std::string stored("a\0b", 3);
    serializer.SerializeString(stored);
    serializer.SetStoring(false);
    std::string first, second;
    serializer.SerializeString(first);
    // Loading stops at the first zero, so the characters after it come back as a second string,
    // "b", and nothing fails.
    serializer.SerializeString(second);
    EXPECT_EQ(first, "a");
    EXPECT_EQ(second, "b");
    EXPECT_FALSE(serializer.Failed());
}

// The flag alone changes the mode: what was stored stays and reading goes on
// where it was, whether set by SetStoringFlag or through GetStoringFlag.
TEST(Serializer, StoringFlagSwitchesTheModeAlone)
{
    CSerializer serializer;
    int first = 7, second = 8;
    serializer.SerializeInt(first);
    serializer.SerializeInt(second);
    serializer.SetStoring(false);
    int loaded = 0;
    serializer.SerializeInt(loaded);
    ASSERT_EQ(loaded, 7);

    // Unlike SetStoring(true), this only flips the mode: the 8 stored bytes stay, and the 9 is
    // appended to make 12.
    serializer.SetStoringFlag(true);
    int appended = 9;
    serializer.SerializeInt(appended);
    EXPECT_EQ(serializer.GetBuffer().size(), 12u);
    // GetStoringFlag returns something assignable, so assigning false switches back to loading.
    // Reading then continues from byte 4: first 8, then the appended 9.
    serializer.GetStoringFlag() = false;
    EXPECT_FALSE(serializer.IsStoring());
    serializer.SerializeInt(loaded);
    EXPECT_EQ(loaded, 8);
    serializer.SerializeInt(loaded);
    EXPECT_EQ(loaded, 9);
}

TEST(Serializer, ReadPositionMovesOnlyInsideTheBuffer)
{
    CSerializer serializer;
    serializer.GetBuffer() = {1, 0, 0, 0, 2, 0, 0, 0};
    serializer.SetStoring(false);
    ASSERT_TRUE(serializer.SetReadPosition(4));
    int value = 0;
    serializer.SerializeInt(value);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(serializer.GetReadPosition(), 8u);

    // Position 9 is past the 8-byte buffer, so the call returns false and the position stays at 8.
    // Position 8 itself was reached by reading.
    EXPECT_FALSE(serializer.SetReadPosition(9));
    EXPECT_EQ(serializer.GetReadPosition(), 8u);
    ASSERT_TRUE(serializer.SetReadPosition(0));
    serializer.SerializeInt(value);
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(serializer.Failed());
}

// Load keeps the read position, and the buffer can be cut through
// GetBuffer: a position left past the end reads nothing, not beyond it.
TEST(Serializer, BufferCutUnderTheReadPositionFailsTheNextRead)
{
    TestFiles::CRootFolder user;
    user.Put("short.sav", Bytes("ab"));
    struct Case {
        const char* what;
        void (*cut)(CSerializer&);
    };
    // Both cuts shrink the buffer below position 8 while leaving the position where it was, so
    // RemainingBytes must report 0, not wrap.
    const Case cases[] = {
        {"a shorter file loaded", [](CSerializer& s) { ASSERT_EQ(s.Load("short.sav"), ReadResult::Loaded); }},
        {"the buffer emptied", [](CSerializer& s) { s.GetBuffer().clear(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        CSerializer serializer;
        serializer.GetBuffer().assign(12, 1);
        serializer.SetStoring(false);
        ASSERT_TRUE(serializer.SetReadPosition(8));
        test.cut(serializer);
        EXPECT_EQ(serializer.RemainingBytes(), 0u);
        int value = 5;
        std::string text = "kept";
        // With the position past the end, the string read and the int read both fail and leave
        // their variables unchanged.
        serializer.SerializeString(text);
        serializer.SerializeInt(value);
        EXPECT_TRUE(serializer.Failed());
        EXPECT_EQ(value, 5);
        EXPECT_EQ(text, "kept");
    }
}

TEST(Serializer, AssignCopiesTheWholeState)
{
    CSerializer original;
    original.GetBuffer() = {1, 0, 0, 0, 2, 0, 0, 0};
    original.SetStoring(false);
    int value = 0;
    original.SerializeInt(value);

    CSerializer copy;
    // Assign copies mode and read position as well as bytes, and the copy then reads on its own.
    copy.Assign(original);
    EXPECT_FALSE(copy.IsStoring());
    EXPECT_EQ(copy.GetReadPosition(), 4u);
    copy.SerializeInt(value);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(original.GetReadPosition(), 4u) << "the copy reads on its own";

    original.SerializeInt(value);
    // The first of these reads takes the 2 at position 4. The second finds no bytes left and sets
    // Failed, which the next Assign carries over.
    original.SerializeInt(value);
    ASSERT_TRUE(original.Failed());
    copy.Assign(original);
    EXPECT_TRUE(copy.Failed());
    // Assigning a serializer to itself leaves its buffer intact.
    copy.Assign(copy);
    EXPECT_EQ(copy.GetBuffer(), original.GetBuffer());
}

// Records hold only the interface; a serializer is also destroyed through it.
TEST(Serializer, RecordsWriteThroughTheInterface)
{
    std::unique_ptr<CSerializerBase> serializer = std::make_unique<CSerializer>();
    struct Pair : CSerializable {
        int number = 3;
        std::string name = "x";
        void Serialize(CSerializerBase& s) override
        {
            s.SerializeInt(number);
            s.SerializeString(name);
        }
    } pair;
    serializer->SerializeObject(pair);
    EXPECT_EQ(serializer->GetBuffer(), std::vector<uint8_t>({3, 0, 0, 0, 'x', 0}));
    // The reset destroys the CSerializer through the CSerializerBase pointer.
    serializer.reset();
}

// A record's Serialize lists its fields in one fixed order, and that same order is used for
// storing and for loading.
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

// Nested records are written inside their parent's stream, with `money` between them. A load has
// to follow the same sequence, which SerializeObject ensures by calling each Serialize.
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
    // The save names its folder with a backslash, while the load below uses a slash for the same
    // file. The save itself creates the missing savedata folder.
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
    // A plain file named savedata blocks making the folder. Save reports CannotCreate, and the
    // file keeps its three bytes.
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
    // After a NotFound load, the four bytes held before are no longer read: the next int read
    // fails and leaves `value` at 5.
    EXPECT_EQ(serializer.Load("savedata/data.con"), ReadResult::NotFound);
    int value = 5;
    serializer.SerializeInt(value);
    EXPECT_TRUE(serializer.Failed());
    EXPECT_EQ(value, 5);
}

} // namespace
} // namespace QLN
