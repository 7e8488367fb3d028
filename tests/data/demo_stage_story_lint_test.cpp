// The data lint for the stages' story: every name a stage class looks for
// (its rules' units and events, the states it plays by code, the fighters of
// its duels, the units and events of the boss sequences) is in its stage
// file; the duels' weapons are held by their fighters; QUENNA's stages can
// bring DUSKEN on; the last stage's effects hold a trap clip that ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "database/chara_status.h"
#include "database/game_database.h"
#include "framework/movie/symbol_library.h"
#include "framework/movie/symbol_record.h"
#include "framework/name_table.h"
#include "stages/stage_classes.h"
#include "stages/stage_duel.h"
#include "tactics/map/one_shot_clip.h"
#include "tactics/stage/stage_file.h"
#include "tactics/world/world.h"
#include "tests/data/demo_files.h"
#include "tests/data/demo_story_world.h"

namespace QLN {
namespace {

using SLG::CWorld;

// What a stage file must name for its class.
struct StoryNames {
    // Unit names that the stage program must resolve to a unit id of zero or more.
    std::set<std::string> units;
    std::set<std::string> events;   // functions with a body
    std::set<std::string> declared;   // functions the class plays by code
};

// Both names of a condition term are units; an empty name is skipped.
void AddTermNames(const SLG::ConditionTerm& term, StoryNames& names)
{
    for (const std::string* name : {&term.name, &term.otherName})
        if (!name->empty()) names.units.insert(*name);
}

// Collects each rule's term units, its optional withdraw unit and its event name, then the table's
// retry events, all of which must be functions with a body.
void AddRuleNames(const SLG::StageRuleTable& table, StoryNames& names)
{
    for (const SLG::StageRule& rule : table.rules) {
        for (const SLG::ConditionTerm& term : rule.terms) AddTermNames(term, names);
        if (!rule.withdrawName.empty()) names.units.insert(rule.withdrawName);
        names.events.insert(rule.eventName);
    }
    names.events.insert(table.retryEvents.begin(), table.retryEvents.end());
}

// The names the boss sequences, written in code, look for.
void AddBossSequenceNames(int stageType, StoryNames& names)
{
    // These sequences are written in code rather than in the rule tables, so their names are added
    // by stage type; T05 and H05 share one sequence.
    if (stageType == SLG::StageT05 || stageType == SLG::StageH05) {
        names.units.insert({"QUENNA", "OSKEL", "MOLDRAN", "DUSKEN"});
        names.events.insert({"QUENNA_TETTAI", "MOLDRAN_TETTAI"});
    }
    if (stageType == SLG::StageC06) {
        names.units.insert({"WOLLIS", "MERRIT"});
        names.events.insert({"WOLLIS_TETTAI", "MERRIT_DEATH"});
    }
}

// A named state whose name equals a duel row's name makes that duel's fighters required units.
const std::vector<const SLG::DuelRow*> Duels = {&SLG::OskelVsMoldran, &SLG::OskelWithVestorVsMoldran,
                                                &SLG::IsoldVsMerrit, &SLG::PellanVsMerrit};

StoryNames NamesOfStageClass(int stageType)
{
    StoryNames names;
    // The class registry is filled only long enough to create the stage; the created stage is kept
    // and used after the registry is cleared.
    SLG::RegisterStageClasses();
    const std::unique_ptr<SLG::CStage> stage = SLG::CreateStage(stageType);
    SLG::ClearStageClasses();
    const auto* script = dynamic_cast<const SLG::CStageScript*>(stage.get());
    // A stage that is not a script class requires no names, has no events, and so is not counted
    // as a story.
    if (script == nullptr) return names;
    for (const SLG::StageStateEntry& entry : script->GetDescription().states)
        if (entry.rules != nullptr) AddRuleNames(*entry.rules, names);
    for (const SLG::NamedState& state : script->GetDescription().namedStates) {
        // Every named state must be declared, whether or not it is a duel.
        names.declared.insert(state.name);
        for (const SLG::DuelRow* duel : Duels) {
            if (state.name != duel->name) continue;
            names.units.insert({duel->attacker, duel->defender});
            // A duel without a support defender adds only its attacker and defender.
            if (duel->supportDefender != nullptr) names.units.insert(duel->supportDefender);
        }
    }
    AddBossSequenceNames(stageType, names);
    return names;
}

// One `addchara` of a stage file: the character and the training set.
struct Spawn {
    std::string character;
    // Stays -1 unless an addchara tag sets it.
    int trainingSet = -1;
};

// The lines are joined with nothing between them, and the regex wants slg, train and chara in that
// order; a later tag with the same slg name replaces the earlier one.
std::map<std::string, Spawn> SpawnsByUnitName(const std::string& fileName)
{
    std::string text;
    for (const std::string& line : DemoData::Lines(fileName)) text += line;
    static const std::regex addchara(R"re(<addchara slg="(\w+)" train="(-?\d+)" chara="(\w+)")re");
    std::map<std::string, Spawn> spawns;
    for (std::sregex_iterator at(text.begin(), text.end(), addchara), end; at != end; ++at)
        spawns[(*at)[1]] = {(*at)[3], std::stoi((*at)[2])};
    return spawns;
}

class DemoStageStoryLint : public testing::TestWithParam<const char*> {
protected:
    // The story world is built once per test from the tree under test, and every world compiled by
    // the test shares its game.
    DemoStageStoryLint() : story_(GetParam()) {}

