// The keyword tables that the adventure and stage scripts share: sides of
// the message windows, what a wait waits for, fade direction and colour, and
// the truth values.
#pragma once

#include "framework/parser/data_grammar.h"
#include "framework/script/fade_command.h"

namespace QLN {

// The kinds a script's wait element names.
enum WaitKind { WaitInput = 0, WaitBgm = 1, WaitSe = 2, WaitFade = 3 };

class CSideSymbols : public Parser::classic::symbols<int> {
public:
    CSideSymbols() { add("LEFT", 0)("RIGHT", 1); }
};

class CWaitKindSymbols : public Parser::classic::symbols<int> {
public:
    CWaitKindSymbols() { add("INPUT", WaitInput)("BGM", WaitBgm)("SE", WaitSe)("FADE", WaitFade); }
};

class CFadeDirSymbols : public Parser::classic::symbols<int> {
public:
    CFadeDirSymbols() { add("FADE_IN", FadeCover)("FADE_OUT", FadeUncover); }
};

class CFadeColorSymbols : public Parser::classic::symbols<int> {
public:
    CFadeColorSymbols() { add("BLACK", FadeBlack)("WHITE", FadeWhite); }
};

class CBoolKeywords : public Parser::classic::symbols<int> {
public:
    CBoolKeywords() { add("false", 0)("true", 1); }
};

} // namespace QLN
