// The keyword tables of the character and growth files: natures, growth
// types, spirit commands, abilities and cost ranks, each keyword with its
// number. Where two keywords share a beginning the longest match wins.
#pragma once

#include <boost/spirit/include/classic_symbols.hpp>

namespace QLN::Parser {

class CNatureKeywords : public boost::spirit::classic::symbols<int> {
public:
    CNatureKeywords();
};

class CGrowthTypeKeywords : public boost::spirit::classic::symbols<int> {
public:
    CGrowthTypeKeywords();
};

class CSpiritKeywords : public boost::spirit::classic::symbols<int> {
public:
    CSpiritKeywords();
};

class CAbilityKeywords : public boost::spirit::classic::symbols<int> {
public:
    CAbilityKeywords();
};

class CRankKeywords : public boost::spirit::classic::symbols<int> {
public:
    CRankKeywords();
};

} // namespace QLN::Parser
