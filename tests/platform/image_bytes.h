// Picture files made byte by byte or patched from the fixtures, for the
// decoder's tests and the fuzz seeds: BMP files of any size, and headers that
// claim sides their files cannot hold.
#pragma once

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace QLN::TestImages {

inline std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A picture of the decoder's fixtures (tests/fixtures/draw).
inline std::vector<uint8_t> DrawFixture(const std::string& name)
{
    std::string path = QLN_FIXTURES "/draw/";
    path += name;
    return ReadFile(path);
}

inline void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void SetBigEndian(std::vector<uint8_t>& bytes, size_t offset, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) bytes.at(offset + i) = static_cast<uint8_t>(value >> (8 * (size - 1 - i)));
}

// A 24-bit bottom-up BMP; `pixels` are 0xRRGGBB, top row first.
inline std::vector<uint8_t> Bmp24(int width, int height, const std::vector<uint32_t>& pixels)
{
    const uint32_t rowBytes = (static_cast<uint32_t>(width) * 3 + 3) / 4 * 4;
    std::vector<uint8_t> bytes{'B', 'M'};
    PutLittleEndian(bytes, 54 + rowBytes * height, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 54, 4);
    PutLittleEndian(bytes, 40, 4);
    PutLittleEndian(bytes, width, 4);
    PutLittleEndian(bytes, height, 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 24, 2);
    for (int i = 0; i < 6; ++i) PutLittleEndian(bytes, 0, 4);
    for (int row = height - 1; row >= 0; --row) {
        for (int column = 0; column < width; ++column) PutLittleEndian(bytes, pixels.at(row * width + column), 3);
        PutLittleEndian(bytes, 0, static_cast<int>(rowBytes) - width * 3);
    }
    return bytes;
}

// An 8-bit RLE BMP of 4 x 2 pixels with a palette of two colours (0xRRGGBB):
// a top row of two of the second colour and two of the first, over a bottom
// row of four of the first.
inline std::vector<uint8_t> Bmp8Rle(uint32_t first, uint32_t second)
{
    const std::vector<uint8_t> runs{4, 0, 0, 0, 2, 1, 2, 0, 0, 1};   // bottom row first, end of line, end of bitmap
    std::vector<uint8_t> bytes{'B', 'M'};
    PutLittleEndian(bytes, static_cast<uint32_t>(54 + 8 + runs.size()), 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 54 + 8, 4);
    PutLittleEndian(bytes, 40, 4);
    PutLittleEndian(bytes, 4, 4);
    PutLittleEndian(bytes, 2, 4);
    PutLittleEndian(bytes, 1, 2);
    PutLittleEndian(bytes, 8, 2);
    PutLittleEndian(bytes, 1, 4);   // RLE8
    PutLittleEndian(bytes, static_cast<uint32_t>(runs.size()), 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, 2, 4);   // colours used
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, first, 4);
    PutLittleEndian(bytes, second, 4);
    bytes.insert(bytes.end(), runs.begin(), runs.end());
    return bytes;
}

// The BMP with the sides of its info header replaced.
inline std::vector<uint8_t> WithBmpSides(std::vector<uint8_t> bmp, int32_t width, int32_t height)
{
    std::vector<uint8_t> sides;
    PutLittleEndian(sides, static_cast<uint32_t>(width), 4);
    PutLittleEndian(sides, static_cast<uint32_t>(height), 4);
    std::copy(sides.begin(), sides.end(), bmp.begin() + 18);
    return bmp;
}

inline uint32_t Crc32(const uint8_t* bytes, size_t size)
{
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

// The PNG with the sides of its IHDR chunk replaced and the chunk's CRC made
// right again, so only the size is wrong.
inline std::vector<uint8_t> WithPngSides(std::vector<uint8_t> png, uint32_t width, uint32_t height)
{
    SetBigEndian(png, 16, width, 4);
    SetBigEndian(png, 20, height, 4);
    SetBigEndian(png, 29, Crc32(png.data() + 12, 17), 4);
    return png;
}

// The JPEG with the sides of its baseline or progressive frame header replaced.
inline std::vector<uint8_t> WithJpegSides(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height)
{
    for (size_t at = 2; at + 9 < jpeg.size(); ++at) {
        if (jpeg[at] == 0xFF && (jpeg[at + 1] == 0xC0 || jpeg[at + 1] == 0xC2)) {
            SetBigEndian(jpeg, at + 5, height, 2);
            SetBigEndian(jpeg, at + 7, width, 2);
            break;
        }
    }
    return jpeg;
}

} // namespace QLN::TestImages
