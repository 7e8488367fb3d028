#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/file/lzss.h"

namespace QLN {
namespace {

// The two bytes of a reference to ring `position` copying `length` bytes.
std::vector<uint8_t> Reference(unsigned position, unsigned length)
{
    return {static_cast<uint8_t>(position & 0xFF), static_cast<uint8_t>(((position >> 4) & 0xF0) | (length - 3))};
}

std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> joined;
    for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

std::string Decoded(const std::vector<uint8_t>& stream, size_t outputSize, int expectedResult = CLzss::kDecoded)
{
    // The exact-size copy lets the address sanitizer catch any read past the end.
    std::vector<uint8_t> source(stream);
    std::string output(outputSize, '?');
    EXPECT_EQ(CLzss().Decode(source, std::span(reinterpret_cast<uint8_t*>(output.data()), output.size())), expectedResult);
    return output;
}

const std::vector<uint8_t> kLiteralsThenReference =
    Concat({{0xFF, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 0x00}, Reference(4078, 3)});

TEST(Lzss, ReferenceToTheRingStartRepeatsTheFirstBytes)
{
    EXPECT_EQ(Decoded(kLiteralsThenReference, 11), "ABCDEFGHABC");
}

TEST(Lzss, RingStartsZeroed)
{
    EXPECT_EQ(Decoded(Concat({{0x00}, Reference(0, 18)}), 18), std::string(18, '\0'));
}

TEST(Lzss, OverlappingReferenceRepeatsAPattern)
{
    EXPECT_EQ(Decoded(Concat({{0x01, 'x'}, Reference(4078, 18)}), 19), std::string(19, 'x'));
}

TEST(Lzss, StopsAtTheOutputSizeInsideAReference)
{
    EXPECT_EQ(Decoded(kLiteralsThenReference, 10), "ABCDEFGHAB");
}

TEST(Lzss, StreamThatEndsEarlyFails)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> stream;
        size_t outputSize;
    };
    const std::vector<uint8_t> cutReference(kLiteralsThenReference.begin(), kLiteralsThenReference.end() - 1);
    const Case cases[] = {
        {"empty stream", {}, 1},
        {"flag byte only", {0xFF}, 1},
        {"half a reference", cutReference, 11},
        {"too few items for the size", kLiteralsThenReference, 12},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Decoded(test.stream, test.outputSize, CLzss::kStreamEnded);
    }
}

TEST(Lzss, NothingToDecodeForSizeZero)
{
    std::vector<uint8_t> stream{0xFF, 'A'};
    EXPECT_EQ(CLzss().Decode(stream, {}), CLzss::kNothingToDecode);
    std::vector<uint8_t> kept{7};
    EXPECT_EQ(CLzss().Decode(stream, kept, 0), CLzss::kNothingToDecode);
    EXPECT_EQ(kept, std::vector<uint8_t>{7});
}

TEST(Lzss, AllocatingDecodeHandsOverTheOutputOnlyWhenWhole)
{
    CLzss codec;
    std::vector<uint8_t> output{1, 2};
    ASSERT_EQ(codec.Decode(kLiteralsThenReference, output, 11), CLzss::kDecoded);
    EXPECT_EQ(std::string(output.begin(), output.end()), "ABCDEFGHABC");

    struct Case {
        const char* what;
        size_t outputSize;
    };
    // Twelve bytes is more than the stream holds; the huge size is more than
    // any stream of its length could hold and must be refused unallocated.
    const Case cases[] = {{"a stream that runs out", 12}, {"a size no stream of this length gives", size_t{1} << 40}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::vector<uint8_t> kept{9};
        EXPECT_EQ(codec.Decode(kLiteralsThenReference, kept, test.outputSize), CLzss::kStreamEnded);
        EXPECT_EQ(kept, std::vector<uint8_t>{9});
    }
}

