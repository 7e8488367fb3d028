/*
 * Holds the campaign log's single sink in a function-local static and formats log values: a CRC-32
 * of a byte span and comma-joined lists.
 */
#include "framework/campaign_log.h"

#include <zlib.h>

#include <algorithm>
#include <cstdio>

namespace QLN {
namespace {

CampaignLogSink& Sink()
{
    // Built on first use, so a sink can be set before any other static needs it.
    static CampaignLogSink sink;
    return sink;
}

} // namespace

void SetCampaignLogSink(CampaignLogSink sink) { Sink() = std::move(sink); }

bool IsCampaignLogOn() { return static_cast<bool>(Sink()); }

void LogCampaign(const std::string& line)
{
    // With an empty sink the line is dropped.
    if (Sink()) Sink()(line);
}

std::string CrcValue(std::span<const uint8_t> bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most a uInt at a time.
    constexpr size_t Chunk = 1u << 30;
    // A 3 GiB span goes to zlib as three 1 GiB chunks, each one fitting a uInt.
    for (size_t at = 0; at < bytes.size(); at += Chunk) {
        const size_t count = std::min(Chunk, bytes.size() - at);
        crc = crc32(crc, bytes.data() + at, static_cast<uInt>(count));
    }
    char text[16];
    // The mask keeps 32 bits where uLong is wider, and %08lx pads to eight digits.
    std::snprintf(text, sizeof text, "%08lx", crc & 0xffffffffUL);
    return std::string("crc=") + text;
}

std::string ListValue(const std::set<int>& values)
{
    std::string text;
    // Sets run in ascending order: {3, 1} gives "1,3", and an empty set gives "".
    for (int value : values) text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}

std::string ListValue(const std::map<int, int>& values)
{
    std::string text;
    for (const auto& [key, value] : values)
        text += (text.empty() ? "" : ",") + std::to_string(key) + ":" + std::to_string(value);
    return text;
}

} // namespace QLN
