#include "platform/text_codec.h"

#include <cerrno>
#include <iconv.h>

namespace QLN {
namespace {

// "CP932", not "SHIFT_JIS": the latter maps 0x5C and 0x7E to the yen sign and
// overline and refuses the NEC and IBM extensions that Japanese text uses.
std::string Convert(std::string_view input, const char* to, const char* from, std::string_view replacement)
{
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1)) return std::string(input);
    std::string output;
    output.reserve(input.size() * 3 / 2 + 4);
    char* in = const_cast<char*>(input.data());
    size_t inLeft = input.size();
    char buffer[256];
    while (inLeft > 0) {
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        output.append(buffer, out - buffer);
        if (result == static_cast<size_t>(-1) && errno != E2BIG) {
            // An invalid or unconvertible sequence: skip one byte (or the
            // rest of a truncated character) and mark the loss.
            output.append(replacement);
            ++in;
            --inLeft;
        }
    }
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    iconv_close(converter);
    return output;
}

} // namespace

std::string ToUtf8(std::string_view cp932) { return Convert(cp932, "UTF-8", "CP932", "\xEF\xBF\xBD"); }

std::string ToCp932(std::string_view utf8) { return Convert(utf8, "CP932", "UTF-8", "?"); }

} // namespace QLN