    // Each call compiles into a new world, so stage files do not share state.
    std::unique_ptr<CWorld> Compile(const std::string& fileName)
    {
        auto world = std::make_unique<CWorld>();
        world->game = story_.context.game;
        SLG::LoadStageFile(fileName, *world);
        return world;
    }

    // The unit made as the spawn mode makes it; its weapons are database ids.
    bool MakeStatus(const Spawn& spawn, CWorld& world, CUnitStatus& status)
    {
        const int character = CharaIdNames.Find(spawn.character);
        // When the stage program has no training set with this number, as for -1 when no such set
        // exists, a progress holding only the character id is used instead.
        const CCharaProgress* set = world.GetStageProgram().FindTrainingSet(spawn.trainingSet);
        CCharaProgress fresh;
        fresh.characterId = character;
        return story_.Database().charas.SetupUnit(status, character, set != nullptr ? *set : fresh, 0);
    }

    DemoData::DemoStoryWorld story_;
};

TEST_P(DemoStageStoryLint, StageFilesHoldEveryNameTheirClassesUse)
{
    int stories = 0;
    // Nine stage files are checked here; c01 is left out of this list.
    for (const char* file : {"t02", "t03", "t04", "t05", "h02", "h03", "h04", "h05", "c06"}) {
        const std::string fileName = std::string("data1/stage/") + file + ".xml";
        const std::unique_ptr<CWorld> world = Compile(fileName);
        const SLG::CStageProgram& program = world->GetStageProgram();
        const StoryNames names = NamesOfStageClass(program.GetStageType());
        // A stage counts as telling a story when its class names at least one event.
        stories += names.events.empty() ? 0 : 1;
        for (const std::string& unit : names.units)
            EXPECT_GE(program.FindUnitId(unit), 0) << fileName << ": no unit name " << unit;
        for (const std::string& event : names.events)
            EXPECT_NE(program.FindFunctionBlock(program.FindFunctionId(event)), nullptr)
                << fileName << ": no function " << event;
        for (const std::string& state : names.declared)
            EXPECT_GE(program.FindFunctionId(state), SLG::CStageProgram::FunctionIdBase)
                << fileName << ": " << state << " is not declared";
    }
    // All nine listed stages must have a class that names events.
    EXPECT_EQ(stories, 9) << "every stage after the first tells a story";
}

TEST_P(DemoStageStoryLint, DuelFightersHoldTheWeaponsTheirDuelsName)
{
    struct Case {
        const char* fileName;
        const SLG::DuelRow* duel;
    };
    // Each duel is paired with the stage file that spawns its fighters.
    const Case cases[] = {{"data1/stage/t02.xml", &SLG::OskelVsMoldran},
                          {"data1/stage/t02.xml", &SLG::OskelWithVestorVsMoldran},
                          {"data1/stage/c06.xml", &SLG::IsoldVsMerrit},
                          {"data1/stage/c06.xml", &SLG::PellanVsMerrit}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duel->name);
        const std::unique_ptr<CWorld> world = Compile(c.fileName);
        const std::map<std::string, Spawn> spawns = SpawnsByUnitName(c.fileName);
        // The attacker is looked up by the unit name used in the stage file, not by its character
        // key.
        const auto fighter = spawns.find(c.duel->attacker);
        ASSERT_NE(fighter, spawns.end()) << c.fileName << " never makes " << c.duel->attacker;
        CUnitStatus status;
        ASSERT_TRUE(MakeStatus(fighter->second, *world, status)) << fighter->second.character;
        const int weapon = WeaponIdNames.Find(c.duel->weapon);
        ASSERT_GE(weapon, 0) << c.duel->weapon;
        // The weapon must be among the weapon ids SetupUnit gives the fighter's status.
        EXPECT_NE(std::find(status.weaponIds.begin(), status.weaponIds.end(), weapon), status.weaponIds.end())
            << c.duel->attacker << " does not hold " << c.duel->weapon;
    }
}

TEST_P(DemoStageStoryLint, QuennasStagesCanBringDuskenOnInHerPlace)
{
    for (const char* fileName : {"data1/stage/t05.xml", "data1/stage/h05.xml"}) {
        SCOPED_TRACE(fileName);
        const std::unique_ptr<CWorld> world = Compile(fileName);
        EXPECT_GE(world->GetStageProgram().FindUnitId("DUSKEN"), 0);
        // DUSKEN is made with training set 0, so that set must exist in both stages.
        ASSERT_NE(world->GetStageProgram().FindTrainingSet(0), nullptr);
        CUnitStatus status;
        EXPECT_TRUE(MakeStatus({"ENEMY_DUSKEN", 0}, *world, status));
        EXPECT_FALSE(status.weaponIds.empty()) << "DUSKEN arrives armed";
    }
}

TEST_P(DemoStageStoryLint, TheLastStageEffectsHoldATrapClipThatEnds)
{
    const std::unique_ptr<CWorld> world = Compile("data1/stage/c06.xml");
    CSymbolLibrary& effects = world->GetStageProgram().GetEffects();
    const auto* clip = dynamic_cast<const CMovieClipRecord*>(effects.FindSymbol(effects.GetNames().Find("TRAP")));
    ASSERT_NE(clip, nullptr) << "c06's effect file has no TRAP movie clip";
    ASSERT_FALSE(clip->layers.empty());
    bool ends = false;
    std::vector<int> sounds;
    for (const CLayerRecord& layer : clip->layers)
        for (const CKeyframeRecord& keyframe : layer.keyframes) {
            // An end keyframe in any layer counts, while the steps and sounds below are taken
            // differently.
            ends |= keyframe.special && keyframe.nodeKind == NodeKindEnd;
            // The second parameter of a special sound keyframe is taken as its sound effect id.
            if (keyframe.special && keyframe.nodeKind == NodeKindSound) sounds.push_back(keyframe.parameters[1]);
        }
    const auto& steps = clip->layers[0].keyframes;
    EXPECT_TRUE(ends) << "a clip that never ends keeps the trap waiting";
    // Only the first layer's steps are counted: exactly four keyframes that are not special.
    EXPECT_EQ(std::count_if(steps.begin(), steps.end(), [](const CKeyframeRecord& k) { return !k.special; }), 4);
    // The clip plays exactly one sound, the TRAP sound effect.
    EXPECT_EQ(sounds, std::vector<int>{SeNames.Find("TRAP")});
    // Without this, a missing TRAP sound name could make the comparison above match on a not-found
    // value.
    EXPECT_GE(SeNames.Find("TRAP"), 0);
    EXPECT_NE(SLG::CreateEffectClip(effects, "TRAP"), nullptr);
}

// The message panel shown before its line would open a map talk on an
// empty window and a blank name plate: in every function the panel is
// shown only once a line was given to it since it was last hidden.
TEST_P(DemoStageStoryLint, EveryTalkOpensWithItsFirstLine)
{
    int talks = 0;
    // Unlike the name check, this list also covers c01.
    for (const char* file : {"c01", "t02", "t03", "t04", "t05", "h02", "h03", "h04", "h05", "c06"}) {
        const std::string fileName = std::string("data1/stage/") + file + ".xml";
        const std::vector<std::string> lines = DemoData::Lines(fileName);
        ASSERT_FALSE(lines.empty()) << fileName;
        bool spoken = false;
        for (size_t at = 0; at < lines.size(); ++at) {
            const std::string& line = lines[at];
            // Reaching a function or hiding the panel clears the given line; the clearing is
            // checked before the line's own message, so a message on the same line still counts.
            if (line.find("<fun ") != std::string::npos || line.find("<state visible=\"false\"/>") != std::string::npos)
                spoken = false;
            spoken |= line.find("<msg ") != std::string::npos;
            // Only showing the panel is checked; the check passes when a message was seen earlier
            // in the same function since the panel was last hidden.
            if (line.find("<state visible=\"true\"/>") == std::string::npos) continue;
            ++talks;
            // The reported file line counts from 1.
            EXPECT_TRUE(spoken) << fileName << ", line " << at + 1 << ": the talk opens on an empty window";
        }
    }
    // Guards against the visible="true" text not being matched at all, which would let every stage
    // pass with no talk checked.
    EXPECT_GT(talks, 0) << "the stages hold talks";
}

// Both trees run every test in this suite, named with the Loose and Packed suffixes.
INSTANTIATE_TEST_SUITE_P(Trees, DemoStageStoryLint, testing::Values(DemoData::LooseTree, DemoData::PackedTree),
                         [](const auto& info) { return std::string(info.param == DemoData::LooseTree ? "Loose" : "Packed"); });

} // namespace
} // namespace QLN
