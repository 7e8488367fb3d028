// The keyword tables of symbol files: graphic types, background speeds and
// visibility, and the node-kind and gauge tables that the format names
// though no element of a symbol file takes them.
#pragma once

#include <string>

#include "framework/movie/symbol_record.h"
#include "framework/parser/data_grammar.h"

namespace QLN {

class CGraphicTypeKeywords : public Parser::classic::symbols<int> {
public:
    CGraphicTypeKeywords() { add("NORMAL", GraphicNormal)("SIZE", GraphicSize)("ROTATE", GraphicRotate); }
};

// Background scroll speeds: RIGHT_10 .. RIGHT_1 are 0 .. 9, STOP 10,
// LEFT_1 .. LEFT_10 are 11 .. 20.
class CVelocityKeywords : public Parser::classic::symbols<int> {
public:
    CVelocityKeywords()
    {
        for (int speed = 1; speed <= 10; ++speed) {
            add(("RIGHT_" + std::to_string(speed)).c_str(), 10 - speed);
            add(("LEFT_" + std::to_string(speed)).c_str(), 10 + speed);
        }
        add("STOP", 10);
    }
};

class CVisibilityKeywords : public Parser::classic::symbols<int> {
public:
    CVisibilityKeywords() { add("true", 1)("false", 0); }
};

// The special keyframes' kinds by the names of their elements' families.
class CNodeKindKeywords : public Parser::classic::symbols<int> {
public:
    CNodeKindKeywords()
    {
        add("NO", NodeKindNone)("SE", NodeKindSound)("BACK", NodeKindBackVelocity)("MES", NodeKindMessage);
    }
};

// The two gauges a unit shows.
class CGaugeKindKeywords : public Parser::classic::symbols<int> {
public:
    CGaugeKindKeywords() { add("HP", 0)("EN", 1); }
};

} // namespace QLN
