// The blocks of seven fund values and six battle values that character
// records, growth tables, progress records and unit statuses share, and the
// capped sums that growth and training use on them.
#pragma once

#include <cstdint>

#include "framework/file/serializer.h"

namespace QLN {

// Strength, magic, hit, avoid, defence and skill never grow past this.
inline constexpr int StatCap = 400;

// value + amount, held within the int range.
int SaturatedSum(int value, int64_t amount);
// min(value + gain, StatCap): a value already above the cap drops to it.
int CappedStat(int value, int gain);

class CFundStats : public CSerializable {
public:
    void Serialize(CSerializerBase& serializer) override;
    bool operator==(const CFundStats& other) const;

    int strength = 0;
    int magic = 0;
    int hit = 0;
    int avoid = 0;
    int defence = 0;
    int skill = 0;
    int sp = 0;
};

class CBattleStats : public CSerializable {
public:
    void Serialize(CSerializerBase& serializer) override;
    bool operator==(const CBattleStats& other) const;

    int hp = 0;
    int en = 0;
    int tough = 0;
    int quick = 0;
    int move = 0;
    int jump = 0;
};

} // namespace QLN
