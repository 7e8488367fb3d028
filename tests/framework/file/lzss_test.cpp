#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "framework/file/lzss.h"
#include "tools/pack/pack.h"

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
    EXPECT_EQ(CLzss::Decode(source, std::span(reinterpret_cast<uint8_t*>(output.data()), output.size())), expectedResult);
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
    EXPECT_EQ(CLzss::Decode(stream, {}), CLzss::kNothingToDecode);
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
        {"repeats from the farthest ring position", Repeating(20000, 4095), true},
        // Repeats the ring no longer holds must not be referenced.
        {"repeats beyond the ring", Repeating(20000, 4097), false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::optional<std::vector<uint8_t>> encoded = Pack::LzssEncode(test.input);
        ASSERT_EQ(encoded.has_value(), test.shrinks);
        if (!encoded) continue;
        EXPECT_LT(encoded->size(), test.input.size() - 8);
        std::vector<uint8_t> decoded(test.input.size());
        ASSERT_EQ(CLzss::Decode(*encoded, decoded), CLzss::kDecoded);
        EXPECT_TRUE(decoded == test.input);
    }
}

TEST(LzssEncoder, RefusesShortOrIncompressibleInput)
{
    EXPECT_FALSE(Pack::LzssEncode(std::vector<uint8_t>(16, 'a')));
    std::mt19937 random(3);
    std::vector<uint8_t> noise(5000);
    for (uint8_t& byte : noise) byte = static_cast<uint8_t>(random());
    EXPECT_FALSE(Pack::LzssEncode(noise));
}

} // namespace
} // namespace QLN
