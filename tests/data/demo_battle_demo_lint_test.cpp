// The data lint of the battle demo's pictures and sounds: every character's
// pose file holds the thirteen poses on loaded fighter pictures standing on
// their foot point; every weapon with a demo symbol has an animation file
// that defines its wielder's stance and four clips that end, names only its
// own symbols and the opponent's poses, and speaks no line its attack lists
// lack; one weapon keeps the map's effect; the cut-in file holds every name
// the scene asks for; and every sound these files play is in the sound table.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/demo/battle_demo.h"
#include "battle/demo/demo_chara.h"
#include "battle/demo/demo_msg.h"
#include "database/face_map.h"
#include "database/game_database.h"
#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "framework/movie/symbol_library.h"
#include "framework/movie/symbol_record.h"
#include "framework/name_table.h"
#include "tests/data/demo_files.h"
#include "tests/data/demo_folders.h"
#include "tests/data/parse_stops.h"
#include "tests/support/database_start.h"

namespace QLN {
namespace {

using Demo::CDemoChara;

constexpr int FrameLimit = 400;
constexpr int FighterWidth = 96;
constexpr int FighterHeight = 128;

// The names a weapon file may show of the party it strikes.
const char* const OpponentNames[] = {"DEF_HIT",      "DEF_AVOID",      "DEF_DEFENCE",      "DEF_DEFAULT",
                                     "DEF_HIT_SIZE", "DEF_AVOID_SIZE", "DEF_DEFENCE_SIZE", "DEF_DEFAULT_SIZE",
                                     "DEF_HIT_ROTATE", "DEF_AVOID_ROTATE", "DEF_DEFENCE_ROTATE", "DEF_DEFAULT_ROTATE"};

struct PoseName {
    const char* name;
    int type;
};
// DEFAULT may be a breathing clip; every other pose is a graphic of its type.
const PoseName Poses[] = {
    {"DAMAGE", GraphicNormal},       {"AVOID", GraphicNormal},        {"DEFENCE", GraphicNormal},
    {"DEATH", GraphicNormal},        {"DEFAULT_SIZE", GraphicSize},   {"DAMAGE_SIZE", GraphicSize},
    {"AVOID_SIZE", GraphicSize},     {"DEFENCE_SIZE", GraphicSize},   {"DEFAULT_ROTATE", GraphicRotate},
    {"DAMAGE_ROTATE", GraphicRotate}, {"AVOID_ROTATE", GraphicRotate}, {"DEFENCE_ROTATE", GraphicRotate},
};
const char* const WeaponClips[] = {"ATTACK", "HIT", "DEFENCE", "AVOID"};

class DemoBattleDemoLint : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        CFileAccessor::SetBaseFolder(DemoData::TreeFolder(GetParam()).string());
        Testing::PrepareDatabaseLoad();
        database_.Load();
        // Sound keyframes take their numbers when their file is read.
        SeNames = CNameTable();
        SeNames.LoadIdFile(ConfigTable.GetFileName("SE_ID"));
    }

    CGameDatabase database_;
};

const CSymbolRecord* Symbol(CSymbolLibrary& library, const std::string& name)
{
    return library.FindSymbol(library.GetNames().Find(name));
}

// A graphic shows a loaded 96 x 128 fighter standing on its foot point.
void ExpectFighterGraphic(CSymbolLibrary& library, const CGraphicRecord& graphic, const std::string& name)
{
    Draw::CSprite sprite;
    library.GetSprites().GetSprite(sprite, graphic.sprite);
    EXPECT_TRUE(sprite.plane) << name << " has no picture";
    EXPECT_EQ(sprite.GetWidth(), FighterWidth) << name;
    EXPECT_EQ(sprite.GetHeight(), FighterHeight) << name;
    EXPECT_EQ(sprite.offsetX, FighterWidth / 2) << name << " does not stand on its foot point";
    EXPECT_EQ(sprite.offsetY, FighterHeight) << name << " does not stand on its foot point";
}

