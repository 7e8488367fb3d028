// The grammar of the background list file: <back>, the sprite file, then
// <backinfo id name><sprite name/></backinfo> entries, </back>.
#include "framework/config_table.h"
#include "framework/parser/data_grammar.h"
#include "story/adventure/back_table.h"

namespace QLN {
namespace {

// A parser-combinator grammar whose definition is built per scanner type. Its semantic actions
// write straight into the table passed to the constructor.
class CBackParser : public Parser::classic::grammar<CBackParser> {
public:
    explicit CBackParser(CBackTable& table) : m_table(table) {}

    template <typename ScannerT>
    struct definition {
        explicit definition(const CBackParser& self)
        {
            using namespace Parser;
            using classic::str_p;
            CBackTable& table = self.m_table;
            // A reference to the mutable m_entry, so the actions share the current entry. addEntry
            // points it at a new entry, and setCaption and setSprite then write through it. For
            // this reason, id must come before name and sprite in each backinfo.
            BackEntry*& entry = self.m_entry;

            const auto loadSprites = [&table](const std::string& keyword) {
                const std::string fileName = ConfigTable.GetFileName(keyword);
                // An empty file name skips loading the sprite set.
                if (!fileName.empty()) table.sprites.Load(fileName);
            };
            const auto addEntry = [&table, &entry](const std::string& id) { entry = &table.AddEntry(id); };
            const auto setCaption = [&entry](const std::string& caption) { entry->caption = caption; };
            const auto setSprite = [&table, &entry](const std::string& name) {
                // The sprite's index in the table's sprite set is stored, so the sprite file must
                // be loaded before any backinfo entry.
                entry->sprite = table.sprites.FindSprite(name);
            };

            spritedef = str_p("<spritedef") >> BlanklessTextAttribute("src")[loadSprites] >> "/>";
            backinfo = str_p("<backinfo") >> BlanklessTextAttribute("id")[addEntry]
                >> BlanklessTextAttribute("name")[setCaption] >> ">" >> "<sprite"
                >> BlanklessTextAttribute("name")[setSprite] >> "/>" >> "</backinfo>";
            // One spritedef is required, followed by zero or more backinfo entries, in this order.
            root = str_p("<back>") >> spritedef >> *backinfo >> "</back>";
        }
        Parser::classic::rule<ScannerT> spritedef, backinfo, root;
        const Parser::classic::rule<ScannerT>& start() const { return root; }
    };

private:
    CBackTable& m_table;
    // Mutable because definition receives self as const and must still rebind the current entry.
    mutable BackEntry* m_entry = nullptr;
};

} // namespace

void LoadBackFile(CBackTable& table, const std::string& fileName)
{
    Parser::LoadDataFile(fileName, CBackParser(table));
}

} // namespace QLN
