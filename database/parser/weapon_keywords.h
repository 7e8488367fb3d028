// The keyword tables of the weapon file: weapon kinds, condition kinds and
// the two truth values. Upgrade classes use the rank keywords A..F.
#pragma once

#include <boost/spirit/include/classic_symbols.hpp>

namespace QLN::Parser {

class CWeaponKindKeywords : public boost::spirit::classic::symbols<int> {
public:
    CWeaponKindKeywords();
};

class CConditionKeywords : public boost::spirit::classic::symbols<int> {
public:
    CConditionKeywords();
};

class CBoolKeywords : public boost::spirit::classic::symbols<int> {
public:
    CBoolKeywords();
};

} // namespace QLN::Parser