// The stance: a graphic, or a clip whose every keyframe shows a fighter graphic.
void ExpectStance(CSymbolLibrary& library)
{
    const CSymbolRecord* stance = Symbol(library, "DEFAULT");
    ASSERT_NE(stance, nullptr) << "no DEFAULT";
    if (const auto* graphic = dynamic_cast<const CGraphicRecord*>(stance)) return ExpectFighterGraphic(library, *graphic, "DEFAULT");
    const auto& clip = dynamic_cast<const CMovieClipRecord&>(*stance);
    ASSERT_FALSE(clip.layers.empty());
    for (const CLayerRecord& layer : clip.layers)
        for (const CKeyframeRecord& keyframe : layer.keyframes) {
            const auto* graphic = dynamic_cast<const CGraphicRecord*>(library.FindSymbol(keyframe.symbol));
            ASSERT_NE(graphic, nullptr) << "the DEFAULT clip shows something else than a pose";
            ExpectFighterGraphic(library, *graphic, "DEFAULT's frame");
        }
}

// Calls `check` (clip number, keyframe) for every keyframe of the library's clips.
template <typename Check>
void ForEachKeyframe(CSymbolLibrary& library, Check check)
{
    for (const auto& [id, symbol] : library.GetSymbols()) {
        const auto* clip = dynamic_cast<const CMovieClipRecord*>(symbol.get());
        if (!clip) continue;
        for (const CLayerRecord& layer : clip->layers)
            for (const CKeyframeRecord& keyframe : layer.keyframes) check(id, keyframe);
    }
}

// Every sound keyframe of the library names a sound of the sound table.
void ExpectSoundsInTheTable(CSymbolLibrary& library)
{
    ForEachKeyframe(library, [](int id, const CKeyframeRecord& keyframe) {
        if (keyframe.special && keyframe.nodeKind == NodeKindSound) {
            EXPECT_GE(keyframe.parameters[1], 0) << "symbol " << id << " plays a sound the sound table lacks";
        }
    });
}

// The clip, played as the demo plays it, ends; the number of frames it took.
int FramesToEnd(CDemoChara& chara, const char* name)
{
    std::unique_ptr<CNode> clip = chara.CreateByName(name);
    CSceneContext context;
    context.pass = true;
    int frames = 0;
    while (clip && clip->GetState() != 1 && frames < FrameLimit) {
        clip->Dispatch(context);
        ++frames;
    }
    return frames;
}

TEST_P(DemoBattleDemoLint, EveryCharacterHasItsPoses)
{
    ASSERT_EQ(database_.charas.charas.size(), 16u);
    for (const auto& [id, chara] : database_.charas.charas) {
        const std::string file = ConfigTable.GetFileNameById(chara.demoSymbolId);
        SCOPED_TRACE(file);
        ASSERT_FALSE(file.empty()) << "character " << id << " names no pose file";
        CSymbolLibrary poses;
        EXPECT_EQ(DemoData::ParseStops([&] { LoadSymbolFile(poses, file); }), "");
        ExpectStance(poses);
        for (const PoseName& pose : Poses) {
            const auto* graphic = dynamic_cast<const CGraphicRecord*>(Symbol(poses, pose.name));
            ASSERT_NE(graphic, nullptr) << "no graphic " << pose.name;
            EXPECT_EQ(graphic->type, pose.type) << pose.name;
            ExpectFighterGraphic(poses, *graphic, pose.name);
        }
    }
}

TEST_P(DemoBattleDemoLint, EveryWeaponAnimationPlaysAgainstAnyOpponent)
{
    int animated = 0;
    for (const auto& [id, weapon] : database_.weapons.weapons) {
        if (weapon.demoSymbolId < 0) continue;
        ++animated;
        const std::string file = ConfigTable.GetFileNameById(weapon.demoSymbolId);
        SCOPED_TRACE(file);
        CDemoChara chara;
        EXPECT_EQ(DemoData::ParseStops([&] { LoadSymbolFile(chara, file); }), "");
        LoadSymbolFile(chara.GetOpponent(), ConfigTable.GetFileName("POSE_SOLDIER"));
        ExpectStance(chara);
        for (const char* name : WeaponClips) {
            EXPECT_NE(dynamic_cast<const CMovieClipRecord*>(Symbol(chara, name)), nullptr) << name << " is no clip";
            EXPECT_LT(FramesToEnd(chara, name), FrameLimit) << name << " never ends";
        }
        ExpectSoundsInTheTable(chara);
    }
    EXPECT_GT(animated, 0);
}

