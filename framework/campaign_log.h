// The campaign log: one line per campaign happening (a chapter started, a
// battle built and left, results committed, the intermission opened, a save
// written or read, a suspend and its continue, the ending), handed to a sink
// the program sets when asked to keep the log. Callers format a line only
// when IsCampaignLogOn(), so the log costs nothing when off.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>

namespace QLN {

using CampaignLogSink = std::function<void(const std::string& line)>;

// An empty sink turns the log off.
void SetCampaignLogSink(CampaignLogSink sink);
bool IsCampaignLogOn();
void LogCampaign(const std::string& line);

// "crc=" and zlib's CRC-32 of the bytes, eight lower-case hex digits.
std::string CrcValue(std::span<const uint8_t> bytes);
// The log's lists: "a,b" for a set, "key:value,key:value" for a map.
std::string ListValue(const std::set<int>& values);
std::string ListValue(const std::map<int, int>& values);

} // namespace QLN
