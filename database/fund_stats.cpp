// The fund and battle blocks: their byte order and the capped sums.
#include "database/fund_stats.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace QLN {

// The amount is clamped to the int range first, so the 64-bit sum cannot overflow; then the sum is
// clamped. Example: value INT_MAX - 5 and amount 10 sum to INT_MAX + 5 in 64 bits, and the result
// is INT_MAX.
int SaturatedSum(int value, int64_t amount)
{
    const int64_t sum = static_cast<int64_t>(value) + std::clamp<int64_t>(amount, std::numeric_limits<int>::min(),
                                                                          std::numeric_limits<int>::max());
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int CappedStat(int value, int gain)
{
    // Only the upper bound is applied. Example: 395 + 10 gives 400, and 420 + 0 also gives 400.
    return std::min(SaturatedSum(value, gain), StatCap);
}

void CFundStats::Serialize(CSerializerBase& serializer)
{
    // Storing and loading walk the same fixed order, sp last, so reordering this list changes the
    // layout of every stored block.
    for (int* field : {&strength, &magic, &hit, &avoid, &defence, &skill, &sp}) serializer.SerializeInt(*field);
}

bool CFundStats::operator==(const CFundStats& other) const
{
    // std::tie compares all seven fields in order, sp included.
    return std::tie(strength, magic, hit, avoid, defence, skill, sp)
        == std::tie(other.strength, other.magic, other.hit, other.avoid, other.defence, other.skill, other.sp);
}

void CBattleStats::Serialize(CSerializerBase& serializer)
{
    // The same fixed order as the fund block: hp first, jump last.
    for (int* field : {&hp, &en, &tough, &quick, &move, &jump}) serializer.SerializeInt(*field);
}

bool CBattleStats::operator==(const CBattleStats& other) const
{
    return std::tie(hp, en, tough, quick, move, jump)
        == std::tie(other.hp, other.en, other.tough, other.quick, other.move, other.jump);
}

} // namespace QLN
