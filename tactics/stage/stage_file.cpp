// The grammar of stage files: <slg>, the factory, the map, the optional
// effects, the training sets, the unit names, the declarations and the
// functions, </slg>. Each command element fills its record while it is read
// and compiles into the current function once the whole element matched.
#include "tactics/stage/stage_file.h"

#include <limits>
#include <utility>

#include "framework/config_table.h"
#include "framework/name_table.h"
#include "framework/parser/id_attribute.h"
#include "framework/script/call_command.h"
#include "framework/script/fade_command.h"
#include "framework/script/script_keywords.h"
#include "framework/script/sound_command.h"
#include "framework/script/sound_ctrl_keywords.h"
#include "tactics/modes/dialogs/commit_results_command.h"
#include "tactics/modes/mode_id.h"
#include "tactics/map/map.h"
#include "tactics/stage/advance_phase.h"
#include "tactics/stage/stage_events.h"
#include "tactics/stage/train_grammar.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

class CFactoryKeywords : public Parser::classic::symbols<int> {
public:
    CFactoryKeywords()
    {
        // Factory names map to stage types 0 to 9 in this order; the <factory> element hands the
        // number to SetStageType.
        add("C_01", 0)("T_02", 1)("T_03", 2)("T_04", 3)("T_05", 4)("H_02", 5)("H_03", 6)("H_04", 7)("H_05", 8)(
            "C_06", 9);
    }
};

class CPhaseKeywords : public Parser::classic::symbols<int> {
public:
    CPhaseKeywords() { add("PLAYER", SidePlayer)("ENEMY", SideEnemy)("NEUTRAL", SideNeutral); }
};

class CActionKeywords : public Parser::classic::symbols<int> {
public:
    CActionKeywords() { add("PLAYER", AIPlayer)("NORMAL", AINormal)("WAIT", AIWait)("BATTERY", AIBattery)("WALL", AIWall); }
};

class CWayKeywords : public Parser::classic::symbols<int> {
public:
    CWayKeywords() { add("TOP", FacingTop)("LEFT", FacingLeft)("BOTTOM", FacingBottom)("RIGHT", FacingRight); }
};

class CArrivalEffectKeywords : public Parser::classic::symbols<int> {
public:
    // NO gives -1 and NORMAL gives 0; the value becomes the arrival effect in the arrival tuple.
    CArrivalEffectKeywords() { add("NO", -1)("NORMAL", 0); }
};

class CExitEffectKeywords : public Parser::classic::symbols<int> {
public:
    CExitEffectKeywords() { add("DEATH", 0)("REMOVE", 1); }
};

class CCutInKeywords : public Parser::classic::symbols<int> {
public:
    CCutInKeywords() { add("INTRO", 0)("UP", 1)("END", 2); }
};

// A unit written as slg="name" or no="id".
struct UnitReference {
    // -1 when the unit is given by name; the number from no= otherwise.
    int unit = -1;
    std::string name;
};

// What the element being read has given so far.
struct ElementRecords {
    // Set by every element that reads it (call, map, effect, unit names, declarations, functions)
    // before its action uses it.
    std::string name;
    UnitReference unit;
    MapMessageElement msg;
    // Shared by state, wait, fantazm and factory; each sets it through a required attribute before
    // its action reads it.
    int value = 0;
    AddCharaElement chara;
    AddMapElement addMap;
    ExitElement exit;
    BgmCommandRecord bgm;
    SeCommandRecord se;
    FadeRecord fade;
    // Counts the <map slg> entries inside <id>, so the first name gets unit id 0, the second 1,
    // and so on.
    int nextUnitId = 0;
};

