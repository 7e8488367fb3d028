// The grammar of "data1/config.xml": <config>, then entries
// <confinfo id="KEYWORD" src="file"/> numbered from 0 in file order, </config>.
#include "framework/config_table.h"
#include "framework/parser/data_grammar.h"

namespace QLN {
namespace {

class CConfigParser : public Parser::classic::grammar<CConfigParser> {
public:
    explicit CConfigParser(CConfigTable& table) : m_table(table) {}

    template <typename ScannerT>
    struct definition {
        explicit definition(const CConfigParser& self)
        {
            using Parser::classic::str_p;
            CConfigTable& table = self.m_table;
            int& number = self.m_number;
            // The keyword is registered as soon as its attribute has matched;
            // a repeated keyword keeps its first number, yet its file still
            // takes the entry's own number.
            const auto addKeyword = [&table, &number](const std::string& id) { table.keywords.Add(id, number); };
            const auto addFile = [&table, &number](const std::string& src) { table.files[number++] = src; };
            entry = str_p("<confinfo") >> Parser::TextAttribute("id")[addKeyword]
                >> Parser::TextAttribute("src")[addFile] >> str_p("/>");
            root = str_p("<config>")[([&number](auto, auto) { number = 0; })] >> *entry >> str_p("</config>");
        }
        Parser::classic::rule<ScannerT> entry, root;
        const Parser::classic::rule<ScannerT>& start() const { return root; }
    };

private:
    CConfigTable& m_table;
    mutable int m_number = 0; // the running keyword number
};

} // namespace

void LoadConfigFile(CConfigTable& table, const std::string& fileName)
{
    Parser::LoadDataFile(fileName, CConfigParser(table));
}

} // namespace QLN
