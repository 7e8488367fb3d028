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
#include "framework/script/script_keywords.h"

namespace QLN {
namespace {

constexpr int MinParticipants = 2;

struct WeaponUnderConstruction {
    int weaponId = -1;
    CWeapon weapon;
    int participantCount = 0;
};

class CWeaponParser : public Parser::classic::grammar<CWeaponParser> {
public:
    explicit CWeaponParser(CWeaponTable& table) : m_table(table) {}

    template <typename ScannerT>
    struct definition {
        explicit definition(const CWeaponParser& self) : fund(self.m_build.weapon.supportBoosts)
        {
            using namespace Parser;
            using classic::assign_a;
            using classic::repeat_p;
            using classic::str_p;
            WeaponUnderConstruction& build = self.m_build;
            CWeapon& weapon = build.weapon;
            CWeaponTable& table = self.m_table;

            const auto configId = [](int& field) {
                return [&field](const std::string& key) { field = ConfigTable.FindId(key); };
            };
            const auto flag = [](bool& field) { return [&field](int value) { field = value != 0; }; };
            const auto startWeapon = [&build, &table](const std::string& name) {
                build.weapon = CWeapon();
                build.weapon.name = name;
                table.weapons[build.weaponId] = build.weapon;
            };
            const auto commitWeapon = [&build, &table](auto, auto) { table.weapons[build.weaponId] = build.weapon; };
            const auto startAid = [&build](auto, auto) { build.participantCount = 0; };
            const auto addParticipant = [&build](const std::string& name) {
                if (build.participantCount < WeaponParticipantCount)
                    build.weapon.participants[build.participantCount++] = CharaIdNames.Find(name);
            };

            demo = str_p("<demo") >> TextAttribute("symbol")[configId(weapon.demoSymbolId)]
                >> TextAttribute("msg")[configId(weapon.demoMessageId)] >> "/>";
            bgm = str_p("<bgm") >> TextAttribute("id")[([&weapon](const std::string& name) {
                      weapon.bgmId = BgmNames.Find(name);
                  })] >> "/>";
            kind = str_p("<kind") >> KeywordAttribute("type", self.m_kinds)[assign_a(weapon.kind)] >> "/>";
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
            attack = str_p("<attack") >> ranged("attack", power, weapon.attack) >> ranged("min", cells, weapon.minRange)
                >> ranged("max", cells, weapon.maxRange) >> ranged("height", cells, weapon.height) >> "/>";
            corect = str_p("<corect") >> ranged("hit", correction, weapon.hitCorrection)
                >> ranged("ct", correction, weapon.criticalCorrection) >> "/>";
            need = str_p("<need") >> ranged("en", cost, weapon.enCost) >> ranged("ballet", cost, weapon.ammunition)
                >> ranged("mental", cost, weapon.moraleNeeded) >> "/>";
            train = str_p("<train") >> KeywordAttribute("type", self.m_ranks)[assign_a(weapon.upgradeClass)] >> "/>";

            participant = str_p("<chara") >> TextAttribute("value")[addParticipant] >> "/>";
            condition = str_p("<cond") >> KeywordAttribute("type", self.m_conditions)[assign_a(weapon.conditionKind)]
                >> ranged("value", cost, weapon.conditionValue) >> "/>";
            support = !(str_p("<fund") >> fund >> "/>")
                >> !(str_p("<mental") >> ranged("value", correction, weapon.moraleBonus) >> "/>");
            aid = str_p("<aid")[startAid] >> ">"
                >> (repeat_p(MinParticipants, WeaponParticipantCount)[participant] | condition | support) >> "</aid>";

            entry = str_p("<weaponinfo") >> TextAttribute("id")[([&build](const std::string& name) {
                        build.weaponId = WeaponIdNames.Find(name);
                    })]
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
    mutable WeaponUnderConstruction m_build;
    Parser::CWeaponKindKeywords m_kinds;
    Parser::CConditionKeywords m_conditions;
    CBoolKeywords m_bools;
    Parser::CRankKeywords m_ranks;
};

} // namespace

void LoadWeaponFile(CWeaponTable& table, const std::string& fileName)
{
    Parser::LoadDataFile(fileName, CWeaponParser(table));
}

} // namespace QLN
