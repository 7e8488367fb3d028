// The grammar of the weapon file: <weapon>, weaponinfo entries of fixed
// elements in fixed order (demo, bgm?, kind, attr, attack, corect, need?,
// train, aid?), </weapon>. An entry's record is stored at its start tag with
// the defaults and its name, and takes the rest at </weaponinfo>.
#include <boost/spirit/include/classic_assign_actor.hpp>
#include <boost/spirit/include/classic_loops.hpp>

#include "database/parser/chara_keywords.h"
#include "database/parser/fund_grammar.h"
#include "database/parser/weapon_keywords.h"
#include "database/weapon.h"
#include "framework/config_table.h"
#include "framework/name_table.h"
#include "framework/parser/id_attribute.h"
#include "framework/script/script_keywords.h"

namespace QLN {
namespace {

// The smallest number of <chara> entries that an <aid> participant list accepts.
constexpr int MinParticipants = 2;

struct WeaponUnderConstruction {
    int weaponId = -1;
    // The record being filled. It is copied into the table once at the name attribute and again at
    // </weaponinfo>.
    CWeapon weapon;
    int participantCount = 0;
};

class CWeaponParser : public Parser::classic::grammar<CWeaponParser> {
public:
    CWeaponParser(CWeaponTable& table, Parser::CUnknownIds& unknownIds) : m_table(table), m_unknownIds(unknownIds) {}

