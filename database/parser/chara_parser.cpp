// The grammar of the character file: <chara>, character elements, each an
// init block of fixed elements and a growth block of six spirit slots and
// ability entries, </chara>. A character is stored at its start tag, takes
// its init values at </init> and its growth record at </growth>.
#include <boost/spirit/include/classic_assign_actor.hpp>
#include <boost/spirit/include/classic_loops.hpp>

#include <limits>

#include "database/chara_registry.h"
#include "database/parser/chara_keywords.h"
#include "database/parser/fund_grammar.h"
#include "framework/config_table.h"
#include "framework/name_table.h"
#include "framework/parser/id_attribute.h"

namespace QLN {
namespace {

// What the parse gathers before a stage of the character is committed.
struct CharaUnderConstruction {
    // Stays -1 until the id attribute of a <character> start tag is read; each later action uses
    // it to pick the registry record.
    int characterId = -1;
    CChara init;                // all but the growth record, until </init>
    CCharaGrowthRecord growth;  // until </growth>
    int spiritSlot = 0;         // the next slot of the growth block
    int entryLevel = 0;         // the spirit or ability entry being read
    // The keyword number of the spirit or ability, or of a talent in the init block, read ahead of
    // its closing "/>".
    int entryId = -1;
    int entryValue = 0;
    // Set by each <weapon> element just before addWeapon appends it to init.weaponIds.
    int weaponId = -1;
};

// The actions write into the registry and into m_build through references taken from the parser.
// So one parser instance keeps the state of the character being read across all of its rules.
class CCharaParser : public Parser::classic::grammar<CCharaParser> {
public:
    CCharaParser(CCharaRegistry& registry, Parser::CUnknownIds& unknownIds)
        : m_registry(registry), m_unknownIds(unknownIds)
    {
    }

