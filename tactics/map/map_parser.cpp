// The grammar of the map file: <map size>, the sprite definition, the
// background objects, the view rectangle, the start cell and the cells, each
// with its information block, hover rectangle and position. Every action
// takes effect as its element is read, so a file that stops early keeps
// what came before.
#include <boost/spirit/include/classic_assign_actor.hpp>

#include <algorithm>
#include <memory>

#include "framework/config_table.h"
#include "framework/draw/sprite_node.h"
#include "framework/parser/data_grammar.h"
#include "tactics/map/map.h"

namespace QLN::SLG::Map {
namespace {

// Maps the keywords of a cell's background id attribute to the numbers stored in
// terrain.backgroundId.
class CBackgroundKeywords : public Parser::classic::symbols<int> {
public:
    CBackgroundKeywords()
    {
        add("TEST", 0);
        add("STREET", 1);
        add("KOUEN", 2);
        add("KOHJO_OUT", 3);
        add("KOHJO_IN", 4);
    }
};

// Where things may stand on the screen, in pixels.
constexpr Parser::IntRange CoordinateRange{-16384, 16384};
// Every search assumes a step costs at least 1.
constexpr Parser::IntRange MoveCostRange{1, 999};
// The range of every terrain value except the move cost: height, the two recoveries and both
// corrections.
constexpr Parser::IntRange TerrainValueRange{-999, 999};

// What the parse works on between elements.
struct MapUnderConstruction {
    // These pointers do not own: each one points at a node already handed to the map by the action
    // that made it.
    CNodeList* object = nullptr;       // the object being read
    int spriteCounter = 0;             // the next key in the current object
    CNode* graphic = nullptr;          // the graphic being read
    CMapCell* cell = nullptr;          // the cell being read
    // Set by the map's size: a cell's own index, and a neighbour or the
    // start cell, which may also be -1 for none.
    Parser::IntRange cellIndices{0, -1};
    Parser::IntRange cellOrNone{-1, -1};
    // terrain and rect collect attribute values until a closing action copies them into the cell
    // or the map.
    CTerrainInfo terrain;
    RECT rect;
    int x = 0;
    int y = 0;
    // Stays -1 until a start element is read, and CenterOnCell then finds no cell and leaves the
    // view alone.
    int startIndex = -1;
};

class CMapParser : public Parser::classic::grammar<CMapParser> {
public:
    // The grammar keeps references only, so the sprites, the map and build must outlive the parse.
    CMapParser(Draw::CSpriteSet& sprites, CMap& map, MapUnderConstruction& build)
        : m_sprites(sprites), m_map(map), m_build(build)
    {
    }

