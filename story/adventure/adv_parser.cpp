// The grammar of the adventure script: <adv>, the background list, script
// functions, the main body, </adv>. Each statement fills its record while it
// is read and compiles into the current block once the whole element has
// matched, so an element that fails part-way leaves nothing behind.
#include "story/adventure/adv_parser.h"

#include "database/game_database.h"
#include "framework/config_table.h"
#include "framework/name_table.h"
#include "framework/parser/data_grammar.h"
#include "framework/parser/id_attribute.h"
#include "framework/script/fade_command.h"
#include "framework/script/script_keywords.h"
#include "framework/script/sound_ctrl_keywords.h"
#include "story/adventure/adv_commands.h"
#include "story/adventure/adv_emitters.h"
#include "story/adventure/adv_program.h"
#include "story/adventure/adv_scene.h"

namespace QLN {
namespace {

// Maps the ctrl keywords of <state> to the window-control operands.
class CValidSymbols : public Parser::classic::symbols<int> {
public:
    CValidSymbols()
    {
        add("VALID", CWindowCtrlCommand::Valid)("INVALID", CWindowCtrlCommand::Invalid)(
            "VISIBLE", CWindowCtrlCommand::Visible);
    }
};

// Maps the ctrl keywords of <valid> to the party-control operands.
class CCtrlSymbols : public Parser::classic::symbols<int> {
public:
    CCtrlSymbols()
    {
        add("ADD", CPartyCtrlCommand::Add)("DEL", CPartyCtrlCommand::Del)("CLEAR", CPartyCtrlCommand::Clear);
    }
};

// What the statement being read has given so far.
struct StatementRecords {
    MsgRecord msg;
    // Held apart from msg so that an unknown expression is reported where the face attribute
    // stands, not at </msg>.
    Parser::Iterator expressionAt = nullptr;   // where the msg's face stands
    WindowCtrlRecord state;
    // Never reset, because <wait> requires its kind and so always sets it before the closing
    // action reads it.
    int waitKind = 0;
    // Shared by back, call, next and backdef. Each sets it from a required attribute before its
    // own closing action reads it.
    std::string name;   // of back, call and next
    Parser::PlacedName function;   // the function being opened
    BgmCommandRecord bgm;
    SeCommandRecord se;
    FadeRecord fade;
    PartyRecord party;
};

// The compiler's side: the program, the context, the block being filled, and
// what the file names that the game cannot find, each with its place.
class CAdvCompiler {
public:
    // Holds references only. current_ stays empty until BeginFunction or BeginMain, and the
    // grammar reads statements only inside <fun> or <main>, so every emit has a block to fill.
    CAdvCompiler(CAdvProgram& program, CAdvContext& context) : program_(program), context_(context) {}

    Parser::CUnknownIds& UnknownIds() { return unknown_; }
    const CNameTable& BackIds() const { return context_.backs.GetIds(); }
    const CNameTable& FunctionNames() const { return program_.GetFunctionNames(); }
    const CNameTable& ScenarioNames() { return GetGameDatabase(context_).scenarios.names; }

    // The backdef's src is a key in the config table, which gives the file name. The grammar puts
    // backdef first, so this table is filled before any <back> id is checked against it.
    void LoadBacks(const std::string& keyword)
    {
        LoadBackFile(context_.backs, ConfigTable.GetFileName(keyword));
    }
    // A repeated name, or MAIN, compiles into a block nobody can call.
    void BeginFunction(const Parser::PlacedName& name)
    {
        current_ = CSmartPointer<CCommandBlock>(new CCommandBlock);
        if (program_.GetFunctionNames().Find(name.name) >= 0) {
            // Kept with its place so that Log can report the repeated definition after parsing.
            redefined_.push_back(name);
            return;
        }
        // Registration happens at the opening '>', before the body is read, so a function can call
        // itself and anything after it can call it.
        program_.RegisterFunction(name.name, current_);
    }
    void BeginMain()
    {
        current_ = CSmartPointer<CCommandBlock>(new CCommandBlock);
        // The grammar allows one <main>, registered under the fixed MAIN id.
        program_.RegisterMain(current_);
    }

