// The grammar of sprite-definition files and CSpriteSet::Load: <spritedef>,
// <planemap src/>, <planeloader src/>, then <sprite name> with <plane name/>,
// <rect left top right bottom/> and an optional <offset x y/>.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "framework/config_table.h"
#include "framework/draw/sprite_set.h"
#include "framework/file/file_accessor.h"
#include "framework/load_log.h"
#include "framework/parser/data_grammar.h"
#include "platform/text_codec.h"

namespace QLN::Draw {
namespace {

using PlaneNames = Parser::classic::symbols<int>;

// An edge of -1 is the picture's own; between two given edges, the far one
// must not come before the near one.
bool IsInsideOut(const CSpriteDef& sprite)
{
    const auto before = [](int nearEdge, int farEdge) { return nearEdge >= 0 && farEdge >= 0 && farEdge < nearEdge; };
    return before(sprite.left, sprite.right) || before(sprite.top, sprite.bottom);
}

// A sprite's picture rectangle lies within a picture (at most 16384 pixels
// a side; -1 stands for the picture's own edge), its offset within twice that.
constexpr Parser::IntRange RectRange{-1, 16384};
constexpr Parser::IntRange OffsetRange{-16384, 16384};

// Numbers every line of the file as a plane name, blank and "//" lines
// included, so a blank first line makes the first name number 1. Returns
// how many lines were counted, -1 when the file cannot be read. A line no
// sprite could ever name is said once with its line: one holding a NUL
// byte (the keyword table refuses it: a value read stops at a NUL) and a
// name given again (the keyword keeps its first line).
int ReadPlaneList(PlaneNames& names, const std::string& fileName)
{
    CFileAccessor file;
    if (file.Read(fileName) != ReadResult::Loaded) return -1;
    std::string line;
    int number = 0;
    for (; file.ReadLine(line) == LineResult::Line; ++number) {
        if (line.empty()) continue;
        const char* unusable = line.find('\0') != std::string::npos ? "holds a NUL byte"
            : Parser::classic::find(names, line.c_str()) != nullptr ? "repeats an earlier plane name"
                                                                    : nullptr;
        if (unusable != nullptr) {
            std::fprintf(stderr, "qln: %s: line %d %s: no sprite can name it\n", ToUtf8(fileName).c_str(),
                         number + 1, unusable);
            continue;
        }
        names.add(line.c_str(), line.c_str() + line.size(), number);
    }
    return number;
}

class CSpriteParser : public Parser::classic::grammar<CSpriteParser> {
public:
    explicit CSpriteParser(CSpriteSet& sprites) : m_sprites(sprites) {}

    template <typename ScannerT>
    struct definition {
        explicit definition(const CSpriteParser& self)
        {
            using Parser::IntAttribute;
            using Parser::TextAttribute;
            using Parser::classic::ch_p;
            using Parser::classic::str_p;
            CSpriteDef& sprite = self.m_sprite;
            std::string& name = self.m_name;

            planemap = str_p("<planemap") >> TextAttribute("src")[([&self](const std::string& id) {
                self.m_planeNameLines = ReadPlaneList(self.m_planeNames, ConfigTable.GetFileName(id));
            })] >> str_p("/>");
            planeloader = str_p("<planeloader") >> TextAttribute("src")[([&self](const std::string& id) {
                self.m_imageList = ConfigTable.GetFileName(id);
            })] >> str_p("/>");

            plane = str_p("<plane") >> Parser::KeywordAttribute("name", self.m_planeNames)[(
                [&sprite](int number) { sprite.plane = number; })] >> str_p("/>");
            // A rectangle turned inside out draws nothing: kept as read, and
            // told of with where it starts.
            const auto noteInsideOut = [&self](Parser::Iterator first, Parser::Iterator) {
                if (IsInsideOut(self.m_sprite)) self.m_insideOut.push_back(first);
            };
            rect = (str_p("<rect") >> IntAttribute("left", RectRange)[([&sprite](int v) { sprite.left = v; })]
                    >> IntAttribute("top", RectRange)[([&sprite](int v) { sprite.top = v; })]
                    >> IntAttribute("right", RectRange)[([&sprite](int v) { sprite.right = v; })]
                    >> IntAttribute("bottom", RectRange)[([&sprite](int v) { sprite.bottom = v; })]
                    >> str_p("/>"))[noteInsideOut];
            offset = str_p("<offset") >> IntAttribute("x", OffsetRange)[([&sprite](int v) { sprite.offsetX = v; })]
                >> IntAttribute("y", OffsetRange)[([&sprite](int v) { sprite.offsetY = v; })] >> str_p("/>");

            // A sprite is stored only once its closing tag has matched.
            const auto begin = [&sprite, &name](const std::string& text) {
                sprite = CSpriteDef();
                name = text;
            };
            const auto store = [&self](auto, auto) {
                self.m_sprites.AddSpriteName(self.m_name, self.m_counter);
                self.m_sprites.SetSpriteDef(self.m_sprite, self.m_counter);
                ++self.m_counter;
            };
            spriteEntry = str_p("<sprite") >> TextAttribute("name")[begin] >> ch_p('>') >> plane >> rect >> !offset
                >> str_p("</sprite>")[store];

            root = str_p("<spritedef>") >> planemap >> planeloader >> *spriteEntry >> str_p("</spritedef>");
        }
        Parser::classic::rule<ScannerT> planemap, planeloader, plane, rect, offset, spriteEntry, root;
        const Parser::classic::rule<ScannerT>& start() const { return root; }
    };

    // The image list the file named; empty when it named none.
    const std::string& ImageList() const { return m_imageList; }
    int PlaneNameLines() const { return m_planeNameLines; }
    const std::vector<Parser::Iterator>& InsideOutRects() const { return m_insideOut; }

private:
    CSpriteSet& m_sprites;
    mutable PlaneNames m_planeNames;
    mutable int m_planeNameLines = 0;
    mutable std::string m_imageList;
    mutable int m_counter = 0;
    mutable CSpriteDef m_sprite;   // the sprite being read
    mutable std::string m_name;
    mutable std::vector<Parser::Iterator> m_insideOut;
};

// Plane names count every line of their file and images only the accepted
// lines of theirs; data may rely on that, so it is kept, but the shipped data
// never has the two differ: say so when they do. A list that cannot be read
// (-1 lines) is named only in the verbose log.
void LogCountMismatch(const std::string& fileName, int planeNameLines, ListResult imageListResult, const CListLoader& images)
{
    if ((planeNameLines < 0 || imageListResult != ListResult::Read) && !IsVerboseLoadLog()) return;
    const int planeNames = std::max(planeNameLines, 0);
    const int entries = static_cast<int>(images.GetEntries().size());
    if (planeNames == entries) return;
    std::fprintf(stderr, "qln: %s has %d plane names but %d images\n", ToUtf8(fileName).c_str(), planeNames,
                 entries);
}

} // namespace

void CSpriteSet::Load(const std::string& fileName)
{
    names_.SetSource(fileName);
    const Parser::DataText text = Parser::ReadDataText(fileName);
    const CSpriteParser parser(*this);
    Parser::ParseReadText(fileName, text, parser);
    for (Parser::Iterator rect : parser.InsideOutRects())
        Parser::LogUnusableValue(fileName, text, rect, "has a rectangle turned inside out");
    const ListResult imageListResult = planes_.SetListFile(parser.ImageList());
    LogCountMismatch(fileName, parser.PlaneNameLines(), imageListResult, planes_);
}

} // namespace QLN::Draw