bool IsAsciiSpace(char c)
{
    // Only these four bytes count as blanks; every other byte, including multibyte text, is kept.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The message text without its leading and trailing ASCII blanks.
std::string TrimmedText(Parser::Iterator first, Parser::Iterator last)
{
    while (first != last && IsAsciiSpace(*first)) ++first;
    while (last != first && IsAsciiSpace(*(last - 1))) --last;
    // first never passes last, so a text made only of blanks gives an empty string.
    return std::string(first, last);
}

// The compiler's side: the world and the function being filled.
class CStageCompiler {
public:
    // The program is the world's stage program, held by reference, so everything compiled goes
    // into it directly.
    CStageCompiler(CWorld& world, std::string source)
        : world_(world), program_(world.GetStageProgram()), source_(std::move(source))
    {
    }

    CStageProgram& Program() { return program_; }
    const std::string& Source() const { return source_; }
    Parser::CUnknownIds& UnknownIds() { return unknownIds_; }
    CWorld& World() { return world_; }
    void LoadEffects(const std::string& keyword)
    {
        // The keyword resolves through the config table to a file whose symbols fill the program's
        // effect table.
        LoadSymbolFile(program_.GetEffects(), ConfigTable.GetFileName(keyword));
    }
    void BeginFunction(const std::string& name) { program_.BeginStageFunction(name); }
    // Commands outside a function have nowhere to go; the grammar puts none there.
    CCommandBlock& Block() { return *program_.GetCurrentBlock(); }
    void Call(int mode) { Block().AddCommand(std::make_unique<CCallCommand>(mode)); }
    void Push(int value) { Block().AddCommand(std::make_unique<CPushCommand>(value)); }
    // Any kind other than WaitInput calls the fade wait.
    void Wait(int kind) { Call(kind == WaitInput ? ModeWaitInput : ModeWaitFade); }
    void Return() { Block().AddCommand(std::make_unique<CReturnCommand>()); }
    void Bgm(const BgmCommandRecord& record) { EmitBgmCommandByName(record, Block()); }
    void Se(const SeCommandRecord& record) { EmitSoundEffect(record, Block(), ModeWaitSound); }
    void Fade(const FadeRecord& record) { EmitFade(record, Block()); }
    void AdvancePhase() { Block().AddCommand(std::make_unique<CAdvancePhaseCommand>()); }
    void CommitResults() { Block().AddCommand(std::make_unique<CCommitResultsCommand>()); }

private:
    CWorld& world_;
    CStageProgram& program_;
    std::string source_;
    Parser::CUnknownIds unknownIds_;
};

// A spawn names a training set by its number, or -1 for the character's
// own progress; no other negative number names anything.
constexpr Parser::IntRange TrainingSetRange{-1, std::numeric_limits<int>::max()};
// A unit's number (-1: the next automatic one), a map cell and an AI's
// parameter.
constexpr Parser::IntRange UnitNumberRange{-1, 999999};
constexpr Parser::IntRange CellRange{0, Map::CMap::MaxCellCount - 1};
constexpr Parser::IntRange AiParameterRange{-9999, 9999};

class CSlgParser : public Parser::classic::grammar<CSlgParser> {
public:
    // The training-set grammar shares the program and source name; root embeds it as *m_train
    // between the map and the unit names.
    explicit CSlgParser(CStageCompiler& compiler) : m_compiler(compiler), m_train(compiler.Program(), compiler.Source()) {}

    template <typename ScannerT>
    struct definition {
        explicit definition(const CSlgParser& self)
        {
            using namespace Parser;
            using classic::lexeme_d;
            using classic::str_p;
            // Actions capture these references, so they are valid only while the CSlgParser and
            // its compiler live; both callers keep both alive for the whole parse call.
            CStageCompiler& compile = self.m_compiler;
            CStageProgram& program = compile.Program();
            CWorld& world = compile.World();
            ElementRecords& r = self.m_records;
            // at adapts a no-argument action to the matched range's semantic action; set writes an
            // attribute's parsed value into a record field.
            const auto at = [](auto action) { return [action](Iterator, Iterator) { action(); }; };
            const auto set = [](auto& field) { return [&field](const auto& value) { field = value; }; };
            // Each replaces the whole reference, so a unit given by number clears any earlier
            // name, and the other way round.
            const auto byName = [&r](const std::string& name) { r.unit = {-1, name}; };
            const auto byNumber = [&r](int id) { r.unit = {id, std::string()}; };
            // id yields the table number of a name, and known yields the name itself once found in
            // the table. Both record names that are not found in UnknownIds, which LoadStageFile
            // logs after the parse.
            const auto id = [&compile](const char* name, const CNameTable& table, const char* kind) {
                return BlanklessIdAttribute(name, table, kind, compile.UnknownIds());
            };
            const auto known = [&compile](const char* name, const CNameTable& table, const char* kind) {
                return BlanklessKnownNameAttribute(name, table, kind, compile.UnknownIds());
            };

            // Unit names resolve against the file's <id> list, calls against
            // the functions declared or defined before them.
            const CNameTable& unitNames = program.GetUnitNames();
            // A unit is referenced either by a name from the <id> list or by a number from -1 to
            // 999999.
            unit = known("slg", unitNames, "unit")[byName] | IntAttribute("no", UnitNumberRange)[byNumber];
            // The record is reset at the opening tag, so omitted fields keep their defaults: unit
            // -1, face -1, no mask. chara names a face, while slg and no name a unit, which
            // OnMapMessageElement then prefers.
            msg = str_p("<msg")[at([&r] { r.msg = MapMessageElement(); })]
                >> KeywordAttribute("side", self.m_sides)[set(r.msg.side)]
                >> (id("chara", FaceNames, "face")[set(r.msg.face)]
                    | known("slg", unitNames, "unit")[set(r.msg.unitName)] | IntAttribute("no", UnitNumberRange)[set(r.msg.unit)])
                >> BlanklessTextAttribute("face")[set(r.msg.expressionName)]
                >> !KeywordAttribute("mask", self.m_bools)[set(r.msg.masked)] >> ">"
                >> lexeme_d[*TextByte()][([&r](Iterator first, Iterator last) {
                       // Blanks around the text are trimmed here; escaped line breaks stay until
                       // OnMapMessageElement unescapes them.
                       r.msg.text = TrimmedText(first, last);
                   })]
                >> str_p("</msg>")[at([&] { OnMapMessageElement(r.msg, world, compile.Block()); })];
            state = str_p("<state") >> KeywordAttribute("visible", self.m_bools)[set(r.value)]
                >> str_p("/>")[at([&] { EmitMessagePanelVisible(r.value != 0, compile.Block()); })];
            // The control is required; the tune and the fade frames are optional and keep their
            // reset defaults when left out.
            bgm = str_p("<bgm")[at([&r] { r.bgm = BgmCommandRecord(); })]
                >> KeywordAttribute("ctrl", self.m_soundCtrls)[set(r.bgm.ctrl)]
                >> !known("id", BgmNames, "tune")[set(r.bgm.name)] >> !IntAttribute("fade", FrameRange)[set(r.bgm.frames)]
                >> str_p("/>")[at([&] { compile.Bgm(r.bgm); })];
            se = str_p("<se")[at([&r] { r.se = SeCommandRecord(); })]
                >> KeywordAttribute("ctrl", self.m_soundCtrls)[set(r.se.ctrl)]
                >> !known("id", SeNames, "sound")[set(r.se.name)] >> str_p("/>")[at([&] { compile.Se(r.se); })];
            // All three fade attributes are required, and the frames must fall within FrameRange.
            fade = str_p("<fade")[at([&r] { r.fade = FadeRecord(); })]
                >> KeywordAttribute("ctrl", self.m_fadeDirs)[set(r.fade.direction)]
                >> IntAttribute("frame", FrameRange)[set(r.fade.frames)]
                >> KeywordAttribute("color", self.m_colours)[set(r.fade.colour)]
                >> str_p("/>")[at([&] { compile.Fade(r.fade); })];
            wait = str_p("<wait") >> KeywordAttribute("kind", self.m_waitKinds)[set(r.value)]
                >> str_p("/>")[at([&] { compile.Wait(r.value); })];
            // The name must already be declared in <def> or defined earlier; its id is looked up
            // only when the closing /> matches.
            call = str_p("<call") >> known("name", program.GetFunctionNames(), "function")[set(r.name)]
                >> str_p("/>")[at([&] { compile.Call(program.FindFunctionId(r.name)); })];
            // The unit is read into the shared r.unit and copied into the chara record only at />,
            // since the same unit rule serves every unit element.
            addchara = str_p("<addchara")[at([&r] { r.chara = AddCharaElement(); })] >> unit
                >> IntAttribute("train", TrainingSetRange)[set(r.chara.trainingSet)]
                >> id("chara", CharaIdNames, "character")[set(r.chara.character)]
                >> KeywordAttribute("phase", self.m_phases)[set(r.chara.side)]
                >> KeywordAttribute("action", self.m_actions)[set(r.chara.aiType)]
                >> !IntAttribute("param", AiParameterRange)[set(r.chara.aiParameter)] >> str_p("/>")[at([&] {
                      r.chara.unit = r.unit.unit;
                      r.chara.unitName = r.unit.name;
                      OnAddCharaElement(r.chara, world, compile.Block());
                  })];
            // This record is not reset, but cell, way and effect are all required attributes, so
            // each addmap overwrites every field it uses.
            addmap = str_p("<addmap") >> unit >> IntAttribute("index", CellRange)[set(r.addMap.cell)]
                >> KeywordAttribute("way", self.m_ways)[set(r.addMap.way)]
                >> KeywordAttribute("effect", self.m_arrivalEffects)[set(r.addMap.effect)] >> str_p("/>")[at([&] {
                      r.addMap.unit = r.unit.unit;
                      r.addMap.unitName = r.unit.name;
                      OnAddMapElement(r.addMap, world, compile.Block());
                  })];
            // Deletion needs only the unit, so it resolves the reference directly instead of
            // filling a record.
            delchara = str_p("<delchara") >> unit >> str_p("/>")[at([&] {
                           EmitDeleteUnit(ResolveElementUnit(r.unit.unit, r.unit.name, world), compile.Block());
                       })];
            // The exit effect keyword (DEATH 0, REMOVE 1) is stored as the exit's way and is
            // pushed as such for the exit mode.
            delmap = str_p("<delmap") >> unit >> KeywordAttribute("effect", self.m_exitEffects)[set(r.exit.way)]
                >> str_p("/>")[at([&] {
                      r.exit.unit = r.unit.unit;
                      r.exit.unitName = r.unit.name;
                      OnExitElement(r.exit, world, compile.Block());
                  })];
            // Like deletion, equipping needs only the resolved unit.
            setweapon = str_p("<setweapon") >> unit >> str_p("/>")[at([&] {
                            EmitEquipWeapons(ResolveElementUnit(r.unit.unit, r.unit.name, world), compile.Block());
                        })];
            // The ctrl keyword gives cut-in number 0, 1 or 2, which is pushed for the cut-in mode.
            fantazm = str_p("<fantazm") >> KeywordAttribute("ctrl", self.m_cutIns)[set(r.value)]
                >> str_p("/>")[at([&] { EmitCutIn(r.value, compile.Block()); })];
            // phase_init and data_ref take no attributes and compile to one command each.
            phaseInit = str_p("<phase_init") >> str_p("/>")[at([&] { compile.AdvancePhase(); })];
            dataRef = str_p("<data_ref") >> str_p("/>")[at([&] { compile.CommitResults(); })];
            // A body is any sequence of these elements, in any order, including an empty one.
            body = *(msg | state | bgm | se | fade | wait | call | addchara | addmap | delchara | delmap | setweapon
                     | fantazm | phaseInit | dataRef);

            // factory, map and effect come before any function, so their actions act on the
            // program itself and never touch a block.
            factory = str_p("<factory") >> KeywordAttribute("id", self.m_factories)[set(r.value)]
                >> str_p("/>")[at([&] { program.SetStageType(r.value); })];
            // The src name is looked up as a config-table id, which becomes the program's map id.
            map = str_p("<map") >> BlanklessTextAttribute("src")[set(r.name)]
                >> str_p("/>")[at([&] { program.SetMapId(ConfigTable.FindId(r.name)); })];
            effect = str_p("<effect") >> BlanklessTextAttribute("src")[set(r.name)]
                >> str_p("/>")[at([&] { compile.LoadEffects(r.name); })];
            // Entries take unit ids in file order; the counter is never reset within one parser.
            unitName = str_p("<map") >> BlanklessTextAttribute("slg")[set(r.name)]
                >> str_p("/>")[at([&] { program.RegisterUnitName(r.name, r.nextUnitId++); })];
            ids = str_p("<id>") >> *unitName >> "</id>";
            // A declaration registers a function name so that functions defined before its body
            // can already call it.
            declaration = str_p("<fun") >> BlanklessTextAttribute("name")[set(r.name)]
                >> str_p("/>")[at([&] { program.DeclareStageFunction(r.name); })];
            def = str_p("<def>") >> *declaration >> "</def>";
            // Opening the tag starts the function's block, and the closing tag appends a return,
            // so every function ends with one even when its body is empty.
            function = str_p("<fun") >> BlanklessTextAttribute("name")[set(r.name)]
                >> str_p(">")[at([&] { compile.BeginFunction(r.name); })] >> body
                >> str_p("</fun>")[at([&] { compile.Return(); })];
            // ids precedes every function, so all unit names are in the table before any unit
            // reference inside a function is checked against it.
            root = str_p("<slg>") >> factory >> map >> !effect >> *self.m_train >> ids >> !def >> *function
                >> "</slg>";
        }
        Parser::classic::rule<ScannerT> unit, msg, state, bgm, se, fade, wait, call, addchara, addmap, delchara,
            delmap, setweapon, fantazm, phaseInit, dataRef, body, factory, map, effect, unitName, ids, declaration, def,
            function, root;
        const Parser::classic::rule<ScannerT>& start() const { return root; }
    };

private:
    CStageCompiler& m_compiler;
    // Mutable because the grammar builds its definition from a const parser, yet the actions must
    // write these records.
    mutable ElementRecords m_records;
    train_grammar m_train;
    // The keyword tables are members, so the rules can refer to them for as long as the parser
    // lives.
    const CSideSymbols m_sides;
    const CBoolKeywords m_bools;
    const CSoundCtrlKeywords m_soundCtrls;
    const CFadeDirSymbols m_fadeDirs;
    const CFadeColorSymbols m_colours;
    const CWaitKindSymbols m_waitKinds;
    const CFactoryKeywords m_factories;
    const CPhaseKeywords m_phases;
    const CActionKeywords m_actions;
    const CWayKeywords m_ways;
    const CArrivalEffectKeywords m_arrivalEffects;
    const CExitEffectKeywords m_exitEffects;
    const CCutInKeywords m_cutIns;
};

} // namespace

bool LoadStageFile(const std::string& fileName, CWorld& world)
{
    // One compiler serves the whole file, so names that were not found are logged together after
    // the parse.
    const Parser::DataText text = Parser::ReadDataText(fileName);
    CStageCompiler compiler(world, fileName);
    Parser::ParseReadText(fileName, text, CSlgParser(compiler));
    compiler.UnknownIds().Log(fileName, text);
    // Only whether the file could be read is returned; the parse's own result is not used.
    return text.read;
}

Parser::ParseStop ParseStageText(std::string_view text, CWorld& world, const std::string& source)
{
    CStageCompiler compiler(world, source);
    // Unlike LoadStageFile, names that were not found are collected but not logged, and the caller
    // gets the parse's stop point.
    return Parser::ParseDataText(text, CSlgParser(compiler));
}

} // namespace QLN::SLG
