// The data lint of the demo database: the id files, faces, characters,
// growth tables and weapons load with the game's own loaders in the order of
// the data-load scene, every file parses to its end, and every name one file
// gives another resolves.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "database/ability_effects.h"
#include "database/battle_tables.h"
#include "database/chara_registry.h"
#include "database/face_map.h"
#include "database/weapon.h"
#include "framework/config_table.h"
#include "framework/file/file_accessor.h"
#include "framework/name_table.h"
#include "platform/text_codec.h"
#include "tests/data/demo_files.h"
#include "tests/data/demo_folders.h"
#include "tests/data/parse_stops.h"

namespace QLN {
namespace {

using DemoData::AttributeValues;
using DemoData::Lines;

constexpr size_t DemoCharacterCount = 16;
constexpr size_t DemoWeaponCount = 25;
constexpr int SpiritCommandCount = 33;
constexpr int TopLevel = 15;
constexpr int ListableWeapons = 5;
constexpr size_t FramesPerExpression = 2;

// Pose and weapon-demo files come with the battle data; until config.xml
// has them, names of these keys may stay unresolved.
const char* const KeysStillToCome[] = {"POSE_", "WDEMO_"};
// The weapon without a battle demo names this absent key on purpose.
const char* const NoDemoSymbol = "NONE";

bool StillToCome(const std::string& key)
{
    for (const char* prefix : KeysStillToCome)
        if (key.starts_with(prefix)) return true;
    return false;
}

bool IsCollaboration(int kind) { return kind == WeaponKind::FIGHT_COLLAB || kind == WeaponKind::MAGIC_COLLAB; }
// The battle's weapon list leaves out the support kinds that have lists of
// their own and the collaborations, which get no weapon object.
bool IsListable(int kind) { return !IsCollaboration(kind) && kind != WeaponKind::CURE && kind != WeaponKind::REFILL; }
// The computer's units never use these.
bool IsSupport(int kind)
{
    return kind == WeaponKind::STATUS || kind == WeaponKind::CURE || kind == WeaponKind::REFILL;
}

class DemoDatabaseLint : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        CFileAccessor::SetBaseFolder(DemoData::TreeFolder(GetParam()).string());
        ConfigTable = CConfigTable();
        for (CNameTable* names : {&BgmNames, &FaceNames, &CharaIdNames, &WeaponIdNames, &FlagIdNames}) *names = CNameTable();
        parseStops_ = DemoData::ParseStops([this] {
            LoadConfigFile(ConfigTable, ConfigXmlFileName);
            BgmNames.LoadIdFile(File("BGM_ID"));
            LoadFaceMapFile(faces_, File("FACE_MAP"));
            CharaIdNames.LoadIdFile(File("CHARA_ID"));
            WeaponIdNames.LoadIdFile(File("WEAPON_ID"));
            FlagIdNames.LoadIdFile(File("FLAG_ID"));
            LoadCharaFile(charas_, File("CHARA_INIT"));
            LoadGrowthFile(charas_, File("CHARA_GROWTH"));
            LoadWeaponFile(weapons_, File("WEAPON_INIT"));
        });
    }

    static std::string File(const char* keyword) { return ConfigTable.GetFileName(keyword); }

    // Every value of the attribute in the file is a key of config.xml.
    static void ExpectConfigKeys(const char* fileKeyword, const char* element, const char* attribute)
    {
        const std::vector<std::string> keys = AttributeValues(File(fileKeyword), element, attribute);
        EXPECT_FALSE(keys.empty()) << fileKeyword << " has no " << element << " " << attribute;
        for (const std::string& key : keys)
            if (key != NoDemoSymbol && !StillToCome(key)) {
                EXPECT_GE(ConfigTable.FindId(key), 0) << fileKeyword << ": " << element << " " << attribute << " " << key;
            }
    }

    std::string parseStops_;
    CFaceMap faces_;
    CCharaRegistry charas_;
    CWeaponTable weapons_;
};