    template <typename ScannerT>
    struct definition {
        // The rules are built before any input is read, so each action captures build, map or
        // sprites by reference and uses the values current when it fires.
        explicit definition(const CMapParser& self)
        {
            using namespace Parser;
            using classic::assign_a;
            using classic::str_p;
            MapUnderConstruction& build = self.m_build;
            CTerrainInfo& terrain = build.terrain;
            RECT& rect = build.rect;
            CMap& map = self.m_map;
            Draw::CSpriteSet& sprites = self.m_sprites;

            // Fires once the size is read: with size 10, cell indices run 0..9 and neighbours or
            // the start cell -1..9; the rules below take these ranges by address, so the new
            // bounds apply.
            const auto resize = [&map, &build](int size) {
                map.ResizeCells(size);
                build.cellIndices = {0, size - 1};
                build.cellOrNone = {-1, size - 1};
            };
            const auto loadSprites = [&sprites](const std::string& key) {
                sprites.Clear();
                sprites.Load(ConfigTable.GetFileName(key));
            };
            // Each object goes under key 0 of the map's objects and restarts the sprite keys, so
            // its graphics take keys 0, 1, 2 in file order.
            const auto startObject = [&build, &map](auto, auto) {
                auto object = std::make_unique<CNodeList>();
                build.object = object.get();
                build.spriteCounter = 0;
                map.GetObjects().AddChild(std::move(object), 0);
            };
            // This relies on startObject having run first, since the graphic rule appears only
            // inside an object.
            const auto addSprite = [&build, &sprites](const std::string& name) {
                auto sprite = std::make_unique<CSpriteNode>();
                sprites.GetSprite(sprite->GetSprite(), sprites.FindSprite(name));
                build.graphic = sprite.get();
                build.object->AddChild(std::move(sprite), build.spriteCounter++);
            };
            const auto placeGraphic = [&build](auto, auto) { build.graphic->SetPosition(build.x, build.y); };
            const auto setRect = [&build, &map](auto, auto) { map.SetBackgroundRect(build.rect); };
            // The cell goes into the map at once and build.cell keeps a non-owning pointer to it;
            // terrain restarts from the defaults for this cell's info block.
            const auto startCell = [&build, &map](int index) {
                auto cell = std::make_unique<CMapCell>();
                cell->index = index;
                build.cell = cell.get();
                build.terrain = CTerrainInfo();
                map.PutCell(std::move(cell));
            };
            // Only a complete info block sets the terrain and creates the marker; a chip cut short
            // inside it keeps default terrain and has no marker.
            const auto commitInfo = [&build](auto, auto) {
                build.cell->terrain = build.terrain;
                build.cell->CreateMarker();
            };
            const auto setRange = [&build](auto, auto) {
                // The hover rectangle replaces the marker's default hit rectangle from its
                // constructor.
                if (build.cell->GetMarker() != nullptr) build.cell->GetMarker()->SetHitRect(build.rect);
            };
            const auto placeCell = [&build](auto, auto) { build.cell->SetPosition(build.x, build.y); };

            // position only stores x and y; the action on the rule that uses it decides whether
            // they move a graphic or a cell.
            position = str_p("<pos") >> IntAttribute("x", CoordinateRange)[assign_a(build.x)]
                >> IntAttribute("y", CoordinateRange)[assign_a(build.y)] >> "/>";
            rectangle = IntAttribute("left", CoordinateRange)[assign_a(rect.left)]
                >> IntAttribute("top", CoordinateRange)[assign_a(rect.top)]
                >> IntAttribute("right", CoordinateRange)[assign_a(rect.right)]
                >> IntAttribute("bottom", CoordinateRange)[assign_a(rect.bottom)];
            spriteDef = str_p("<spritedef") >> TextAttribute("src")[loadSprites] >> "/>";
            graphic = str_p("<graphic") >> !TextAttribute("name") >> ">" >> "<sprite" >> TextAttribute("name")[addSprite]
                >> "/>" >> position[placeGraphic] >> "</graphic>";
            object = str_p("<obj>")[startObject] >> *graphic >> "</obj>";
            background = str_p("<back>") >> *object >> "</back>";
            viewRect = str_p("<rect") >> rectangle >> str_p("/>")[setRect];
            startElement = str_p("<start") >> IntAttribute("index", &build.cellOrNone)[assign_a(build.startIndex)] >> "/>";
            const auto terrainValue = [](const char* name, int& field) {
                return IntAttribute(name, TerrainValueRange)[assign_a(field)];
            };
            // The file lists left, top, right, bottom; each value is stored at its Direction
            // index, so the left value lands in neighbours[1].
            const auto link = [&build, &terrain](const char* name, int direction) {
                return IntAttribute(name, &build.cellOrNone)[assign_a(terrain.neighbours[direction])];
            };
            need = str_p("<need") >> IntAttribute("move", MoveCostRange)[assign_a(terrain.moveCost)]
                >> terrainValue("height", terrain.height) >> "/>";
            correction = str_p("<corect") >> terrainValue("hp", terrain.hpRecovery) >> terrainValue("en", terrain.enRecovery)
                >> terrainValue("hit", terrain.hitCorrection) >> terrainValue("defence", terrain.defenceCorrection) >> "/>";
            links = str_p("<on") >> link("left", DirectionLeft) >> link("top", DirectionTop)
                >> link("right", DirectionRight) >> link("bottom", DirectionBottom) >> "/>";
            backgroundId = str_p("<back") >> KeywordAttribute("id", self.m_backgrounds)[assign_a(terrain.backgroundId)] >> "/>";
            // All four parts are required and must come in this order, and commitInfo fires only
            // on the closing tag.
            information = str_p("<info>") >> need >> correction >> links >> backgroundId >> str_p("</info>")[commitInfo];
            range = str_p("<range") >> rectangle >> str_p("/>")[setRange];
            cell = str_p("<chip") >> IntAttribute("index", &build.cellIndices)[startCell] >> ">" >> information >> range
                >> position[placeCell] >> "</chip>";
            // The elements come in this fixed order and are followed by zero or more chips; the
            // size must lie within 0..65536, the same bound that ResizeCells clamps to.
            root = str_p("<map") >> IntAttribute("size", Parser::IntRange{0, CMap::MaxCellCount})[resize] >> ">" >> spriteDef >> background >> viewRect >> startElement
                >> *cell >> "</map>";
        }
        Parser::classic::rule<ScannerT> position, rectangle, spriteDef, graphic, object, background, viewRect, startElement,
            need, correction, links, backgroundId, information, range, cell, root;
        const Parser::classic::rule<ScannerT>& start() const { return root; }
    };

private:
    Draw::CSpriteSet& m_sprites;
    CMap& m_map;
    MapUnderConstruction& m_build;
    // Kept in the grammar so the backgroundId rule can refer to it for the whole parse.
    CBackgroundKeywords m_backgrounds;
};

} // namespace

void LoadMapFile(Draw::CSpriteSet& sprites, CMap& map, const std::string& fileName)
{
    // build lives only for this call; the map keeps whatever the actions put into it.
    MapUnderConstruction build;
    Parser::LoadDataFile(fileName, CMapParser(sprites, map, build), Parser::Declaration::Optional);
    // Uses whatever start index was read; with none, startIndex stays -1 and the view does not
    // move.
    map.CenterOnCell(build.startIndex);
}

} // namespace QLN::SLG::Map