    template <typename ScannerT>
    struct definition {
        // fund is bound to the member supportBoosts, which stays the same object across each
        // reassignment of build.weapon, so an <aid> <fund> element fills the current weapon.
        explicit definition(const CWeaponParser& self) : fund(self.m_build.weapon.supportBoosts)
        {
            using namespace Parser;
            using classic::assign_a;
            using classic::repeat_p;
            using classic::str_p;
            WeaponUnderConstruction& build = self.m_build;
            CWeapon& weapon = build.weapon;
            CWeaponTable& table = self.m_table;

            CUnknownIds& unknownIds = self.m_unknownIds;
            // Returns the attribute parser without an action, so each caller attaches its own: an
            // assignment, or addParticipant.
            const auto id = [&unknownIds](const char* name, const CNameTable& names, const char* kind) {
                return IdAttribute(name, names, kind, unknownIds);
            };
            // Turns a truth keyword's number into a bool; any nonzero number gives true.
            const auto flag = [](bool& field) { return [&field](int value) { field = value != 0; }; };
            // Fired at the name attribute, after the id has been assigned. The weapon is reset to
            // defaults and named, and a copy is stored at once, so the id has a record even before
            // </weaponinfo>.
            const auto startWeapon = [&build, &table](const std::string& name) {
                build.weapon = CWeapon();
                build.weapon.name = name;
                table.weapons[build.weaponId] = build.weapon;
            };
            // Overwrites the early copy with the complete record. build.weapon keeps its values
            // until the next startWeapon resets them.
            const auto commitWeapon = [&build, &table](auto, auto) { table.weapons[build.weaponId] = build.weapon; };
            const auto startAid = [&build](auto, auto) { build.participantCount = 0; };
            // Fills participants in document order and ignores any beyond WeaponParticipantCount.
            const auto addParticipant = [&build](int characterId) {
                if (build.participantCount < WeaponParticipantCount)
                    build.weapon.participants[build.participantCount++] = characterId;
            };

            const CNameTable& keys = ConfigTable.keywords;
            // The demo symbol may be given as none, but the message key must name a known
            // configuration key.
            demo = str_p("<demo")
                >> IdOrNoneAttribute("symbol", keys, "configuration key", unknownIds)[assign_a(weapon.demoSymbolId)]
                >> id("msg", keys, "configuration key")[assign_a(weapon.demoMessageId)] >> "/>";
            bgm = str_p("<bgm") >> id("id", BgmNames, "tune")[assign_a(weapon.bgmId)] >> "/>";
            kind = str_p("<kind") >> KeywordAttribute("type", self.m_kinds)[assign_a(weapon.kind)] >> "/>";
            // p, m and t set usableAfterMove, magic and arrow from truth keywords.
            attr = str_p("<attr") >> KeywordAttribute("p", self.m_bools)[flag(weapon.usableAfterMove)]
                >> KeywordAttribute("m", self.m_bools)[flag(weapon.magic)]
                >> KeywordAttribute("t", self.m_bools)[flag(weapon.arrow)] >> "/>";
            // Power, reach in cells, corrections and costs within what the
            // game can add up without overflow.
            const auto ranged = [](const char* name, IntRange range, int& field) {
                return IntAttribute(name, range)[assign_a(field)];
            };
            const IntRange power{0, 999999};
            const IntRange cells{0, 99};
            const IntRange correction{-999, 999};
            const IntRange cost{0, 9999};
            // min, max and height are cell counts in 0..99, and the attack power is in 0..999999.
            attack = str_p("<attack") >> ranged("attack", power, weapon.attack) >> ranged("min", cells, weapon.minRange)
                >> ranged("max", cells, weapon.maxRange) >> ranged("height", cells, weapon.height) >> "/>";
            corect = str_p("<corect") >> ranged("hit", correction, weapon.hitCorrection)
                >> ranged("ct", correction, weapon.criticalCorrection) >> "/>";
            // Optional; when <need> is absent the EN cost, ammunition and morale requirement keep
            // the CWeapon defaults.
            need = str_p("<need") >> ranged("en", cost, weapon.enCost) >> ranged("ballet", cost, weapon.ammunition)
                >> ranged("mental", cost, weapon.moraleNeeded) >> "/>";
            train = str_p("<train") >> KeywordAttribute("type", self.m_ranks)[assign_a(weapon.upgradeClass)] >> "/>";

            participant = str_p("<chara") >> id("value", CharaIdNames, "character")[addParticipant] >> "/>";
            condition = str_p("<cond") >> KeywordAttribute("type", self.m_conditions)[assign_a(weapon.conditionKind)]
                >> ranged("value", cost, weapon.conditionValue) >> "/>";
            // Both parts are optional, so this alternative can also match nothing.
            support = !(str_p("<fund") >> fund >> "/>")
                >> !(str_p("<mental") >> ranged("value", correction, weapon.moraleBonus) >> "/>");
            // An <aid> holds one of three things: from MinParticipants up to
            // WeaponParticipantCount characters, one condition, or support values. The count is
            // reset at "<aid" so that each weapon's list starts at slot 0.
            aid = str_p("<aid")[startAid] >> ">"
                >> (repeat_p(MinParticipants, WeaponParticipantCount)[participant] | condition | support) >> "</aid>";

            // Elements follow a fixed order; bgm, need and aid may be omitted.
            entry = str_p("<weaponinfo") >> id("id", WeaponIdNames, "weapon")[assign_a(build.weaponId)]
                >> TextAttribute("name")[startWeapon] >> ">" >> demo >> !bgm >> kind >> attr >> attack >> corect
                >> !need >> train >> !aid >> str_p("</weaponinfo>")[commitWeapon];
            root = str_p("<weapon>") >> *entry >> "</weapon>";
        }
        Parser::fund_grammar fund;
        Parser::classic::rule<ScannerT> demo, bgm, kind, attr, attack, corect, need, train, participant, condition,
            support, aid, entry, root;
        const Parser::classic::rule<ScannerT>& start() const { return root; }
    };

private:
    CWeaponTable& m_table;
    Parser::CUnknownIds& m_unknownIds;
    // Mutable because the grammar definition reaches the parser only through a const reference.
    mutable WeaponUnderConstruction m_build;
    Parser::CWeaponKindKeywords m_kinds;
    Parser::CConditionKeywords m_conditions;
    // The truth keywords are the table shared with the scripts.
    CBoolKeywords m_bools;
    Parser::CRankKeywords m_ranks;
};

} // namespace

void LoadWeaponFile(CWeaponTable& table, const std::string& fileName)
{
    Parser::LoadDataFileNamingIds<CWeaponParser>(fileName, table);
}

} // namespace QLN
