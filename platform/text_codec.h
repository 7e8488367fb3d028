// The game keeps all text as Shift-JIS (code page 932) bytes. UTF-8 appears
// only where text leaves the game (fonts, dialogs, file names) and in source
// literals, which go through Sjis() once.
#pragma once

#include <string>
#include <string_view>

namespace QLN {

// CP932 -> UTF-8; bytes that do not convert become U+FFFD.
std::string ToUtf8(std::string_view cp932);
// UTF-8 -> CP932; characters without a CP932 form become '?'.
std::string ToCp932(std::string_view utf8);
// A UTF-8 source literal as game text.
inline std::string Sjis(std::string_view utf8) { return ToCp932(utf8); }

// True when `byte` starts a two-byte Shift-JIS character.
constexpr bool IsSjisLeadByte(unsigned char byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

} // namespace QLN
