// fund_grammar: the seven attributes of a fund element (strength, magic,
// hit, avoid, defence, skill, sp, all required, in this order) read into a
// CFundStats. The character and the growth grammars both use it.
#pragma once

#include <boost/spirit/include/classic_assign_actor.hpp>

#include "database/fund_stats.h"
#include "framework/parser/data_grammar.h"

namespace QLN::Parser {

// A fund value, bonus or growth: far past any the game shows, and small
// enough that sums of them never overflow.
constexpr IntRange FundValueRange{-9999, 9999};

class fund_grammar : public classic::grammar<fund_grammar> {
public:
    explicit fund_grammar(CFundStats& target) : m_target(target) {}

    template <typename ScannerT>
    struct definition {
        explicit definition(const fund_grammar& self)
        {
            using classic::assign_a;
            CFundStats& fund = self.m_target;
            const auto value = [](const char* name, int& field) {
                return IntAttribute(name, FundValueRange)[assign_a(field)];
            };
            attributes = value("strength", fund.strength) >> value("magic", fund.magic) >> value("hit", fund.hit)
                >> value("avoid", fund.avoid) >> value("defence", fund.defence) >> value("skill", fund.skill)
                >> value("sp", fund.sp);
        }
        classic::rule<ScannerT> attributes;
        const classic::rule<ScannerT>& start() const { return attributes; }
    };

private:
    CFundStats& m_target;
};

} // namespace QLN::Parser
