// A readable text dump of every table of a loaded game database, one fact a
// line, names in UTF-8, so that a golden copy shows what a data change moved.
// The id files and face files are read again for the names the tables keep
// only as lookups.
#pragma once

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "database/ability_effects.h"
#include "database/game_database.h"
#include "framework/config_table.h"
#include "framework/name_table.h"
#include "platform/text_codec.h"
#include "tests/data/demo_files.h"

namespace QLN::DemoData {

// Builds the whole dump in one pass through Text(), where each section writes a bracketed header
// with a count and then indented lines. The class keeps a reference to the database, so the
// database must outlive the dump. m_out only grows, so a second call to Text() appends a second
// copy after the first.
class CDatabaseDump {
public:
    explicit CDatabaseDump(const CGameDatabase& database) : m_database(database) {}

    std::string Text()
    {
        // The order of these calls fixes the order of sections in the golden copy, so moving one
        // shifts every line that follows it.
        IdFile("CHARA_ID", CharaIdNames);
        IdFile("WEAPON_ID", WeaponIdNames);
        IdFile("FLAG_ID", FlagIdNames);
        Faces();
        Scenarios();
        Characters();
        GrowthTables();
        Weapons();
        // Abilities have no extra column, so their lambda adds an empty string; spirits and items
        // append a static per-id lookup after the object marker.
        Registry("abilities", m_database.abilities, AbilityNameTable, [](int) { return std::string(); });
        Registry("spirits", m_database.spirits, SpiritNameTable,
                 [](int id) { return " target " + std::to_string(CSpiritRegistry::GetTargetKind(id)); });
        Registry("items", m_database.items, ItemNameTable,
                 [](int id) { return " kind " + std::to_string(CItemRegistry::GetItemKind(id)); });
        return m_out.str();
    }

private:
    // Turns a config keyword into a file name through the global ConfigTable, which must already
    // be loaded.
    static std::string File(const char* keyword) { return ConfigTable.GetFileName(keyword); }

    // Each line of the id file with the number its table answers for it.
    void IdFile(const char* keyword, const CNameTable& names)
    {
        // The printed index is the line's position in the id file, and the arrow shows the number
        // the name table answers. For example, a third line "X" prints "  2 X -> n", so any place
        // where n differs from the index stands out.
        const std::vector<std::string> keys = Lines(File(keyword));
        m_out << "[" << keyword << "] " << keys.size() << " names\n";
        for (size_t line = 0; line < keys.size(); ++line)
            m_out << "  " << line << " " << ToUtf8(keys[line]) << " -> " << names.Find(keys[line]) << "\n";
    }

    void Faces()
    {
        // The face map is read twice, once per attribute, and the two vectors line up by their
        // position in the file. A face's number is then used as the index into both, so the number
        // must follow the order of the faces in the file.
        const std::vector<std::string> ids = AttributeValues(File("FACE_MAP"), "face", "id");
        const std::vector<std::string> files = AttributeValues(File("FACE_MAP"), "face", "src");
        m_out << "[faces] " << m_database.faces.faces.size() << " faces\n";
        for (const auto& [number, face] : m_database.faces.faces) {
            // A negative number wraps to a huge size_t, so the bounds checks below fail and the id
            // and expressions are left out instead of indexing out of range.
            const size_t at = static_cast<size_t>(number);
            m_out << "  face " << number;
            if (at < ids.size()) m_out << " id " << ids[at] << " -> " << FaceNames.Find(ids[at]);
            m_out << " name \"" << ToUtf8(face->name) << "\" sprites " << face->spriteSet.GetSpriteDefs().size() << "\n";
            // The src value is resolved as a ConfigTable keyword to find that face's own file; a
            // face with no src entry gets no expression lines.
            const std::vector<std::string> expressions =
                at < files.size() ? AttributeValues(ConfigTable.GetFileName(files[at]), "faceinfo", "name")
                                  : std::vector<std::string>();
            for (const std::string& name : expressions) Expression(*face, name);
        }
    }

    void Expression(const CFace& face, const std::string& name)
    {
        // The name's number is printed whatever Find answers. If that number has no frame list,
        // the line ends in a bare colon.
        const int number = face.expressionNames.Find(name);
        m_out << "    expression " << number << " " << ToUtf8(name) << ":";
        const auto frames = face.expressions.find(number);
        if (frames != face.expressions.end())
            for (int index : frames->second) Sprite(face, index);
        m_out << "\n";
    }