TEST_P(DemoBattleDemoLint, WeaponFilesNameOnlyTheirOwnSymbolsAndTheOpponentPoses)
{
    std::vector<int> opponentNumbers;
    for (const char* name : OpponentNames) opponentNumbers.push_back(CDemoChara::OpponentNumber(name));
    for (const auto& [id, weapon] : database_.weapons.weapons) {
        if (weapon.demoSymbolId < 0) continue;
        const std::string file = ConfigTable.GetFileNameById(weapon.demoSymbolId);
        SCOPED_TRACE(file);
        for (const char* element : {"graphic", "movieclip"})
            for (const std::string& name : DemoData::AttributeValues(file, element, "name"))
                EXPECT_FALSE(name.starts_with("DEF_")) << "the file defines " << name;
        CDemoChara chara;
        LoadSymbolFile(chara, file);
        ForEachKeyframe(chara, [&](int number, const CKeyframeRecord& keyframe) {
            if (keyframe.special || keyframe.symbol == KeepPreviousNode) return;
            const bool own = chara.FindSymbol(keyframe.symbol) != nullptr;
            const bool opponent =
                std::find(opponentNumbers.begin(), opponentNumbers.end(), keyframe.symbol) != opponentNumbers.end();
            EXPECT_TRUE(own || opponent) << "symbol " << number << " shows an unknown name";
        });
    }
}

// A line number past an attack list would show nothing where a line belongs.
TEST_P(DemoBattleDemoLint, WeaponLinesStayWithinTheirAttackLists)
{
    const CFaceMap faces;
    for (const auto& [id, weapon] : database_.weapons.weapons) {
        if (weapon.demoSymbolId < 0) continue;
        const std::string file = ConfigTable.GetFileNameById(weapon.demoSymbolId);
        SCOPED_TRACE(file);
        Demo::CDemoMsgTable lines;
        LoadDemoMsgFile(lines, ConfigTable.GetFileNameById(weapon.demoMessageId), faces);
        CDemoChara chara;
        LoadSymbolFile(chara, file);
        ForEachKeyframe(chara, [&](int, const CKeyframeRecord& keyframe) {
            if (!keyframe.special || keyframe.nodeKind != NodeKindMessage) return;
            EXPECT_GE(keyframe.parameters[0], 0);
            // Attack lists take part in the draw; reaction lists stay out of it.
            for (const auto& [listNumber, list] : lines.lists) {
                if (list->threshold > 99) continue;
                EXPECT_LT(keyframe.parameters[0], static_cast<int>(list->entries.size()))
                    << "attack list " << listNumber << " has no line " << keyframe.parameters[0];
            }
        });
    }
}

TEST_P(DemoBattleDemoLint, OneWeaponIsShownOnTheMap)
{
    const auto onMap = std::count_if(database_.weapons.weapons.begin(), database_.weapons.weapons.end(),
                                     [](const auto& entry) { return entry.second.demoSymbolId < 0; });
    EXPECT_GE(onMap, 1);
}

TEST_P(DemoBattleDemoLint, CutInsHoldEveryNameTheSceneAsksFor)
{
    CSymbolLibrary cutIns;
    EXPECT_EQ(DemoData::ParseStops([&] { LoadSymbolFile(cutIns, ConfigTable.GetFileName("DEMO_ABILITY")); }), "");
    const Demo::CBattleDemo scene;
    for (int index = 0; index < Demo::CBattleDemo::CutInCount; ++index) {
        const std::string& name = scene.GetCutInName(index);
        const CSymbolRecord* symbol = Symbol(cutIns, name);
        ASSERT_NE(symbol, nullptr) << "no cut-in " << name;
        if (const auto* graphic = dynamic_cast<const CGraphicRecord*>(symbol)) {
            Draw::CSprite sprite;
            cutIns.GetSprites().GetSprite(sprite, graphic->sprite);
            EXPECT_TRUE(sprite.plane) << name << " has no picture";
        } else {
            // A clip that keeps its banner up: it loops until the step ends.
            EXPECT_FALSE(dynamic_cast<const CMovieClipRecord&>(*symbol).layers.empty()) << name;
        }
    }
    ExpectSoundsInTheTable(cutIns);
}

INSTANTIATE_TEST_SUITE_P(Trees, DemoBattleDemoLint, testing::Values(DemoData::LooseTree, DemoData::PackedTree),
                         [](const auto& info) { return std::string(info.param == DemoData::LooseTree ? "Loose" : "Packed"); });

} // namespace
} // namespace QLN