TEST(Lzss, DecodeToBufferFillsTheHeldBlockOrHandsOverANewOne)
{
    CLzss codec;
    // A held block is decoded into in place: whoever shares it sees the bytes.
    auto block = std::make_shared<std::vector<uint8_t>>(12, '?');
    CByteBuffer held(block);
    ASSERT_EQ(codec.DecodeToBuffer(kLiteralsThenReference, held, 11), CLzss::kDecoded);
    EXPECT_EQ(std::string(block->begin(), block->end()), "ABCDEFGHABC?");

    CByteBuffer empty;
    ASSERT_EQ(codec.DecodeToBuffer(kLiteralsThenReference, empty, 11), CLzss::kDecoded);
    ASSERT_FALSE(empty.isNull());
    EXPECT_EQ(std::string(empty->begin(), empty->end()), "ABCDEFGHABC");

    CByteBuffer stillEmpty;
    EXPECT_EQ(codec.DecodeToBuffer(kLiteralsThenReference, stillEmpty, 12), CLzss::kStreamEnded);
    EXPECT_TRUE(stillEmpty.isNull());
}

TEST(Lzss, DecodeToBufferRefusesABlockWithoutRoom)
{
    CByteBuffer small(std::make_shared<std::vector<uint8_t>>(10, '?'));
    EXPECT_THROW(CLzss().DecodeToBuffer(kLiteralsThenReference, small, 11), CIndexOutOfBoundsException);
    EXPECT_EQ(*small, std::vector<uint8_t>(10, '?'));
}

std::vector<uint8_t> Repeating(size_t size, size_t period)
{
    std::mt19937 random(7);
    std::vector<uint8_t> block(period);
    for (uint8_t& byte : block) byte = static_cast<uint8_t>(random());
    std::vector<uint8_t> data(size);
    for (size_t index = 0; index < size; ++index) data[index] = block[index % period];
    return data;
}

TEST(LzssEncoder, RoundTripsAndShrinks)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> input;
        bool shrinks;
    };
    std::string text;
    for (int line = 0; line < 400; ++line) text += "<unit id=\"" + std::to_string(line % 37) + "\" hp=\"120\"/>\r\n";
    const Case cases[] = {
        {"text", {text.begin(), text.end()}, true},
        {"zeros", std::vector<uint8_t>(100000, 0), true},
        {"17 bytes", std::vector<uint8_t>(17, 'a'), true},
        // The trees hold the 4078 strings before the one being matched.
        {"repeats from the farthest string the trees hold", Repeating(20000, 4078), true},
        // Repeats the ring no longer holds must not be referenced.
        {"repeats beyond the ring", Repeating(20000, 4097), false},
    };
    // One codec for every case: its trees start afresh with each input.
    CLzss codec;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::vector<uint8_t> encoded;
        ASSERT_EQ(codec.Encode(test.input, encoded) == CLzss::kEncoded, test.shrinks);
        if (!test.shrinks) continue;
        EXPECT_LT(encoded.size(), test.input.size() - 8);
        std::vector<uint8_t> decoded(test.input.size());
        ASSERT_EQ(codec.Decode(encoded, decoded), CLzss::kDecoded);
        EXPECT_TRUE(decoded == test.input);
    }
}

