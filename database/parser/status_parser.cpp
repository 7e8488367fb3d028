// The grammar of the growth file: <status>, growth elements of one type each
// holding level entries of one fund element, </status>. Each level entry is
// appended to its type's table as soon as it is complete.
#include <boost/spirit/include/classic_assign_actor.hpp>

#include "database/chara_registry.h"
#include "database/parser/chara_keywords.h"
#include "database/parser/fund_grammar.h"

namespace QLN {
namespace {

class CStatusParser : public Parser::classic::grammar<CStatusParser> {
public:
    explicit CStatusParser(CCharaRegistry& registry) : m_registry(registry) {}

    template <typename ScannerT>
    struct definition {
        explicit definition(const CStatusParser& self) : fund(self.m_entry.gains)
        {
            using namespace Parser;
            using classic::assign_a;
            using classic::str_p;
            CGrowthEntry& entry = self.m_entry;
            int& growthType = self.m_growthType;
            CCharaRegistry& registry = self.m_registry;
            // The type comes from the keyword table, so it is always 0..14.
            const auto appendEntry = [&entry, &growthType, &registry](auto, auto) {
                registry.growthTables[growthType].entries.push_back(entry);
            };

            levelEntry = str_p("<growthinfo") >> IntAttribute("lv")[assign_a(entry.level)] >> ">" >> "<fund" >> fund
                >> "/>" >> str_p("</growthinfo>")[appendEntry];
            growth = str_p("<growth") >> KeywordAttribute("type", self.m_growthTypes)[assign_a(growthType)] >> ">"
                >> *levelEntry >> "</growth>";
            root = str_p("<status>") >> *growth >> "</status>";
        }
        Parser::fund_grammar fund;
        Parser::classic::rule<ScannerT> levelEntry, growth, root;
        const Parser::classic::rule<ScannerT>& start() const { return root; }
    };

private:
    CCharaRegistry& m_registry;
    mutable CGrowthEntry m_entry;  // the level entry being read
    mutable int m_growthType = 0;  // the type of the enclosing growth element
    Parser::CGrowthTypeKeywords m_growthTypes;
};

} // namespace

void LoadGrowthFile(CCharaRegistry& registry, const std::string& fileName)
{
    Parser::LoadDataFile(fileName, CStatusParser(registry));
}

} // namespace QLN
