// train_grammar: one `train` element of a stage file read into a training
// set (a CCharaProgress with that record's defaults) and, once the element
// is complete, stored in the stage program under the next number. An
// element that stops early stores nothing. The stage-file grammar embeds it;
// ParseTrainingSet reads one element on its own.
#pragma once

#include <boost/spirit/include/classic_assign_actor.hpp>

#include <string>
#include <string_view>
#include <utility>

#include "database/chara_progress.h"
#include "database/parser/chara_keywords.h"
#include "database/parser/fund_grammar.h"
#include "framework/parser/data_grammar.h"
#include "tactics/stage/stage_program.h"

namespace QLN::SLG {

// A level outside 1..UnitLevelMax is set to the nearest one, with a line
// naming `source`: no later sum starts from a level the game never reaches.
void KeepLevelInRange(CCharaProgress& record, const std::string& source);

// The item keywords of a training set.
class CTrainItemKeywords : public Parser::classic::symbols<int> {
public:
    CTrainItemKeywords() { add("MEDI", 0); }
};

// What the element gathers until "</train>".
struct train_closure {
    CCharaProgress record;
    int entryId = -1;
    int entryValue = 0;
};

class train_grammar : public Parser::classic::grammar<train_grammar> {
public:
    // `source` names the file in the lines about values the game cannot use.
    train_grammar(CStageProgram& program, std::string source) : m_program(program), m_source(std::move(source)) {}

    template <typename ScannerT>
    struct definition {
        explicit definition(const train_grammar& self) : fund(self.m_closure.record.trainedGains)
        {
            using namespace Parser;
            using classic::assign_a;
            using classic::str_p;
            train_closure& closure = self.m_closure;
            CCharaProgress& record = closure.record;
            CStageProgram& program = self.m_program;
            const std::string& source = self.m_source;

            const auto start = [&closure](auto, auto) { closure = train_closure(); };
            const auto addSkill = [&closure](auto, auto) {
                closure.record.trainedAbilities.emplace_back(closure.entryId, closure.entryValue);
            };
            const auto addItem = [&closure](auto, auto) { closure.record.items.emplace_back(closure.entryId, closure.entryValue); };
            const auto commit = [&closure, &program, &source](auto, auto) {
                KeepLevelInRange(closure.record, source);
                program.AddTrainingSet(closure.record);
            };

            level = str_p("<lv") >> IntAttribute("value")[assign_a(record.level)] >> "/>";
            experience = str_p("<exp") >> IntAttribute("value")[assign_a(record.experience)] >> "/>";
            kills = str_p("<kill") >> IntAttribute("value")[assign_a(record.kills)] >> "/>";
            fundElement = str_p("<fund") >> fund >> "/>";
            battle = str_p("<battle") >> IntAttribute("hp")[assign_a(record.upgradeLevels.hp)]
                >> IntAttribute("en")[assign_a(record.upgradeLevels.en)]
                >> IntAttribute("tough")[assign_a(record.upgradeLevels.tough)]
                >> IntAttribute("quick")[assign_a(record.upgradeLevels.quick)] >> "/>";
            weapon = str_p("<weapon") >> IntAttribute("value")[assign_a(record.weaponUpgradeLevel)] >> "/>";
            skill = str_p("<skill") >> KeywordAttribute("id", self.m_abilities)[assign_a(closure.entryId)]
                >> IntAttribute("attr")[assign_a(closure.entryValue)] >> str_p("/>")[addSkill];
            item = str_p("<item") >> KeywordAttribute("id", self.m_items)[assign_a(closure.entryId)]
                >> IntAttribute("attr")[assign_a(closure.entryValue)] >> str_p("/>")[addItem];
            train = str_p("<train")[start] >> !TextAttribute("name") >> ">" >> level >> experience >> !kills
                >> !fundElement >> !battle >> !weapon >> *skill >> *item >> str_p("</train>")[commit];
        }
        Parser::fund_grammar fund;
        Parser::classic::rule<ScannerT> level, experience, kills, fundElement, battle, weapon, skill, item, train;
        const Parser::classic::rule<ScannerT>& start() const { return train; }
    };

private:
    CStageProgram& m_program;
    std::string m_source;
    mutable train_closure m_closure;
    Parser::CAbilityKeywords m_abilities;
    CTrainItemKeywords m_items;
};

// Reads one `train` element (no declaration before it) into the program.
// With QLN_LOG set, an element that stops early is logged under `source`.
Parser::ParseStop ParseTrainingSet(CStageProgram& program, std::string_view text, const std::string& source = "train");

} // namespace QLN::SLG