// Streams worked out by hand from the encoder's rules: the ring starts with
// zeros whose last 18 strings are in the trees, a full-length match takes
// the latest occurrence, and among equal shorter lengths the first string
// met going down the tree (here the older one) wins.
TEST(LzssEncoder, FollowsTheTreeSearchRules)
{
    struct Case {
        const char* what;
        std::vector<uint8_t> input;
        std::vector<uint8_t> expected;
    };
    std::string ties = "ABCDExABCDEyABCDE" + std::string(41, 'z');
    const Case cases[] = {
        // 18 zeros from the ring's 4060 (the last string inserted there),
        // 18 more from 4095, then the 4 left, clamped, from 17.
        {"zeros", std::vector<uint8_t>(40, 0), Concat({{0x00}, Reference(4060, 18), Reference(4095, 18), Reference(17, 4)})},
        // Both ABCDE repeats go to 4078, not to the closer 4084; the z run
        // refers to its latest full-length occurrence (17, not 4095), and its
        // clamped tail to the first of the equal matches met (22).
        {"ties", {ties.begin(), ties.end()},
         Concat({{0xBF, 'A', 'B', 'C', 'D', 'E', 'x'}, Reference(4078, 5), {'y'},
                 {0x02}, Reference(4078, 5), {'z'}, Reference(4095, 18), Reference(17, 18), Reference(22, 4)})},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::vector<uint8_t> encoded;
        ASSERT_EQ(CLzss().Encode(test.input, encoded), CLzss::kEncoded);
        EXPECT_EQ(encoded, test.expected);
        std::vector<uint8_t> decoded(test.input.size());
        ASSERT_EQ(CLzss().Decode(encoded, decoded), CLzss::kDecoded);
        EXPECT_EQ(decoded, test.input);
    }
}

TEST(LzssEncoder, RefusesShortOrIncompressibleInput)
{
    std::mt19937 random(3);
    std::vector<uint8_t> noise(5000);
    for (uint8_t& byte : noise) byte = static_cast<uint8_t>(random());
    for (const std::vector<uint8_t>& input : {std::vector<uint8_t>(16, 'a'), noise}) {
        std::vector<uint8_t> destination{1, 2, 3};
        EXPECT_EQ(CLzss().Encode(input, destination), CLzss::kNotSmaller);
        EXPECT_TRUE(destination.empty()) << "a refused input leaves no stream";
    }
}

// Into the caller's room the stream either fits whole or is refused, with
// nothing written past the room's end.
TEST(LzssEncoder, EncodesIntoTheCallersRoomOnlyWhenItFits)
{
    const std::vector<uint8_t> zeros(40, 0);
    const size_t streamSize = 7;
    for (size_t room : {streamSize, streamSize - 1}) {
        SCOPED_TRACE(room);
        std::vector<uint8_t> destination(room + 4, '#');
        size_t encodedSize = 99;
        const int result = CLzss().Encode(zeros, std::span(destination).first(room), encodedSize);
        EXPECT_EQ(result, room >= streamSize ? CLzss::kEncoded : CLzss::kNotSmaller);
        EXPECT_EQ(encodedSize, room >= streamSize ? streamSize : 99u);
        EXPECT_EQ(std::vector<uint8_t>(destination.begin() + room, destination.end()), std::vector<uint8_t>(4, '#'));
    }
}

TEST(LzssEncoder, EncodeToBufferFillsTheHeldBlockOrHandsOverANewOne)
{
    const std::vector<uint8_t> zeros(40, 0);
    std::vector<uint8_t> expected;
    ASSERT_EQ(CLzss().Encode(zeros, expected), CLzss::kEncoded);
    CLzss codec;

    CByteBuffer held(std::make_shared<std::vector<uint8_t>>(32, '#'));
    size_t encodedSize = 0;
    ASSERT_EQ(codec.EncodeToBuffer(zeros, held, encodedSize), CLzss::kEncoded);
    ASSERT_EQ(encodedSize, expected.size());
    EXPECT_EQ(std::vector<uint8_t>(held->begin(), held->begin() + encodedSize), expected);
    EXPECT_EQ(held->size(), 32u) << "a held block keeps its size";

    CByteBuffer empty;
    encodedSize = 0;
    ASSERT_EQ(codec.EncodeToBuffer(zeros, empty, encodedSize), CLzss::kEncoded);
    ASSERT_FALSE(empty.isNull());
    EXPECT_EQ(*empty, expected);
    EXPECT_EQ(encodedSize, expected.size());

    CByteBuffer refused;
    EXPECT_EQ(codec.EncodeToBuffer(std::vector<uint8_t>(16, 0), refused, encodedSize), CLzss::kNotSmaller);
    EXPECT_TRUE(refused.isNull());
}

} // namespace
} // namespace QLN
