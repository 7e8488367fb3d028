// The grammars of the face map file (<facemap>, face entries, </facemap>)
// and of a face file (<face>, spritedef, faceinfo expressions of sprite
// elements, </face>). Each face entry loads its face file at once, and the
// face file its sprite definitions.
#include <string>
#include <vector>

#include "database/face_map.h"
#include "framework/config_table.h"
#include "framework/parser/data_grammar.h"

namespace QLN {
namespace {

class CFaceMapParser : public Parser::classic::grammar<CFaceMapParser> {
public:
    explicit CFaceMapParser(CFaceMap& faceMap) : m_faceMap(faceMap) {}

    template <typename ScannerT>
    struct definition {
        explicit definition(const CFaceMapParser& self)
        {
            using namespace Parser;
            using classic::str_p;
            CFaceMap& faceMap = self.m_faceMap;
            int& nextNumber = self.m_nextNumber;
            CFace*& face = self.m_face;

            // A repeated id keeps its first number in FaceNames, yet its face
            // is stored under the next number all the same.
            const auto startFace = [&faceMap, &nextNumber, &face](const std::string& id) {
                const int number = nextNumber++;
                FaceNames.Add(id, number);
                auto& stored = faceMap.faces[number];
                stored = std::make_unique<CFace>();
                face = stored.get();
            };
            const auto setName = [&face](const std::string& name) { face->name = name; };
            const auto loadFace = [&face](const std::string& key) { LoadFaceFile(*face, ConfigTable.GetFileName(key)); };

            entry = str_p("<face") >> TextAttribute("id")[startFace] >> TextAttribute("name")[setName]
                >> TextAttribute("src")[loadFace] >> "/>";
            root = str_p("<facemap>") >> *entry >> "</facemap>";
        }
        Parser::classic::rule<ScannerT> entry, root;
        const Parser::classic::rule<ScannerT>& start() const { return root; }
    };

private:
    CFaceMap& m_faceMap;
    mutable int m_nextNumber = 0;
    mutable CFace* m_face = nullptr;
};

class CFaceParser : public Parser::classic::grammar<CFaceParser> {
public:
    explicit CFaceParser(CFace& face) : m_face(face) {}

    template <typename ScannerT>
    struct definition {
        explicit definition(const CFaceParser& self)
        {
            using namespace Parser;
            using classic::str_p;
            CFace& face = self.m_face;
            int& nextExpression = self.m_nextExpression;
            std::vector<int>*& frames = self.m_frames;

            const auto loadSprites = [&face](const std::string& key) { face.spriteSet.Load(ConfigTable.GetFileName(key)); };
            const auto startExpression = [&face, &nextExpression, &frames](const std::string& name) {
                const int number = nextExpression++;
                face.expressionNames.Add(name, number);
                frames = &(face.expressions[number] = {});
            };
            // An unknown sprite name keeps its place in the list as -1, and
            // is told of with where its element starts.
            std::string& spriteName = self.m_spriteName;
            const auto addFrame = [&face, &frames, &spriteName](const std::string& name) {
                frames->push_back(face.spriteSet.FindSprite(name));
                spriteName = name;
            };
            const auto noteUnknown = [&self, &frames](Iterator first, Iterator) {
                if (frames->back() < 0) self.m_unknownSprites.push_back({first, self.m_spriteName});
            };

            spritedef = str_p("<spritedef") >> TextAttribute("src")[loadSprites] >> "/>";
            sprite = (str_p("<sprite") >> TextAttribute("name")[addFrame] >> "/>")[noteUnknown];
            expression = str_p("<faceinfo") >> TextAttribute("name")[startExpression] >> ">" >> *sprite >> "</faceinfo>";
            root = str_p("<face>") >> spritedef >> *expression >> "</face>";
        }
        Parser::classic::rule<ScannerT> spritedef, sprite, expression, root;
        const Parser::classic::rule<ScannerT>& start() const { return root; }
    };

    const std::vector<Parser::UnknownName>& UnknownSprites() const { return m_unknownSprites; }

private:
    CFace& m_face;
    mutable int m_nextExpression = 0;
    mutable std::vector<int>* m_frames = nullptr;
    mutable std::string m_spriteName;   // the name just read
    mutable std::vector<Parser::UnknownName> m_unknownSprites;
};

} // namespace

void LoadFaceMapFile(CFaceMap& faceMap, const std::string& fileName)
{
    Parser::LoadDataFile(fileName, CFaceMapParser(faceMap));
}

void LoadFaceFile(CFace& face, const std::string& fileName)
{
    const Parser::DataText text = Parser::ReadDataText(fileName);
    const CFaceParser parser(face);
    Parser::ParseReadText(fileName, text, parser);
    Parser::LogUnknownSprites(fileName, text, parser.UnknownSprites());
}

} // namespace QLN
