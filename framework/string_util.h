// Small text helpers shared by the screens and the script readers: zero-padded
// numbers, a lenient integer reader, and the "\n" escape of message texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace QLN {

class CStringUtil {
public:
    // Decimal text left-padded with '0' to `digits` characters (a minus sign
    // stays in front), cut to its last `digits` characters when longer.
    static std::string Int64ToZeroPadded(int64_t value, int digits);

    // An optional '-' and the leading decimal digits into `out`: 0 when digits
    // follow, 1 (and out = 0) when none do. Too many digits saturate.
    static int ParseInt64(std::string_view text, int64_t& out);

    // In place: each backslash followed by 'n' becomes a line feed. The second
    // byte of a Shift-JIS character is never taken for a backslash.
    static void UnescapeNewline(std::string& text);
};

} // namespace QLN