    void Sprite(const CFace& face, int index)
    {
        // The index is written before the lookup, so a sprite index with no definition shows as a
        // bare number with no bracket.
        m_out << " " << index;
        const auto& definitions = face.spriteSet.GetSpriteDefs();
        const auto definition = definitions.find(index);
        if (definition == definitions.end()) return;
        const Draw::CSpriteDef& sprite = definition->second;
        m_out << "[plane " << sprite.plane << " " << sprite.left << "," << sprite.top << "-" << sprite.right << ","
              << sprite.bottom << " offset " << sprite.offsetX << "," << sprite.offsetY << "]";
    }

    void Scenarios()
    {
        const std::vector<std::string> ids = AttributeValues(File("SCENARIO"), "scenario", "id");
        m_out << "[scenarios] " << m_database.scenarios.scenarios.size() << " scenarios\n";
        for (const auto& [number, scenario] : m_database.scenarios.scenarios) {
            // Uses the same position-in-file indexing as Faces: the scenario number picks the id
            // attribute of that position.
            const size_t at = static_cast<size_t>(number);
            m_out << "  scenario " << number;
            if (at < ids.size()) m_out << " id " << ids[at] << " -> " << m_database.scenarios.names.Find(ids[at]);
            m_out << " chapter " << scenario.chapterNumber << " \"" << ToUtf8(scenario.title) << "\" normal "
                  << scenario.normalThreshold << " hard " << scenario.hardThreshold << "\n";
            // Each step also prints the file the scenario maps its id to, so a changed
            // step-to-file mapping shows in the dump.
            for (const CScenarioStep& step : scenario.steps)
                m_out << "    step " << step.id << " kind " << step.kind << " file " << scenario.GetStepFile(step.id)
                      << "\n";
        }
    }

    void Characters()
    {
        // The character ids are read again from the CHARA_ID file, so that Key can print each
        // character's line by id.
        const std::vector<std::string> keys = Lines(File("CHARA_ID"));
        m_out << "[characters] " << m_database.charas.charas.size() << " characters\n";
        for (const auto& [id, chara] : m_database.charas.charas) {
            m_out << "  chara " << id << " " << Key(keys, id) << "\n";
            m_out << "    face " << chara.faceId << " map symbol " << chara.mapSymbolId << " demo symbol "
                  << chara.demoSymbolId << " demo message " << chara.demoMessageId << " bgm " << chara.bgmId << "\n";
            m_out << "    nature " << chara.nature << " penalty " << chara.penalty << " fp " << chara.fp
                  << " growth type " << chara.growthType << " weapon cost rank " << chara.weaponCostRank
                  << " items " << chara.itemCount << "\n";
            m_out << "    fund " << Fund(chara.fund) << "\n";
            const CBattleStats& battle = chara.battle;
            m_out << "    battle hp " << battle.hp << " en " << battle.en << " tough " << battle.tough << " quick "
                  << battle.quick << " move " << battle.move << " jump " << battle.jump << "\n";
            m_out << "    talents";
            // Each talent is written as id:name=value, with the name taken from the ability table.
            for (const CIdValue& talent : chara.talents)
                m_out << " " << Named(AbilityNameTable, talent.id) << "=" << talent.value;
            m_out << "\n    skill levels";
            for (int level : chara.skillLevels) m_out << " " << level;
            m_out << "\n    weapons";
            for (int weaponId : chara.weaponIds) m_out << " " << weaponId;
            m_out << "\n";
            // Growth lines come after the weapon list in each character's block, at the same
            // indentation.
            Growth(chara.growth);
        }
    }

    void Growth(const CCharaGrowthRecord& growth)
    {
        m_out << "    spirit slots";
        for (const CGrowthSpirit& slot : growth.spiritSlots)
            m_out << " " << Named(SpiritNameTable, slot.spirit.id) << " cost " << slot.spirit.value << " at "
                  << slot.learnLevel << ";";
        m_out << "\n    learned abilities";
        for (const CGrowthAbility& ability : growth.abilities)
            m_out << " " << Named(AbilityNameTable, ability.ability.id) << "=" << ability.ability.value << " at "
                  << ability.learnLevel << ";";
        m_out << "\n";
    }

