// Growth by level: the capped fund gains and the SP rise.
#include "database/growth_table.h"

namespace QLN {
namespace {

// SP is not touched here; each caller sets it with its own rule.
void AddCappedGains(CFundStats& fund, const CFundStats& gains)
{
    fund.strength = CappedStat(fund.strength, gains.strength);
    fund.magic = CappedStat(fund.magic, gains.magic);
    fund.hit = CappedStat(fund.hit, gains.hit);
    fund.avoid = CappedStat(fund.avoid, gains.avoid);
    fund.defence = CappedStat(fund.defence, gains.defence);
    fund.skill = CappedStat(fund.skill, gains.skill);
}

template <typename RaiseSp>
void ApplyEntries(const std::vector<CGrowthEntry>& entries, CUnitStatus& status, int fromLevel, RaiseSp raiseSp)
{
    for (const CGrowthEntry& entry : entries) {
        // The first entry above the status's level ends the walk, so the entries must be in
        // ascending level order.
        if (status.level < entry.level) break;
        // Levels up to fromLevel were already applied. Example: with fromLevel 3, level 5 and
        // entries 2 to 6, only the gains of levels 4 and 5 are added.
        if (fromLevel >= entry.level) continue;
        AddCappedGains(status.fund, entry.gains);
        status.fund.sp = raiseSp(entry.gains.sp);
    }
}

} // namespace

void CGrowthTable::Apply(CUnitStatus& status, int fromLevel) const
{
    // The SP gain is added to the stored base fund.sp.
    ApplyEntries(entries, status, fromLevel, [&status](int gain) { return SaturatedSum(status.fund.sp, gain); });
}

void CGrowthTable::ApplyFromZero(CUnitStatus& status, int fromLevel) const
{
    // Here the gain is added to GetSp(), which is fund.sp less boost.sp, and the sum is written
    // back to fund.sp.
    ApplyEntries(entries, status, fromLevel, [&status](int gain) { return SaturatedSum(status.GetSp(), gain); });
}

} // namespace QLN
