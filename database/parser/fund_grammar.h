// fund_grammar: the seven attributes of a fund element (strength, magic,
// hit, avoid, defence, skill, sp, all required, in this order) read into a
// CFundStats. The character and the growth grammars both use it.
#pragma once

#include <boost/spirit/include/classic_assign_actor.hpp>

#include "database/fund_stats.h"
#include "framework/parser/data_grammar.h"

namespace QLN::Parser {

class fund_grammar : public classic::grammar<fund_grammar> {
public:
    explicit fund_grammar(CFundStats& target) : m_target(target) {}

    template <typename ScannerT>
    struct definition {
        explicit definition(const fund_grammar& self)
        {
            using classic::assign_a;
            CFundStats& fund = self.m_target;
            attributes = IntAttribute("strength")[assign_a(fund.strength)] >> IntAttribute("magic")[assign_a(fund.magic)]
                >> IntAttribute("hit")[assign_a(fund.hit)] >> IntAttribute("avoid")[assign_a(fund.avoid)]
                >> IntAttribute("defence")[assign_a(fund.defence)] >> IntAttribute("skill")[assign_a(fund.skill)]
                >> IntAttribute("sp")[assign_a(fund.sp)];
        }
        classic::rule<ScannerT> attributes;
        const classic::rule<ScannerT>& start() const { return attributes; }
    };

private:
    CFundStats& m_target;
};

} // namespace QLN::Parser
