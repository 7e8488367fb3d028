// The keyword tables of the weapon file: weapon kinds and condition kinds;
// the truth values are the scripts' shared table. Upgrade classes use the
// rank keywords A..F.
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

} // namespace QLN::Parser