TEST_P(DemoDatabaseLint, EveryDatabaseFileParsesToItsEnd)
{
    for (const char* keyword : {"FACE_MAP", "CHARA_ID", "WEAPON_ID", "FLAG_ID", "CHARA_INIT", "CHARA_GROWTH", "WEAPON_INIT"})
        EXPECT_NE(File(keyword), "") << keyword;
    EXPECT_EQ(parseStops_, "");
    EXPECT_EQ(Lines(File("FLAG_ID")).size(), 6u);
}

// Map messages find characters through the face names, so face number n
// must be character n.
TEST_P(DemoDatabaseLint, FaceMapListsTheCharactersInCharaIdOrder)
{
    const std::vector<std::string> keys = Lines(File("CHARA_ID"));
    ASSERT_EQ(keys.size(), DemoCharacterCount);
    EXPECT_EQ(faces_.faces.size(), keys.size());
    for (size_t number = 0; number < keys.size(); ++number) {
        EXPECT_EQ(FaceNames.Find(keys[number]), static_cast<int>(number)) << keys[number];
        EXPECT_EQ(CharaIdNames.Find(keys[number]), static_cast<int>(number)) << keys[number] << " is repeated";
    }
}

// Every face has DEFAULT first and a second expression, each of at least
// two frames (message windows show frame 0 on the left, 1 on the right),
// and every frame's 100 x 75 crop from its offset lies on its picture.
TEST_P(DemoDatabaseLint, EveryFaceHasTwoExpressionsOfTwoCroppableFrames)
{
    for (auto& [number, face] : faces_.faces) {
        const std::string what = "face " + std::to_string(number);
        EXPECT_NE(face->name, "") << what;
        EXPECT_EQ(face->expressionNames.Find("DEFAULT"), 0) << what;
        ASSERT_GE(face->expressions.size(), 2u) << what;
        for (const auto& [expression, frames] : face->expressions) {
            ASSERT_GE(frames.size(), FramesPerExpression) << what << " expression " << expression;
            for (int index : frames) {
                ASSERT_GE(index, 0) << what << ": a sprite name its sprite set lacks";
                Draw::CSprite sprite;
                face->spriteSet.GetSprite(sprite, index);
                ASSERT_TRUE(sprite.plane && !sprite.plane->IsEmpty()) << what << ": its picture did not load";
                EXPECT_LE(sprite.offsetX + PortraitWidth, sprite.GetWidth()) << what;
                EXPECT_LE(sprite.offsetY + PortraitHeight, sprite.GetHeight()) << what;
                EXPECT_LE(sprite.rect.right, sprite.plane->GetWidth()) << what;
                EXPECT_LE(sprite.rect.bottom, sprite.plane->GetHeight()) << what;
            }
        }
    }
}

TEST_P(DemoDatabaseLint, EveryCharacterHasItsOwnFaceKnownWeaponsAndOrderedSpirits)
{
    const std::vector<std::string> keys = Lines(File("CHARA_ID"));
    EXPECT_EQ(charas_.charas.size(), keys.size());
    EXPECT_EQ(charas_.charas.count(-1), 0u) << "a character id that CHARA_ID lacks";
    std::set<int> growthTypes;
    std::set<int> spirits;
    std::map<int, int> collaborationHolders;
    for (const auto& [id, chara] : charas_.charas) {
        const std::string what = id >= 0 && id < static_cast<int>(keys.size()) ? keys[id] : std::to_string(id);
        EXPECT_EQ(chara.faceId, id) << what;
        growthTypes.insert(chara.growthType);
        const bool computerSide = what.starts_with("ENEMY_") || what.starts_with("NEUTRAL_");
        int listable = 0;
        for (int weaponId : chara.weaponIds) {
            const CWeapon* weapon = weapons_.Find(weaponId);
            ASSERT_NE(weapon, nullptr) << what << " carries an unknown weapon";
            if (IsCollaboration(weapon->kind)) ++collaborationHolders[weaponId];
            if (IsListable(weapon->kind)) ++listable;
            EXPECT_FALSE(computerSide && IsSupport(weapon->kind)) << what << " carries a support weapon it never uses";
        }
        EXPECT_LE(listable, ListableWeapons) << what << ": the weapon list has five rows";
        for (size_t slot = 0; slot < chara.growth.spiritSlots.size(); ++slot) {
            spirits.insert(chara.growth.spiritSlots[slot].spirit.id);
            if (slot > 0) {
                EXPECT_LE(chara.growth.spiritSlots[slot - 1].learnLevel, chara.growth.spiritSlots[slot].learnLevel) << what;
            }
        }
    }
    EXPECT_EQ(growthTypes.size(), static_cast<size_t>(GrowthTypeCount)) << "every growth type has a character";
    EXPECT_EQ(spirits.size(), static_cast<size_t>(SpiritCommandCount)) << "every spirit command can be learned";
    for (const auto& [weaponId, holders] : collaborationHolders) EXPECT_EQ(holders, 1) << "collaboration weapon " << weaponId;
}