    // The face's expression is looked up in the face the element named.
    void Msg(const MsgRecord& record, Parser::Iterator expressionAt)
    {
        const AdvMessageValues values = EmitMsgCommand(record, context_, *current_);
        // Noted only when the chara resolved, because an unknown chara was already noted by the
        // chara attribute's own check.
        if (values.chara >= 0 && values.expression < 0) unknown_.Note(expressionAt, "expression", record.face);
    }
    void State(const WindowCtrlRecord& record) { EmitWindowCtrl(record, *current_); }
    void Wait(int kind) { EmitWaitCall(kind, *current_); }
    void Back(const std::string& id) { EmitBackCommand(id, context_.backs, *current_); }
    void Bgm(const BgmCommandRecord& record) { EmitBgmCommandByName(record, *current_); }
    // The sound emitter is handed the id of this scene's sound-wait state.
    void Se(const SeCommandRecord& record) { EmitSoundEffect(record, *current_, AdvWaitSoundState); }
    void Fade(const FadeRecord& record) { EmitFade(record, *current_); }
    void Call(const std::string& name) { EmitFunctionCall(name, program_, *current_); }
    void Next(const std::string& name) { EmitNextScenario(name, context_, *current_); }
    void Party(const PartyRecord& record) { EmitPartyCtrl(record, *current_); }
    void HeroRoute() { EmitHeroRouteCall(*current_); }
    void Return() { EmitReturn(*current_); }

    // One line each, in text order within its kind.
    void Log(const std::string& fileName, const Parser::DataText& text) const
    {
        unknown_.Log(fileName, text);
        for (const Parser::PlacedName& name : redefined_)
            Parser::LogUnusableValue(fileName, text, name.at, "defines the function " + name.name + " again: it is never called");
    }

private:
    CAdvProgram& program_;
    CAdvContext& context_;
    // The block that statements compile into. It is replaced at each <fun> and at <main>.
    CSmartPointer<CCommandBlock> current_;
    Parser::CUnknownIds unknown_;
    // Each repeated function name with its place, in the order read.
    std::vector<Parser::PlacedName> redefined_;
};

class CAdvParser : public Parser::classic::grammar<CAdvParser> {
public:
    explicit CAdvParser(CAdvCompiler& compiler) : m_compiler(compiler) {}

