// The grammar of screen layout files and LoadGuiFile: <gui>, <spritedef src/>,
// then entries in any order: <graphic> with one <sprite name/>, <button> with
// three, <num> with twelve, <anime> with <frame><sprite/><change value/></frame>s.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <boost/spirit/include/classic_loops.hpp>

#include "framework/config_table.h"
#include "framework/draw/gui_library.h"
#include "framework/parser/data_grammar.h"

namespace QLN::GUI {
namespace {

class CGuiParser : public Parser::classic::grammar<CGuiParser> {
public:
    // Every load says so on the standard output.
    explicit CGuiParser(CGuiLibrary& library) : m_library(library)
    {
        std::fputs("CGuiParser\n", stdout);
        std::fflush(stdout);
    }

    template <typename ScannerT>
    struct definition {
        explicit definition(const CGuiParser& self)
        {
            using Parser::IntAttribute;
            using Parser::TextAttribute;
            using Parser::classic::ch_p;
            using Parser::classic::repeat_p;
            using Parser::classic::str_p;

            spritedef = str_p("<spritedef") >> TextAttribute("src")[([&self](const std::string& id) {
                self.m_library.Load(ConfigTable.GetFileName(id));
                self.m_nextId = 0;
            })] >> str_p("/>");

            // A name the sprite set lacks is kept with where its element starts.
            std::string& name = self.m_spriteName;
            const auto noteUnknown = [&self](Parser::Iterator first, Parser::Iterator) {
                if (self.m_sprite < 0) self.m_unknownSprites.push_back({first, self.m_spriteName});
            };
            sprite = (str_p("<sprite") >> TextAttribute("name")[([&self, &name](const std::string& read) {
                name = read;
                self.m_sprite = self.m_library.FindSprite(read);
            })] >> str_p("/>"))[noteUnknown];
            // The entry takes its id as soon as its opening tag has matched,
            // so one that fails later keeps its id and the sprites it got.
            const auto opening = [](const char* tag) {
                return str_p(tag) >> !TextAttribute("name") >> ch_p('>');
            };
            const auto fill = [&self](auto, auto) { self.FillNext(); };
            graphic = opening("<graphic")[([&self](auto, auto) { self.BeginGraphic(1); })] >> sprite[fill]
                >> str_p("</graphic>");
            button = opening("<button")[([&self](auto, auto) { self.BeginGraphic(3); })] >> repeat_p(3)[sprite[fill]]
                >> str_p("</button>");
            num = opening("<num")[([&self](auto, auto) { self.BeginGraphic(12); })] >> repeat_p(12)[sprite[fill]]
                >> str_p("</num>");

            const auto addFrameSprite = [&self](auto, auto) { self.m_anime->sprites.push_back(self.m_sprite); };
            const auto addChange = [&self](int value) { self.m_anime->changes.push_back(value); };
            frame = str_p("<frame>") >> sprite[addFrameSprite] >> str_p("<change") >> IntAttribute("value")[addChange]
                >> str_p("/>") >> str_p("</frame>");
            anime = opening("<anime")[([&self](auto, auto) { self.BeginAnime(); })] >> *frame >> str_p("</anime>");

            root = str_p("<gui>") >> spritedef >> *(graphic | button | num | anime) >> str_p("</gui>");
        }
        Parser::classic::rule<ScannerT> spritedef, sprite, graphic, button, num, frame, anime, root;
        const Parser::classic::rule<ScannerT>& start() const { return root; }
    };

    const std::vector<Parser::UnknownName>& UnknownSprites() const { return m_unknownSprites; }

private:
    // A new record under the next id, with `count` sprite indices of 0.
    void BeginGraphic(int count) const
    {
        auto graphic = std::make_unique<CGuiGraphic>();
        graphic->sprites.assign(count, 0);
        m_graphic = &m_library.SetGraphic(m_nextId++, std::move(graphic));
        m_filled = 0;
    }
    void BeginAnime() const
    {
        m_anime = static_cast<CGuiAnime*>(&m_library.SetGraphic(m_nextId++, std::make_unique<CGuiAnime>()));
    }
    // The sprite just read into the current record's next position.
    void FillNext() const
    {
        if (m_filled < m_graphic->sprites.size()) m_graphic->sprites[m_filled++] = m_sprite;
    }

    CGuiLibrary& m_library;
    mutable int m_nextId = 0;
    mutable int m_sprite = -1;                  // the index of the sprite just read
    mutable CGuiGraphic* m_graphic = nullptr;   // the graphic, button or num being read
    mutable size_t m_filled = 0;
    mutable CGuiAnime* m_anime = nullptr;       // the anime being read
    mutable std::string m_spriteName;           // the name just read
    mutable std::vector<Parser::UnknownName> m_unknownSprites;
};

} // namespace

void LoadGuiFile(CGuiLibrary& library, const std::string& fileName)
{
    const Parser::DataText text = Parser::ReadDataText(fileName);
    const CGuiParser parser(library);
    Parser::ParseReadText(fileName, text, parser);
    Parser::LogUnknownSprites(fileName, text, parser.UnknownSprites());
}

} // namespace QLN::GUI