TEST_P(DemoDatabaseLint, EveryGrowthTableRisesFromLevelTwoToTheTop)
{
    for (int type = 0; type < GrowthTypeCount; ++type) {
        const CGrowthTable* table = charas_.FindGrowthTable(type);
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->entries.size(), static_cast<size_t>(TopLevel - 1)) << "growth type " << type;
        for (size_t at = 0; at < table->entries.size(); ++at)
            EXPECT_EQ(table->entries[at].level, static_cast<int>(at) + 2) << "growth type " << type;
    }
}

TEST_P(DemoDatabaseLint, EveryWeaponOfTheIdFileHasARecordAndKnownParticipants)
{
    const std::vector<std::string> keys = Lines(File("WEAPON_ID"));
    ASSERT_EQ(keys.size(), DemoWeaponCount);
    EXPECT_EQ(weapons_.weapons.size(), keys.size());
    for (size_t number = 0; number < keys.size(); ++number) {
        const CWeapon* weapon = weapons_.Find(static_cast<int>(number));
        ASSERT_NE(weapon, nullptr) << keys[number];
        EXPECT_NE(weapon->name, "") << keys[number];
        const auto participants = std::count_if(weapon->participants.begin(), weapon->participants.end(),
                                                [](int id) { return id >= 0; });
        EXPECT_EQ(participants >= 2, IsCollaboration(weapon->kind)) << keys[number];
        if (weapon->kind == WeaponKind::CONDITION) {
            EXPECT_GE(weapon->conditionKind, 0) << keys[number];
        }
    }
}

// The training pages price what the cast can buy: every price and upgrade
// class has a character or weapon to show it, no skill goes past its price
// list, and the talent slots hold every innate talent.
TEST_P(DemoDatabaseLint, TheCastStaysWithinWhatTrainingCanPrice)
{
    constexpr int ClassCount = 6;
    constexpr int LastSupportLevel = 4;   // the two support abilities
    constexpr int LastLevel = 9;          // the other levelled abilities
    constexpr size_t InnateTalentSlots = 4;
    const int supportSkills[] = {2, 3};
    std::set<int> priceClasses;
    std::set<int> upgradeClasses;
    for (const auto& [id, chara] : charas_.charas) {
        priceClasses.insert(chara.weaponCostRank);
        EXPECT_LE(chara.talents.size(), InnateTalentSlots) << "character " << id;
        for (int skill = 0; skill < SkillLevelCount; ++skill) {
            const bool support = std::find(std::begin(supportSkills), std::end(supportSkills), skill) != std::end(supportSkills);
            EXPECT_LE(chara.skillLevels[skill], support ? LastSupportLevel : LastLevel) << "character " << id << " skill " << skill;
        }
    }
    for (const auto& [id, weapon] : weapons_.weapons) upgradeClasses.insert(weapon.upgradeClass);
    for (int weaponClass = 0; weaponClass < ClassCount; ++weaponClass) {
        EXPECT_EQ(priceClasses.count(weaponClass), 1u) << "no character of price class " << weaponClass;
        EXPECT_EQ(upgradeClasses.count(weaponClass), 1u) << "no weapon of upgrade class " << weaponClass;
    }
}

