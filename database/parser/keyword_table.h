// Fills a keyword table with keywords numbered 0, 1, 2, ... in list order.
#pragma once

#include <boost/spirit/include/classic_symbols.hpp>

#include <initializer_list>

namespace QLN::Parser {

inline void AddNumbered(boost::spirit::classic::symbols<int>& table, std::initializer_list<const char*> keywords)
{
    int number = 0;
    for (const char* keyword : keywords) table.add(keyword, number++);
}

} // namespace QLN::Parser
