// The data lint for the battles: every stage file of the scenario list
// compiles to its end, every name it uses resolves, its units are made,
// equipped and placed in that order on cells of their map, and the map
// effects hold the clips the arrival, exit and cut-in modes play. A copy
// broken on purpose shows that the lint catches what it looks for.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "database/scenario_list.h"
#include "framework/config_table.h"
#include "framework/movie/symbol_library.h"
#include "framework/movie/symbol_record.h"
#include "framework/name_table.h"
#include "framework/parser/data_grammar.h"
#include "stages/stage_classes.h"
#include "tactics/map/map.h"
#include "tactics/modes/unit_event_modes.h"
#include "tactics/stage/stage_event_commands.h"
#include "tactics/stage/stage_file.h"
#include "tactics/world/world.h"
#include "tests/data/demo_folders.h"
#include "tests/data/demo_story_world.h"
#include "tests/data/parse_stops.h"

namespace QLN {
namespace {

using SLG::CWorld;

// What the lint knows of one unit while it walks the file.
struct UnitTrack {
    // Zero means the lint has not yet seen the unit made, and it is the value a fresh entry takes
    // when `units_[id]` first meets an id; each later element expects one exact value here.
    int step = 0;   // 1 made, 2 equipped, 3 placed
    std::string character;
};

// Walks a compiled stage file's elements in file order and answers every
// problem found, one line each.
class CStageLint {
public:
    // The map id is read from the world's compiled stage program, so the stage text must already
    // be parsed into `world` before a lint is built.
    CStageLint(CWorld& world, const std::string& fileName) : world_(world), fileName_(fileName)
    {
        map_.Load(ConfigTable.GetFileNameById(world.GetStageProgram().GetMapId()));
    }