    void GrowthTables()
    {
        m_out << "[growth tables] " << m_database.charas.growthTables.size() << " types\n";
        // A table's position is its growth type, the same number a character prints as "growth
        // type".
        for (size_t type = 0; type < m_database.charas.growthTables.size(); ++type) {
            m_out << "  type " << type << "\n";
            for (const CGrowthEntry& entry : m_database.charas.growthTables[type].entries)
                m_out << "    level " << entry.level << " " << Fund(entry.gains) << "\n";
        }
    }

    void Weapons()
    {
        m_out << "[weapons] " << m_database.weapons.weapons.size() << " weapons\n";
        for (const auto& [id, weapon] : m_database.weapons.weapons) {
            m_out << "  weapon " << id << " \"" << ToUtf8(weapon.name) << "\" kind " << weapon.kind << "\n";
            m_out << "    demo symbol " << weapon.demoSymbolId << " demo message " << weapon.demoMessageId << " bgm "
                  << weapon.bgmId << " after move " << weapon.usableAfterMove << " magic " << weapon.magic
                  << " arrow " << weapon.arrow << "\n";
            m_out << "    attack " << weapon.attack << " range " << weapon.minRange << "-" << weapon.maxRange
                  << " height " << weapon.height << " hit " << weapon.hitCorrection << " critical "
                  << weapon.criticalCorrection << " en " << weapon.enCost << " ammunition " << weapon.ammunition
                  << " morale needed " << weapon.moraleNeeded << " upgrade class " << weapon.upgradeClass << "\n";
            m_out << "    participants";
            for (int chara : weapon.participants) m_out << " " << chara;
            m_out << "\n    support " << Fund(weapon.supportBoosts) << " morale bonus " << weapon.moraleBonus
                  << " condition " << weapon.conditionKind << "=" << weapon.conditionValue << "\n";
        }
    }

    // Every named id and every id with an object, from -1 up to one past
    // the last named id.
    template <typename Extra>
    void Registry(const char* title, const CEffectRegistry& registry, const std::map<int, std::string>& names,
                  Extra extra)
    {
        m_out << "[" << title << "]\n";
        // For example, named ids 0 to 5 give a last of 6, and the loop then covers -1 to 6. With
        // no names at all it covers only -1 and 0.
        const int last = names.empty() ? 0 : names.rbegin()->first + 1;
        for (int id = -1; id <= last; ++id) {
            const auto name = names.find(id);
            const bool hasObject = registry.Find(id) != nullptr;
            // An id with neither a name nor an object is skipped, so gaps in the numbering leave
            // no line.
            if (name == names.end() && !hasObject) continue;
            // An id with an object but no name prints empty quotes, and an id with a name but no
            // object prints "no object".
            m_out << "  " << id << " \"" << (name == names.end() ? "" : ToUtf8(name->second)) << "\" "
                  << (hasObject ? "object" : "no object") << extra(id) << "\n";
        }
    }

    static std::string Fund(const CFundStats& fund)
    {
        // A fresh stream keeps this text apart from m_out, so the result can be embedded in the
        // middle of a line.
        std::ostringstream text;
        text << "strength " << fund.strength << " magic " << fund.magic << " hit " << fund.hit << " avoid "
             << fund.avoid << " defence " << fund.defence << " skill " << fund.skill << " sp " << fund.sp;
        return text.str();
    }

    static std::string Key(const std::vector<std::string>& keys, int id)
    {
        // A negative id, or one past the end of the file, prints "(unknown)" rather than indexing
        // the vector.
        return id >= 0 && static_cast<size_t>(id) < keys.size() ? ToUtf8(keys[id]) : "(unknown)";
    }

    // The id with its display name, as "id:name".
    static std::string Named(const std::map<int, std::string>& names, int id)
    {
        const auto name = names.find(id);
        // An id missing from the table prints as, for example, "7:?", so unnamed ids still show
        // their number.
        return std::to_string(id) + ":" + (name == names.end() ? "?" : ToUtf8(name->second));
    }

    // The database is borrowed, not copied; every section reads it live when Text() runs.
    const CGameDatabase& m_database;
    // Every section appends here in call order, and Text() returns the accumulated string.
    std::ostringstream m_out;
};

} // namespace QLN::DemoData
