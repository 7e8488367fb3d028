// Small text helpers shared by the screens and the script readers.
#include "framework/string_util.h"

#include <charconv>
#include <limits>

#include "platform/text_codec.h"

namespace QLN {

std::string CStringUtil::Int64ToZeroPadded(int64_t value, int digits)
{
    const bool negative = value < 0;
    // Through the unsigned magnitude, so the most negative value has one too.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string text = std::to_string(magnitude);
    const std::size_t width = digits > 0 ? static_cast<std::size_t>(digits) : 0;
    const std::size_t signLength = negative ? 1 : 0;
    // For -42 with 5 digits: "42" is padded to "0042", and the sign makes it "-0042".
    if (text.size() + signLength < width) text.insert(0, width - text.size() - signLength, '0');
    if (negative) text.insert(0, 1, '-');
    // 12345 with 3 digits gives "345"; digits of 0 or less give an empty string.
    if (text.size() > width) text.erase(0, text.size() - width);
    return text;
}

int CStringUtil::ParseInt64(std::string_view text, int64_t& out)
{
    out = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const bool negative = first != last && *first == '-';
    const char* digits = negative ? first + 1 : first;
    // Rejects an empty string, a lone "-", a leading '+' or space, and any non-digit first
    // character, returning 1 with out still 0.
    if (digits == last || *digits < '0' || *digits > '9') return 1;
    // from_chars reads the '-' itself and stops at the first non-digit, so "12ab" gives 12.
    const auto [end, error] = std::from_chars(first, last, out);
    if (error == std::errc::result_out_of_range)
        out = negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return 0;
}

void CStringUtil::UnescapeNewline(std::string& text)
{
    std::size_t write = 0;
    for (std::size_t read = 0; read < text.size(); ++read) {
        const char byte = text[read];
        // A lead byte copies its trail byte without checking it; a lead byte in the last position
        // falls to the plain copy.
        if (IsSjisLeadByte(static_cast<unsigned char>(byte)) && read + 1 < text.size()) {
            text[write++] = byte;
            text[write++] = text[++read];
        } else if (byte == '\\' && read + 1 < text.size() && text[read + 1] == 'n') {
            text[write++] = '\n';
            ++read;
        } else {
            text[write++] = byte;
        }
    }
    // write never runs ahead of read, so compacting in place is sound; each "\n" pair shrinks the
    // text by one byte.
    text.resize(write);
}

} // namespace QLN