    // Finds tags in text order. An opening `<def>` turns skipping on and `</def>` turns it off, so
    // nothing declared inside `def` is checked, the `def` tag included. Other closing tags are
    // ignored. For example, `<call name="X"/>` gives the tag name "call" and the attribute map
    // {name: X}. Problems gather across calls, so each text needs a fresh lint.
    std::vector<std::string> Check(const std::string& text)
    {
        static const std::regex element(R"(<(/?)(\w+)((?:\s+\w+="[^"]*")*)\s*(/?)>)");
        static const std::regex attribute(R"re((\w+)="([^"]*)")re");
        bool inDeclarations = false;
        for (std::sregex_iterator at(text.begin(), text.end(), element), end; at != end; ++at) {
            const std::string name = (*at)[2];
            if ((*at)[1] == "/") {
                if (name == "def") inDeclarations = false;
                continue;
            }
            std::map<std::string, std::string> attributes;
            const std::string attributeText = (*at)[3];
            for (std::sregex_iterator each(attributeText.begin(), attributeText.end(), attribute), last; each != last;
                 ++each)
                attributes[(*each)[1]] = (*each)[2];
            if (name == "def") inDeclarations = true;
            if (!inDeclarations) CheckElement(name, attributes);
        }
        return problems_;
    }

private:
    using Attributes = std::map<std::string, std::string>;

    void Problem(const std::string& what) { problems_.push_back(fileName_ + ": " + what); }

    // The tag name matches at most one branch. `a.at` throws `std::out_of_range` when a required
    // attribute is absent, and that ends the test with an exception instead of a problem line.
    void CheckElement(const std::string& name, const Attributes& a)
    {
        if (name == "addchara") Make(a);
        // Equipping moves a unit from step 1 to step 2.
        if (name == "setweapon") Step(UnitOf(a), 1, 2, "equipped before it is made");
        if (name == "addmap") {
            // Placing needs step 2. The cell index is then checked on the loaded map, so an index
            // that `GetCell` does not find, such as one past the last cell, is reported.
            Step(UnitOf(a), 2, 3, "placed before it is made and equipped");
            if (map_.GetCell(Number(a, "index")) == nullptr) Problem("no cell " + a.at("index") + " on the map");
        }
        if (name == "delmap" || name == "delchara") Used(UnitOf(a));
        if (name == "msg") Message(a);
        // A `bgm` or `se` tag without an `id` is not resolved.
        if (name == "bgm" && a.contains("id")) Resolve(BgmNames, a.at("id"), "music");
        if (name == "se" && a.contains("id")) Resolve(SeNames, a.at("id"), "sound");
        if (name == "call") Call(a.at("name"));
    }

    void Make(const Attributes& a)
    {
        // `no="-1"` spawns with the battle's next automatic id, as the spawn mode does.
        const bool automatic = a.contains("no") && Number(a, "no") < 0;
        // Automatic ids follow the order of the `no="-1"` tags in the file. Two such tags take
        // `FirstAutomaticId` and `FirstAutomaticId + 1`.
        const int unit = automatic ? nextAutomaticId_++ : UnitOf(a);
        UnitTrack& track = units_[unit];
        if (track.step != 0) Problem(Unit(unit) + " is made twice");
        track.step = 1;
        track.character = a.at("chara");
        Resolve(CharaIdNames, track.character, "character");
        // `train` is required. A negative value means no set, and only a set that is not negative
        // must be found.
        const int set = Number(a, "train");
        const SLG::CStageProgram& program = world_.GetStageProgram();
        const CCharaProgress* record = program.FindTrainingSet(set);
        if (set >= 0 && record == nullptr) Problem(Unit(unit) + ": no training set " + std::to_string(set));
        const bool playerSide = a.at("phase") == "PLAYER";
        // Only the `PLAYER` phase counts as player side, so any other phase needs a set. A
        // player-side set may exist but must carry no items.
        if (!playerSide && set < 0) Problem(Unit(unit) + ": enemies and neutrals need a training set");
        if (playerSide && record != nullptr && !record->items.empty())
            Problem(Unit(unit) + ": a player-side training set holds items");
    }

    void Message(const Attributes& a)
    {
        // An explicit `chara` names the speaker. Otherwise the speaker is the character recorded
        // when the unit was made earlier in file order.
        std::string character;
        if (a.contains("chara")) {
            character = a.at("chara");
        } else {
            const int unit = UnitOf(a);
            Used(unit);
            character = units_[unit].character;
        }
        const int face = FaceNames.Find(character);
        if (face < 0) Problem("no face for " + character);
        if (SLG::FindFaceExpression(world_, face, a.at("face")) < 0)
            Problem("no expression " + a.at("face") + " of " + character);
    }

    void Call(const std::string& name)
    {
        const SLG::CStageProgram& program = world_.GetStageProgram();
        const int id = program.FindFunctionId(name);
        // Ids from zero up to `FunctionIdBase` are preset and need no body. A negative id, as an
        // unknown name gives, is never preset, so it must have a block or a named state.
        const bool preset = id >= 0 && id < SLG::CStageProgram::FunctionIdBase;
        if (!preset && program.FindFunctionBlock(id) == nullptr && !IsNamedState(name))
            Problem("call of " + name + ", which has no body");
    }

    // A declared function that the stage's class plays by code.
    bool IsNamedState(const std::string& name) const
    {
        // The class registry is filled only for this one creation and cleared right after. This
        // happens on every call, so nothing stays registered between lookups.
        SLG::RegisterStageClasses();
        const std::unique_ptr<SLG::CStage> stage = SLG::CreateStage(world_.GetStageProgram().GetStageType());
        SLG::ClearStageClasses();
        const auto* script = dynamic_cast<const SLG::CStageScript*>(stage.get());
        // A stage that is not a `CStageScript` has no named states, so the call is reported.
        if (script == nullptr) return false;
        const std::vector<SLG::NamedState>& named = script->GetDescription().namedStates;
        return std::any_of(named.begin(), named.end(), [&](const SLG::NamedState& state) { return state.name == name; });
    }

    // The unit id by `no`, or by `slg` through the id list; a name the list
    // lacks is a problem.
    int UnitOf(const Attributes& a)
    {
        // `no` wins over `slg` when both are present.
        if (a.contains("no")) return Number(a, "no");
        const std::string& name = a.at("slg");
        const int id = world_.GetStageProgram().FindUnitId(name);
        // The unknown name's negative id is still returned and used as a key, so later steps of
        // that unit are tracked under it.
        if (id < 0) Problem("unit name " + name + " is not in the id list");
        return id;
    }

    // The step is set to `after` even when it was wrong. For example, removing `setweapon` for S2
    // leaves unit 4 at step 1, and its `addmap` then reports "is placed before it is made and
    // equipped".
    void Step(int unit, int before, int after, const char* fault)
    {
        UnitTrack& track = units_[unit];
        if (track.step != before) Problem(Unit(unit) + " is " + fault);
        track.step = after;
    }

    void Used(int unit)
    {
        // Only being made is required. Removing or speaking for a unit that was never placed is
        // not reported.
        if (units_[unit].step == 0) Problem(Unit(unit) + " is used before it is made");
    }

    static std::string Unit(int id) { return "unit " + std::to_string(id); }

    void Resolve(const CNameTable& names, const std::string& name, const char* kind)
    {
        if (names.Find(name) < 0) Problem(std::string("unknown ") + kind + " " + name);
    }

    // `std::stoi` throws on text that does not start with a number.
    static int Number(const Attributes& a, const char* key) { return std::stoi(a.at(key)); }

    CWorld& world_;
    std::string fileName_;
    SLG::Map::CMap map_;
    std::map<int, UnitTrack> units_;
    // The counter starts where the spawn mode starts its automatic ids, so ids given to `no="-1"`
    // units match the game's ids.
    int nextAutomaticId_ = SLG::CSpawnUnitMode::FirstAutomaticId;
    std::vector<std::string> problems_;
};

class DemoBattleLint : public testing::TestWithParam<const char*> {
protected:
    // The test parameter picks the demo tree that the story world is built from.
    DemoBattleLint() : story_(GetParam()) {}

