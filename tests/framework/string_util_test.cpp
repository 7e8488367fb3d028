// Zero padding, the lenient integer reader and the "\n" escape.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "framework/string_util.h"

namespace {

using QLN::CStringUtil;

// Values are zero-padded to the given width, and longer values keep only their last digits. A
// minus sign takes one of the places, so -5 in 3 gives "-05". Zero places gives "". The most
// negative value fits exactly in 20 places with its sign.
TEST(StringUtil, Int64ToZeroPaddedPadsAndCuts)
{
    struct Case {
        int64_t value;
        int digits;
        const char* expected;
    };
    const Case cases[] = {
        {7, 3, "007"},     {100, 3, "100"}, {12345, 3, "345"}, {0, 1, "0"},
        {-5, 3, "-05"},    {42, 0, ""},     {std::numeric_limits<int64_t>::min(), 20, "-9223372036854775808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CStringUtil::Int64ToZeroPadded(c.value, c.digits), c.expected) << c.value << " in " << c.digits;
}

// A result of 0 means digits were read and 1 means none. The number may start with a minus, but
// not with a space or a plus. Reading stops at the first non-digit. Values out of range saturate
// at the int64 limits.
TEST(StringUtil, ParseInt64ReadsTheLeadingNumber)
{
    struct Case {
        const char* text;
        int result;
        int64_t value;
    };
    const Case cases[] = {
        {"123", 0, 123},
        {"-45abc", 0, -45},
        {"007", 0, 7},
        {"", 1, 0},
        {"-", 1, 0},
        {"x1", 1, 0},
        {" 1", 1, 0},
        {"+1", 1, 0},
        {"99999999999999999999", 0, std::numeric_limits<int64_t>::max()},
        {"-99999999999999999999", 0, std::numeric_limits<int64_t>::min()},
    };
    for (const Case& c : cases) {
        // The starting value of -1 shows that a failed read still writes 0.
        int64_t value = -1;
        EXPECT_EQ(CStringUtil::ParseInt64(c.text, value), c.result) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// Only a backslash followed by n changes. In "\\\\n" the first backslash stays and the second pair
// becomes a newline. A trailing backslash and other escapes such as \t are left alone.
TEST(StringUtil, UnescapeNewlineKeepsShiftJisIntact)
{
    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"a\\nb\\n", "a\nb\n"},
        {"\\\\n", "\\\n"},
        {"end\\", "end\\"},
        {"\\t", "\\t"},
        // 0x95 0x5C is one character whose second byte looks like a backslash.
        {"\x95\x5C" "n\\n", "\x95\x5C" "n\n"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        CStringUtil::UnescapeNewline(text);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

} // namespace
