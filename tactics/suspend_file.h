// The bytes of the suspend file "data.con": the campaign record, then the
// world record, with nothing before, between or after them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QLN {
class CCampaign;
}

namespace QLN::SLG {

class CWorld;

std::vector<uint8_t> StoreSuspendRecords(CCampaign& campaign, CWorld& world);
// Reads both records; the campaign takes the file's only when both were
// whole and nothing follows them. Empty on success, else what is wrong.
std::string ReadSuspendRecords(const std::vector<uint8_t>& bytes, CCampaign& campaign, CWorld& world);

} // namespace QLN::SLG