    std::unique_ptr<CWorld> MakeWorld()
    {
        // Each world is fresh and shares only the story's game, so one file's compiled functions
        // and units never reach another file's lint.
        auto world = std::make_unique<CWorld>();
        world->game = story_.context.game;
        return world;
    }

    // The file compiled into a fresh world, then linted; the file's parse
    // stops count as problems.
    std::vector<std::string> Lint(const std::string& fileName, const std::string& text)
    {
        std::unique_ptr<CWorld> world = MakeWorld();
        // Parsing comes first because the lint's constructor and lookups read the program that
        // this parse fills.
        const Parser::ParseStop stop = SLG::ParseStageText(text, *world);
        std::vector<std::string> problems = CStageLint(*world, fileName).Check(text);
        // A parse stop is appended after the lint's own problems, with the byte offset where it
        // stopped.
        if (!stop.matched) problems.push_back(fileName + ": the parse stopped at byte " + std::to_string(stop.stopOffset));
        return problems;
    }

    DemoData::DemoStoryWorld story_;
};

// Joining the problems lets one `EXPECT_EQ` against "" print every problem at once. An empty list
// gives "".
std::string Lines(const std::vector<std::string>& problems)
{
    std::string lines;
    for (const std::string& problem : problems) lines += problem + "\n";
    return lines;
}

TEST_P(DemoBattleLint, StageFilesCompileWholeWithEveryNameResolved)
{
    int linted = 0;
    for (const auto& [number, scenario] : story_.Database().scenarios.scenarios)
        for (const CScenarioStep& step : scenario.steps) {
            // Only battle steps name a stage file.
            if (step.kind != CScenarioStep::Battle) continue;
            const std::string fileName = scenario.GetStepFile(step.id);
            const Parser::DataText text = Parser::ReadDataText(fileName);
            // The later chapters' battles come with their own stage files.
            if (!text.read) continue;
            ++linted;
            std::unique_ptr<CWorld> world = MakeWorld();
            // The loader's own path is checked too, and its report of parse stops must be empty.
            EXPECT_EQ(DemoData::ParseStops([&] { SLG::LoadStageFile(fileName, *world); }), "") << fileName;
            EXPECT_EQ(Lines(Lint(fileName, text.joined)), "");
        }
    // The skip for unread files could pass every step silently, so the first chapter's battle must
    // exist and at least one file must have been linted.
    const CScenario* first = story_.Database().scenarios.Find(story_.Database().scenarios.names.Find("01_C"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Parser::ReadDataText(first->GetStepFile(1)).read) << "the first chapter's battle";
    EXPECT_GE(linted, 1);
}

TEST_P(DemoBattleLint, ABrokenCopyFailsTheLint)
{
    const std::string fileName = "data1/stage/c01.xml";
    const Parser::DataText text = Parser::ReadDataText(fileName);
    ASSERT_TRUE(text.read);
    // The intact copy must lint clean first, so each expected problem below comes from its edit
    // alone.
    ASSERT_EQ(Lines(Lint(fileName, text.joined)), "");
    struct Case {
        const char* name;
        std::string from;
        std::string to;
        const char* problem;
    };
    // Each case swaps the first match of `from` for `to` and looks for the problem text. The
    // second case removes N1 at the start of `START`, before N1 is made.
    const std::vector<Case> cases = {
        {"misspelt function", "<call name=\"OPENING_TALK\"/>", "<call name=\"OPENING_TLAK\"/>", "OPENING_TLAK"},
        {"unit used before it is made", "<fun name=\"START\">", "<fun name=\"START\"><delmap slg=\"N1\" effect=\"DEATH\"/>",
         "unit 6 is used before it is made"},
        {"placed before it is equipped", "<setweapon slg=\"S2\"/>", "", "unit 4 is placed"},
    };
    for (const Case& c : cases) {
        std::string broken = text.joined;
        const size_t at = broken.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.name;
        broken.replace(at, c.from.size(), c.to);
        // This is a substring search, so other problems caused by the same edit do not fail the
        // case.
        EXPECT_NE(Lines(Lint(fileName, broken)).find(c.problem), std::string::npos) << c.name;
    }
}

TEST_P(DemoBattleLint, MapEffectsHoldTheClipsOfTheEffectModes)
{
    // `SeNames` is a global. It is reset and reloaded from this tree's `SE_ID` file before the
    // effects are loaded.
    SeNames = CNameTable();
    SeNames.LoadIdFile(ConfigTable.GetFileName("SE_ID"));
    CSymbolLibrary effects;
    EXPECT_EQ(DemoData::ParseStops([&] { LoadSymbolFile(effects, ConfigTable.GetFileName("MAP_EFFECT")); }), "");
    struct Case {
        const char* name;
        bool ends;
        size_t firstLayerKeyframes;   // at least
    };
    // `ends` must match exactly, so a clip listed false may hold no end node on any layer. The
    // count is a minimum of shown keyframes on the first layer, for example at least 4 for BOM.
    const Case cases[] = {
        {"ARIVE", true, 3}, {"BOM", true, 4}, {"EXIT", true, 3}, {"FANTAZM_INTRO", false, 1}, {"FANTAZM_UP", false, 1},
        {"DAMAGE", true, 2}, {"SPIRIT_RED", true, 3}, {"SPIRIT_BLUE", true, 3},
    };
    for (const Case& c : cases) {
        const auto* clip = dynamic_cast<const CMovieClipRecord*>(effects.FindSymbol(effects.GetNames().Find(c.name)));
        ASSERT_NE(clip, nullptr) << c.name;
        ASSERT_FALSE(clip->layers.empty()) << c.name;
        bool ends = false;
        for (const CLayerRecord& layer : clip->layers)
            for (const CKeyframeRecord& keyframe : layer.keyframes) {
                // An end node on any layer sets this flag.
                ends |= keyframe.special && keyframe.nodeKind == NodeKindEnd;
                // The second parameter of a sound keyframe below zero is taken as a sound that the
                // table lacks.
                if (keyframe.special && keyframe.nodeKind == NodeKindSound)
                    EXPECT_GE(keyframe.parameters[1], 0) << c.name << " plays a sound the sound table lacks";
            }
        size_t shown = 0;
        // Special keyframes such as end and sound nodes are left out of the shown count.
        for (const CKeyframeRecord& keyframe : clip->layers[0].keyframes) shown += keyframe.special ? 0 : 1;
        EXPECT_EQ(ends, c.ends) << c.name;
        EXPECT_GE(shown, c.firstLayerKeyframes) << c.name;
    }
}

// Every test runs once on the loose tree and once on the packed tree, named Loose and Packed.
INSTANTIATE_TEST_SUITE_P(Trees, DemoBattleLint, testing::Values(DemoData::LooseTree, DemoData::PackedTree),
                         [](const auto& info) { return std::string(info.param == DemoData::LooseTree ? "Loose" : "Packed"); });

} // namespace
} // namespace QLN