// The battle's bonus tables have rows for the levels 0 to 8, the support
// abilities' counts go to 4: a higher level would silently read the last row.
TEST_P(DemoDatabaseLint, EveryAbilityLevelHasABonusRow)
{
    constexpr int LastTableLevel = BattleTableRows - 1;
    constexpr int LastSupportLevel = 4;
    const auto expectWithinRows = [&](int characterId, const CIdValue& entry, const char* list) {
        const bool support = entry.id == Ability::BACKUPATTACK || entry.id == Ability::BACKUPDEFENCE;
        EXPECT_LE(entry.value, support ? LastSupportLevel : LastTableLevel)
            << "character " << characterId << ", " << list << " ability " << entry.id;
    };
    for (const auto& [id, chara] : charas_.charas) {
        for (const CIdValue& talent : chara.talents) expectWithinRows(id, talent, "innate");
        for (const CGrowthAbility& growth : chara.growth.abilities) expectWithinRows(id, growth.ability, "growth");
    }
}

// The item screen shows four slot buttons at most; the party of both routes
// brings two, one and no slots so each count shows on real data.
TEST_P(DemoDatabaseLint, ItemSlotCountsFitTheItemScreen)
{
    constexpr int MaxItemSlots = 4;
    for (const auto& [id, chara] : charas_.charas) {
        EXPECT_GE(chara.itemCount, 0) << "character " << id;
        EXPECT_LE(chara.itemCount, MaxItemSlots) << "character " << id;
    }
    const std::pair<const char*, int> party[] = {{"PLAYER_VESTOR", 2}, {"PLAYER_LIMERA", 2}, {"ALLY_OSKEL", 1},
                                                 {"ALLY_ISOLD", 1},    {"ALLY_TOVA", 1},     {"ALLY_JORUNE", 0}};
    for (const auto& [key, slots] : party) {
        const auto found = charas_.charas.find(CharaIdNames.Find(key));
        ASSERT_NE(found, charas_.charas.end()) << key;
        EXPECT_EQ(found->second.itemCount, slots) << key;
    }
}

// Names that the loaders turn into -1 without a trace: every one the files
// write must resolve.
TEST_P(DemoDatabaseLint, EveryNameTheFilesWriteResolves)
{
    ExpectConfigKeys("FACE_MAP", "face", "src");
    ExpectConfigKeys("CHARA_INIT", "map", "src");
    ExpectConfigKeys("CHARA_INIT", "demo", "symbol");
    ExpectConfigKeys("CHARA_INIT", "demo", "msg");
    ExpectConfigKeys("WEAPON_INIT", "demo", "symbol");
    ExpectConfigKeys("WEAPON_INIT", "demo", "msg");
    for (const char* file : {"CHARA_INIT", "WEAPON_INIT"})
        for (const std::string& music : AttributeValues(File(file), "bgm", "id"))
            EXPECT_GE(BgmNames.Find(music), 0) << file << ": music " << music;
    for (const std::string& chara : AttributeValues(File("WEAPON_INIT"), "chara", "value"))
        EXPECT_GE(CharaIdNames.Find(chara), 0) << "weapon participant " << chara;
    for (auto& [number, face] : faces_.faces)
        EXPECT_FALSE(face->spriteSet.GetSpriteDefs().empty()) << "face " << number << " has no sprite definitions";
}

INSTANTIATE_TEST_SUITE_P(Trees, DemoDatabaseLint, testing::Values(DemoData::LooseTree, DemoData::PackedTree),
                         [](const auto& info) { return std::string(info.param == DemoData::LooseTree ? "Loose" : "Packed"); });

} // namespace
} // namespace QLN
