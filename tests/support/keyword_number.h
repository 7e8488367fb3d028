// What a grammar's keyword table gives for a text: the tests of the tables
// check every keyword's number, and that near misses are no keywords.
#pragma once

#include <boost/spirit/include/classic_assign_actor.hpp>
#include <boost/spirit/include/classic_core.hpp>

#include <string>

namespace QLN::Testing {

// The number of the whole text as a keyword, -1 when it is not one whole.
inline int KeywordNumber(const boost::spirit::classic::symbols<int>& table, const std::string& text)
{
    namespace classic = boost::spirit::classic;
    int number = -1;
    const auto info = classic::parse(text.c_str(), table[classic::assign_a(number)]);
    return info.full ? number : -1;
}

} // namespace QLN::Testing