    template <typename ScannerT>
    struct definition {
        explicit definition(const CAdvParser& self)
        {
            using namespace Parser;
            using classic::str_p;
            // The rule actions capture these by reference. They run during ParseReadText, while
            // the parser object that holds both is alive.
            CAdvCompiler& compile = self.m_compiler;
            StatementRecords& r = self.m_records;
            // Actions on a literal get its range; on an attribute its value.
            const auto at = [](auto action) { return [action](Iterator, Iterator) { action(); }; };
            // Copies an attribute's parsed value into a record field captured by reference.
            const auto set = [](auto& field) { return [&field](const auto& value) { field = value; }; };
            const auto addName = [&r](const std::string& id) { r.party.names.push_back(id); };
            // A name its list lacks is noted where it stands; the statement
            // compiles all the same, with -1 in its place.
            const auto known = [&compile](const char* name, const CNameTable& table, const char* kind) {
                return BlanklessKnownNameAttribute(name, table, kind, compile.UnknownIds());
            };
            const auto setExpression = [&r](const PlacedName& face) {
                r.msg.face = face.name;
                r.expressionAt = face.at;
            };

            // The record is reset at the opening tag, so an omitted mask is 0 rather than the
            // previous message's mask. Text bytes are appended piece by piece until </msg>, and
            // only then does the compiler emit.
            msg = str_p("<msg")[at([&r] { r.msg = MsgRecord(); })]
                >> KeywordAttribute("side", self.m_sides)[set(r.msg.side)]
                >> known("chara", FaceNames, "face")[set(r.msg.chara)]
                >> BlanklessPlacedNameAttribute("face")[setExpression]
                >> !KeywordAttribute("mask", self.m_bools)[set(r.msg.mask)] >> ">"
                >> *(TextByte()[([&r](Iterator first, Iterator last) { r.msg.text.append(first, last); })])
                >> str_p("</msg>")[at([&] { compile.Msg(r.msg, r.expressionAt); })];
            // Reset so that an omitted flag falls back to 1, which shows the window, rather than
            // reusing the last <state>'s flag.
            state = str_p("<state")[at([&r] { r.state = WindowCtrlRecord(); })]
                >> KeywordAttribute("side", self.m_sides)[set(r.state.side)]
                >> KeywordAttribute("ctrl", self.m_valids)[set(r.state.ctrl)]
                >> !KeywordAttribute("flag", self.m_bools)[set(r.state.flag)]
                >> str_p("/>")[at([&] { compile.State(r.state); })];
            // Needs no reset, because kind is required.
            wait = str_p("<wait") >> KeywordAttribute("kind", self.m_waitKinds)[set(r.waitKind)]
                >> str_p("/>")[at([&] { compile.Wait(r.waitKind); })];
            back = str_p("<back") >> known("id", compile.BackIds(), "background")[set(r.name)]
                >> str_p("/>")[at([&] { compile.Back(r.name); })];
            // Reset because id and fade are optional; a <bgm> without them must not inherit an
            // earlier tune or frame count.
            bgm = str_p("<bgm")[at([&r] { r.bgm = BgmCommandRecord(); })]
                >> KeywordAttribute("ctrl", self.m_soundCtrls)[set(r.bgm.ctrl)]
                >> !known("id", BgmNames, "tune")[set(r.bgm.name)] >> !IntAttribute("fade", FrameRange)[set(r.bgm.frames)]
                >> str_p("/>")[at([&] { compile.Bgm(r.bgm); })];
            // No reset: both ctrl and id are required, so every field read is freshly set.
            se = str_p("<se") >> KeywordAttribute("ctrl", self.m_soundCtrls)[set(r.se.ctrl)]
                >> known("id", SeNames, "sound")[set(r.se.name)] >> str_p("/>")[at([&] { compile.Se(r.se); })];
            fade = str_p("<fade")[at([&r] { r.fade = FadeRecord(); })]
                >> KeywordAttribute("ctrl", self.m_fadeDirs)[set(r.fade.direction)]
                >> IntAttribute("frame", FrameRange)[set(r.fade.frames)]
                >> !KeywordAttribute("color", self.m_colours)[set(r.fade.colour)]
                >> str_p("/>")[at([&] { compile.Fade(r.fade); })];
            // Calls resolve against the functions defined before them.
            call = str_p("<call") >> known("name", compile.FunctionNames(), "function")[set(r.name)]
                >> str_p("/>")[at([&] { compile.Call(r.name); })];
            next = str_p("<next") >> known("id", compile.ScenarioNames(), "scenario")[set(r.name)]
                >> str_p("/>")[at([&] { compile.Next(r.name); })];
            // Reset so that names from an earlier <valid> do not carry over. Each <chara> appends
            // its name even when unknown, and EmitPartyCtrl later leaves unknown names out.
            valid = str_p("<valid")[at([&r] { r.party = PartyRecord(); })]
                >> KeywordAttribute("ctrl", self.m_ctrls)[set(r.party.ctrl)] >> ">"
                >> *(str_p("<chara") >> known("id", CharaIdNames, "character")[addName] >> "/>")
                >> str_p("</valid>")[at([&] { compile.Party(r.party); })];
            scenario = str_p("<scenario") >> str_p("/>")[at([&] { compile.HeroRoute(); })];
            // Zero or more statements, in any order. The repetition stops at the first text that
            // none of them matches, such as </fun> or </main>.
            body = *(msg | state | wait | back | bgm | se | fade | call | next | valid | scenario);

            backdef = str_p("<backdef") >> BlanklessTextAttribute("src")[set(r.name)]
                >> str_p("/>")[at([&] { compile.LoadBacks(r.name); })];
            // BeginFunction runs at '>', and Return is emitted at </fun>, so every function block
            // ends with a return.
            function = str_p("<fun") >> BlanklessPlacedNameAttribute("name")[set(r.function)]
                >> str_p(">")[at([&] { compile.BeginFunction(r.function); })] >> body
                >> str_p("</fun>")[at([&] { compile.Return(); })];
            mainBody = str_p("<main>")[at([&] { compile.BeginMain(); })] >> body
                >> str_p("</main>")[at([&] { compile.Return(); })];
            // The order is fixed: one backdef, then the functions, then one main. Backgrounds
            // therefore load before any <back>, and every function exists before MAIN's body is
            // read.
            root = str_p("<adv>") >> backdef >> *function >> mainBody >> "</adv>";
        }
        Parser::classic::rule<ScannerT> msg, state, wait, back, bgm, se, fade, call, next, valid, scenario, body,
            backdef, function, mainBody, root;
        const Parser::classic::rule<ScannerT>& start() const { return root; }
    };

private:
    CAdvCompiler& m_compiler;
    // Mutable because the definition receives the parser only as const.
    mutable StatementRecords m_records;
    const CSideSymbols m_sides;
    const CValidSymbols m_valids;
    const CWaitKindSymbols m_waitKinds;
    const CFadeDirSymbols m_fadeDirs;
    const CFadeColorSymbols m_colours;
    const CCtrlSymbols m_ctrls;
    const CBoolKeywords m_bools;
    const CSoundCtrlKeywords m_soundCtrls;
};

} // namespace

// The compiler is kept apart from the parser so its notes can be logged against the same text once
// parsing ends, whether or not it succeeded.
void LoadAdvFile(CAdvProgram& program, const std::string& fileName, CAdvContext& context)
{
    const Parser::DataText text = Parser::ReadDataText(fileName);
    CAdvCompiler compiler(program, context);
    Parser::ParseReadText(fileName, text, CAdvParser(compiler));
    compiler.Log(fileName, text);
}

} // namespace QLN