    template <typename ScannerT>
    struct definition {
        // fund is bound to m_build.init.fund as a member, not to a copy. Because build.init is
        // only ever reassigned and never replaced, each character's <fund> attributes land in its
        // current init record.
        explicit definition(const CCharaParser& self) : fund(self.m_build.init.fund)
        {
            using namespace Parser;
            using classic::assign_a;
            using classic::repeat_p;
            using classic::str_p;
            CharaUnderConstruction& build = self.m_build;
            CChara& init = build.init;
            CCharaRegistry& registry = self.m_registry;

            CUnknownIds& unknownIds = self.m_unknownIds;
            // Resolves a name attribute through a name table and assigns the number to field.
            // Unknown names go to the shared unknownIds list under the given kind label.
            const auto id = [&unknownIds](const char* name, const CNameTable& names, const char* kind, int& field) {
                return IdAttribute(name, names, kind, unknownIds)[assign_a(field)];
            };
            const auto configId = [&id](const char* name, int& field) {
                return id(name, ConfigTable.keywords, "configuration key", field);
            };
            // Runs at the ">" of the start tag, after the id is known. The registry gets an empty
            // record for the id, and a later character with the same id replaces an earlier one.
            // The init record is also reset, so values from the previous character never carry
            // over.
            const auto startCharacter = [&build, &registry](auto, auto) {
                registry.charas[build.characterId] = CChara();
                build.init = CChara();
            };
            // At </init> the whole registry record is replaced by the init values. The growth
            // record it already holds is moved into build.init first, so that it survives the
            // replacement. build.init is reassigned afterwards because the move leaves it in a
            // moved-from state.
            const auto commitInit = [&build, &registry](auto, auto) {
                CChara& target = registry.charas[build.characterId];
                build.init.growth = std::move(target.growth);
                target = std::move(build.init);
                build.init = CChara();
            };
            // Clears the previous character's growth record and restarts slot numbering at 0 at
            // "<growth>".
            const auto startGrowth = [&build](auto, auto) {
                build.growth = CCharaGrowthRecord();
                build.spiritSlot = 0;
            };
            // The n-th <spirit> entry goes into slot n-1. Entries past SpiritSlotCount are dropped
            // rather than written out of bounds.
            const auto storeSpiritSlot = [&build](auto, auto) {
                if (build.spiritSlot >= SpiritSlotCount) return;
                build.growth.spiritSlots[build.spiritSlot++] = {build.entryLevel, {build.entryId, build.entryValue}};
            };
            // Each ability is added with its level and its (id, value) pair as soon as its "/>" is
            // read.
            const auto addAbility = [&build](auto, auto) {
                build.growth.AddAbility(build.entryLevel, {build.entryId, build.entryValue});
            };
            // Runs only once the growth block has been read completely, after commitInit has
            // already stored the init values.
            const auto commitGrowth = [&build, &registry](auto, auto) {
                registry.charas[build.characterId].growth = std::move(build.growth);
            };
            // Fired at the talent's "/>", so only a talent whose attributes all parsed is
            // appended.
            const auto addTalent = [&build](auto, auto) { build.init.talents.emplace_back(build.entryId, build.entryValue); };
            const auto addWeapon = [&build](auto, auto) { build.init.weaponIds.push_back(build.weaponId); };

            face = str_p("<face") >> id("id", FaceNames, "face", init.faceId) >> "/>";
            map = str_p("<map") >> configId("src", init.mapSymbolId) >> "/>";
            demo = str_p("<demo") >> configId("symbol", init.demoSymbolId) >> configId("msg", init.demoMessageId) >> "/>";
            bgm = str_p("<bgm") >> id("id", BgmNames, "tune", init.bgmId) >> "/>";
            // The nature is stored as its keyword number from m_natures.
            nature = str_p("<nature") >> KeywordAttribute("type", self.m_natures)[assign_a(init.nature)] >> "/>";
            growthType = str_p("<growth") >> KeywordAttribute("type", self.m_growthTypes)[assign_a(init.growthType)] >> "/>";
            // Points, levels and counts within what the game can add up
            // without overflow; a level may be the largest int (never).
            const auto points = [](const char* name, int& field) {
                return IntAttribute(name, IntRange{0, 999999})[assign_a(field)];
            };
            const auto small = [](const char* name, int& field) {
                return IntAttribute(name, IntRange{0, 99})[assign_a(field)];
            };
            const IntRange levels{0, std::numeric_limits<int>::max()};
            // The data writes a penalty of -1; nothing lower.
            penalty = str_p("<penalty") >> IntAttribute("value", IntRange{-1, 999999})[assign_a(init.penalty)] >> "/>";
            fp = str_p("<fp") >> points("value", init.fp) >> "/>";
            // The fund grammar requires all seven attributes in fixed order, and each is limited
            // to FundValueRange.
            fundElement = str_p("<fund") >> fund >> "/>";
            // hp, en, tough and quick take up to 999999. move and jump take up to 99.
            battle = str_p("<battle") >> points("hp", init.battle.hp) >> points("en", init.battle.en)
                >> points("tough", init.battle.tough) >> points("quick", init.battle.quick)
                >> small("move", init.battle.move) >> small("jump", init.battle.jump) >> "/>";
            // The five attributes fill skillLevels[0] to [4] in this order. When <skill> is absent
            // the levels keep the defaults of the reset CChara.
            skill = str_p("<skill") >> small("fundpower", init.skillLevels[0]) >> small("counter", init.skillLevels[1])
                >> small("attack", init.skillLevels[2]) >> small("defence", init.skillLevels[3])
                >> small("spup", init.skillLevels[4]) >> "/>";
            // The attr value is read without an explicit range.
            talent = str_p("<talent") >> KeywordAttribute("id", self.m_abilities)[assign_a(build.entryId)]
                >> IntAttribute("attr")[assign_a(build.entryValue)] >> str_p("/>")[addTalent];
            weapon = str_p("<weapon") >> id("id", WeaponIdNames, "weapon", build.weaponId) >> str_p("/>")[addWeapon];
            weaponCost = str_p("<weaponcost") >> KeywordAttribute("type", self.m_ranks)[assign_a(init.weaponCostRank)] >> "/>";
            item = str_p("<item") >> small("num", init.itemCount) >> "/>";
            // Elements must appear in this order. bgm, fp and skill are optional, talents may
            // occur any number of times, and at least one weapon is required. Optional elements
            // that are left out keep the defaults of the CChara reset at the start tag.
            initBlock = str_p("<init") >> !TextAttribute("name") >> ">" >> face >> map >> demo >> !bgm >> nature
                >> growthType >> penalty >> !fp >> fundElement >> battle >> !skill >> *talent >> +weapon >> weaponCost
                >> item >> str_p("</init>")[commitInit];

            // lv may be any non-negative int, and the slot is stored only at the closing "/>".
            spiritEntry = str_p("<spirit") >> IntAttribute("lv", levels)[assign_a(build.entryLevel)]
                >> KeywordAttribute("id", self.m_spirits)[assign_a(build.entryId)]
                >> IntAttribute("attr")[assign_a(build.entryValue)] >> str_p("/>")[storeSpiritSlot];
            // Ability entries reuse the "<skill" tag. Inside the growth block they are read with
            // the ability keywords, unlike the init block's skill levels.
            abilityEntry = str_p("<skill") >> IntAttribute("lv", levels)[assign_a(build.entryLevel)]
                >> KeywordAttribute("id", self.m_abilities)[assign_a(build.entryId)]
                >> IntAttribute("attr")[assign_a(build.entryValue)] >> str_p("/>")[addAbility];
            // Exactly SpiritSlotCount spirit entries are required, followed by any number of
            // ability entries.
            growthBlock = str_p("<growth>")[startGrowth] >> repeat_p(SpiritSlotCount)[spiritEntry] >> *abilityEntry
                >> str_p("</growth>")[commitGrowth];

            // A character record is created at ">", replaced by its init values at </init> and
            // given its growth record at </growth>.
            character = str_p("<character") >> id("id", CharaIdNames, "character", build.characterId)
                >> str_p(">")[startCharacter] >> initBlock >> growthBlock >> "</character>";
            root = str_p("<chara>") >> *character >> "</chara>";
        }
        Parser::fund_grammar fund;
        Parser::classic::rule<ScannerT> face, map, demo, bgm, nature, growthType, penalty, fp, fundElement, battle,
            skill, talent, weapon, weaponCost, item, initBlock, spiritEntry, abilityEntry, growthBlock, character, root;
        const Parser::classic::rule<ScannerT>& start() const { return root; }
    };

private:
    CCharaRegistry& m_registry;
    Parser::CUnknownIds& m_unknownIds;
    // Mutable because a grammar definition receives only a const reference to the parser.
    mutable CharaUnderConstruction m_build;
    Parser::CNatureKeywords m_natures;
    Parser::CGrowthTypeKeywords m_growthTypes;
    Parser::CSpiritKeywords m_spirits;
    Parser::CAbilityKeywords m_abilities;
    Parser::CRankKeywords m_ranks;
};

} // namespace

// Only the registry is passed here. The parser's unknown-id list is supplied by
// LoadDataFileNamingIds, which constructs the parser itself.
void LoadCharaFile(CCharaRegistry& registry, const std::string& fileName)
{
    Parser::LoadDataFileNamingIds<CCharaParser>(fileName, registry);
}

} // namespace QLN
