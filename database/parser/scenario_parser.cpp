// The grammar of the scenario file: <game>, scenarios, </game>. A scenario
// is stored at the end of its start tag, takes its chapter number and title
// from <info>, its thresholds from <expert>, then its adventure, battle and
// ending steps in order, each numbered from 0.
#include <boost/spirit/include/classic_assign_actor.hpp>

#include "database/scenario_list.h"
#include "framework/parser/data_grammar.h"

namespace QLN {
namespace {

// Parse state shared by the scenario actions between the start tag of a scenario and its steps.
struct ScenarioUnderConstruction {
    // Scenarios are numbered 0, 1, 2, ... in file order, whatever their id text.
    int nextNumber = 0;
    std::string name;
    // Points at the record that startScenario just stored, and is used by every later action in
    // that scenario.
    CScenario* scenario = nullptr;
    int stepKind = CScenarioStep::Adventure;
    // Reset at the end of <expert/>, so step ids restart at 0 in each scenario.
    int stepCounter = 0;
    std::string stepFile;
};

class CScenarioParser : public Parser::classic::grammar<CScenarioParser> {
public:
    explicit CScenarioParser(CScenarioList& list) : m_list(list) {}

    template <typename ScannerT>
    struct definition {
        explicit definition(const CScenarioParser& self)
        {
            using namespace Parser;
            using classic::anychar_p;
            using classic::assign_a;
            using classic::str_p;
            ScenarioUnderConstruction& build = self.m_build;
            CScenarioList& list = self.m_list;

            // Runs at the ">" after the id attribute has filled build.name. The record is stored
            // empty under the next number, and that number is then registered under the id in
            // list.names.
            const auto startScenario = [&build, &list](auto, auto) {
                const int number = build.nextNumber++;
                build.scenario = &(list.scenarios[number] = CScenario());
                list.names.Add(build.name, number);
            };
            const auto setChapter = [&build](int number) { build.scenario->chapterNumber = number; };
            // Takes the raw text between the info tag and </info>, including any surrounding
            // whitespace.
            const auto setTitle = [&build](Iterator first, Iterator last) { build.scenario->title.assign(first, last); };
            const auto setNormal = [&build](int threshold) { build.scenario->normalThreshold = threshold; };
            const auto setHard = [&build](int threshold) { build.scenario->hardThreshold = threshold; };
            const auto startSteps = [&build](auto, auto) { build.stepCounter = 0; };
            // Builds one action for each tag kind, so the matching alternative records the step's
            // kind before its src attribute and "/>" are read.
            const auto stepKind = [&build](int kind) { return [&build, kind](auto, auto) { build.stepKind = kind; }; };
            // Each step gets the next id within its scenario and is stored with its kind; its file
            // is stored under that id. For example, <adv/><slg/><adv/> gives ids 0, 1 and 2 with
            // kinds Adventure, Battle and Adventure.
            const auto addStep = [&build](auto, auto) {
                const int id = build.stepCounter++;
                build.scenario->steps.push_back({build.stepKind, id});
                build.scenario->stepFiles[id] = build.stepFile;
            };

            // The title ends at the first "</info>"; any other markup before that point becomes
            // part of the title.
            info = str_p("<info") >> IntAttribute("no")[setChapter] >> ">"
                >> (*(anychar_p - "</info>"))[setTitle] >> "</info>";
            expert = str_p("<expert") >> IntAttribute("normal")[setNormal] >> IntAttribute("hard")[setHard]
                >> str_p("/>")[startSteps];
            step = (str_p("<adv")[stepKind(CScenarioStep::Adventure)] | str_p("<slg")[stepKind(CScenarioStep::Battle)]
                    | str_p("<ed")[stepKind(CScenarioStep::Ending)])
                >> TextAttribute("src")[assign_a(build.stepFile)] >> str_p("/>")[addStep];
            // A scenario must contain info, then expert, then zero or more steps.
            scenario = str_p("<scenario") >> TextAttribute("id")[assign_a(build.name)] >> str_p(">")[startScenario]
                >> info >> expert >> *step >> "</scenario>";
            root = str_p("<game>") >> *scenario >> "</game>";
        }
        Parser::classic::rule<ScannerT> info, expert, step, scenario, root;
        const Parser::classic::rule<ScannerT>& start() const { return root; }
    };

private:
    CScenarioList& m_list;
    mutable ScenarioUnderConstruction m_build;
};

} // namespace

void LoadScenarioFile(CScenarioList& list, const std::string& fileName)
{
    Parser::LoadDataFile(fileName, CScenarioParser(list));
}

} // namespace QLN
