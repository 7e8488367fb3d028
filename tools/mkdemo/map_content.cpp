// Map files from their grids, in the map file's element and attribute order:
// the backdrop, every cell's tile (and what stands on it) and the extra
// objects as background objects, then the rectangle, the start cell and the
// cells. Figures: eight sprites of 32 x 50 per character, standing on their
// foot point, and for the two heroes the four battle-reaction clips.
#include "tools/mkdemo/map_content.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

#include "tools/mkdemo/sheet_builder.h"
#include "tools/mkdemo/source_rows.h"

namespace QLN::DemoMaker {
namespace {

namespace fs = std::filesystem;

// 12 x 8 cells of 64 x 32 give a 768 x 256 rectangle of 96 cells.
constexpr int Columns = 12;
constexpr int Rows = 8;
constexpr int CellWidth = 64;
constexpr int CellHeight = 32;
// Everything the screen can show of a map whose view keeps (288, 224) inside
// the 768 x 256 rectangle: from (-288, -224) to (1120, 512).
constexpr int BackdropLeft = -288;
constexpr int BackdropTop = -224;
// 1408 = 1120 - (-288) and 736 = 512 - (-224).
constexpr int BackdropWidth = 1408;
constexpr int BackdropHeight = 736;

// Filled from columns 2 to 10 of a terrain row; object stays empty when the row has only ten
// columns.
struct Terrain {
    int cost, height, hp, en, hit, defence;
    std::string background, tile, object;
};

struct ExtraObject {
    std::string kind;
    int x, y;
};

struct MapSource {
    std::string key;
    // The cell index the map file writes as its start.
    int start = 0;
    std::string backdrop;
    std::vector<std::string> grid;
    std::vector<ExtraObject> objects;
};

struct MapSources {
    std::map<char, Terrain> terrains;
    std::vector<MapSource> maps;
};

MapSources ReadMaps(const fs::path& path)
{
    MapSources sources;
    // Row and object rows attach to the most recent map, and any row of another kind, size or
    // length throws. A terrain letter given twice keeps its later values.
    for (const Row& row : ReadRows(path, 0)) {
        const std::string& kind = row[0];
        if (kind == "terrain" && (row.size() == 10 || row.size() == 11) && row[1].size() == 1) {
            sources.terrains[row[1][0]] = {Number(row[2]), Number(row[3]), Number(row[4]),  Number(row[5]), Number(row[6]),
                                           Number(row[7]), row[8],         row[9],          row.size() == 11 ? row[10] : ""};
        } else if (kind == "map" && row.size() == 4) {
            sources.maps.push_back({row[1], Number(row[2]), row[3], {}, {}});
        } else if (kind == "row" && row.size() == 2 && !sources.maps.empty() && row[1].size() == Columns) {
            sources.maps.back().grid.push_back(row[1]);
        } else if (kind == "object" && row.size() == 4 && !sources.maps.empty()) {
            sources.maps.back().objects.push_back({row[1], Number(row[2]), Number(row[3])});
        } else {
            throw std::runtime_error("maps.txt: cannot read the row starting " + kind);
        }
    }
    // The checks run after all rows are read, so a terrain may be defined after the maps that use
    // it.
    for (const MapSource& map : sources.maps) {
        if (map.grid.size() != Rows) throw std::runtime_error("maps.txt: " + map.key + " needs 8 rows");
        for (const std::string& line : map.grid)
            for (char letter : line)
                if (!sources.terrains.contains(letter)) throw std::runtime_error("maps.txt: no terrain " + std::string(1, letter));
    }
    return sources;
}

// The sprite set of both maps: tiles (opaque, TileKinds), objects (soft
// edges) and the backdrops, each object standing on its foot point.
struct SpriteRow {
    const char* name;
    const char* recipe;
    std::vector<std::string> args;
    // offsetX and offsetY are the foot point inside the picture; the tree's is (20, 44) in its 40
    // x 48.
    int width, height, offsetX, offsetY;
    const char* image;
};

const std::vector<SpriteRow>& ObjectRows()
{
    // Built once and shared by later calls.
    static const std::vector<SpriteRow> rows = {
        {"tree", "mapobject", {"tree"}, 40, 48, 20, 44, "objects"},
        {"house", "mapobject", {"house"}, 64, 56, 32, 52, "objects"},
        {"fountain", "mapobject", {"fountain"}, 48, 44, 24, 40, "objects"},
        {"tower", "mapobject", {"tower"}, 48, 72, 24, 68, "objects"},
        {"gate", "mapobject", {"gate"}, 64, 40, 32, 36, "objects"},
        {"pillar", "mapobject", {"pillar"}, 32, 52, 16, 44, "objects"},
        {"backdrop_field", "backdrop", {"field"}, BackdropWidth, BackdropHeight, 0, 0, "backdrops"},
        {"backdrop_castle", "backdrop", {"castle"}, BackdropWidth, BackdropHeight, 0, 0, "backdrops"},
    };
    return rows;
}

// This order is the order of the tile rows in the sheet.
const char* const TileKinds[] = {"grass", "road", "lawn",  "floor",  "court", "rubble", "wall",
                                 "river", "hill", "peak", "forest", "camp",  "dais"};

SheetRow PictureRow(const SpriteRow& source)
{
    SheetRow row;
    row.key = source.name;
    row.width = source.width;
    row.height = source.height;
    row.image = source.image;
    row.recipe = source.recipe;
    row.args = source.args;
    row.offsetX = source.offsetX;
    row.offsetY = source.offsetY;
    return row;
}

Sheet TileSheet()
{
    Sheet sheet;
    sheet.spritedef = "SPR_MAP_TILES";
    sheet.planemap = sheet.planeloader = "IMG_MAP_TILES";
    sheet.images = {{"tiles", "data1\\map\\tiles.bmp", ImageFormat::Bmp},
                    {"objects", "data1\\map\\objects.yga", ImageFormat::YgaLzss},
                    {"backdrops", "data1\\map\\backdrops.bmp", ImageFormat::Bmp}};
    // Tiles come first with offset (0, 0), so each is placed by its top-left corner; objects and
    // backdrops follow from ObjectRows.
    for (const char* tile : TileKinds) sheet.rows.push_back(PictureRow({tile, "tile", {tile}, CellWidth, CellHeight, 0, 0, "tiles"}));
    for (const SpriteRow& source : ObjectRows()) sheet.rows.push_back(PictureRow(source));
    return sheet;
}

std::string Graphic(const std::string& sprite, int x, int y, const std::string& name = "")
{
    // An empty name leaves the attribute out: Graphic("tree", 32, 28) gives <graphic><sprite
    // name="tree"/><pos x="32" y="28"/></graphic>.
    const std::string named = name.empty() ? "" : " name=\"" + name + "\"";
    return "<graphic" + named + "><sprite name=\"" + sprite + "\"/><pos x=\"" + std::to_string(x) + "\" y=\""
        + std::to_string(y) + "\"/></graphic>";
}

// Where an object stands on its cell: the foot of the cell's middle.
constexpr int ObjectFootX = CellWidth / 2;
// (32, 28) inside the cell; an object's own foot offset then places it standing on that point.
constexpr int ObjectFootY = CellHeight - 4;

std::string BackgroundObjects(const MapSources& sources, const MapSource& map)
{
    std::string text = "<back>\n<!-- the backdrop under everything the view can show -->\n";
    // Placed at (-288, -224) and written first, so it lies under the tiles.
    text += "<obj>" + Graphic("backdrop_" + map.backdrop, BackdropLeft, BackdropTop, "backdrop") + "</obj>\n";
    for (int row = 0; row < Rows; ++row) {
        text += "<!-- row " + std::to_string(row) + " -->\n";
        for (int column = 0; column < Columns; ++column) {
            const Terrain& terrain = sources.terrains.at(map.grid[row][column]);
            const int x = column * CellWidth;
            const int y = row * CellHeight;
            // Every other tile carries a name, which the game reads and leaves.
            const std::string name = column % 2 == 0 ? "tile" + std::to_string(row * Columns + column) : "";
            text += "<obj>" + Graphic(terrain.tile, x, y, name);
            // The object shares its tile's obj element, so it is written straight after that tile.
            if (!terrain.object.empty()) text += Graphic(terrain.object, x + ObjectFootX, y + ObjectFootY);
            text += "</obj>\n";
        }
    }
    text += "<!-- around the cells -->\n";
    for (const ExtraObject& object : map.objects) text += "<obj>" + Graphic(object.kind, object.x, object.y) + "</obj>\n";
    return text + "</back>\n";
}

// Returns -1 off the grid: index 11 (row 0, column 11) to the right gives column 12, so -1; index
// 12 downwards gives 24.
int Neighbour(int index, int columnStep, int rowStep)
{
    const int column = index % Columns + columnStep;
    const int row = index / Columns + rowStep;
    return column < 0 || column >= Columns || row < 0 || row >= Rows ? -1 : row * Columns + column;
}

std::string Cell(const Terrain& terrain, int index)
{
    const auto number = [](int value) { return "\"" + std::to_string(value) + "\""; };
    // range is cell-local, while pos is in map pixels: index 13 gives x 64, y 32.
    return "<chip index=" + number(index) + "><info><need move=" + number(terrain.cost) + " height=" + number(terrain.height)
        + "/><corect hp=" + number(terrain.hp) + " en=" + number(terrain.en) + " hit=" + number(terrain.hit)
        + " defence=" + number(terrain.defence) + "/><on left=" + number(Neighbour(index, -1, 0))
        + " top=" + number(Neighbour(index, 0, -1)) + " right=" + number(Neighbour(index, 1, 0))
        + " bottom=" + number(Neighbour(index, 0, 1)) + "/><back id=\"" + terrain.background + "\"/></info>"
        + "<range left=\"0\" top=\"0\" right=" + number(CellWidth) + " bottom=" + number(CellHeight) + "/><pos x="
        + number(index % Columns * CellWidth) + " y=" + number(index / Columns * CellHeight) + "/></chip>\n";
}

std::string MapFile(const MapSources& sources, const MapSource& map)
{
    std::string text = XmlDeclaration;
    text += "<!-- " + map.key + ": written by mkdemo from data/maps.txt -->\n";
    // size is the cell count, 96.
    text += "<map size=\"" + std::to_string(Columns * Rows) + "\">\n<spritedef src=\"SPR_MAP_TILES\"/>\n";
    text += BackgroundObjects(sources, map);
    text += "<rect left=\"0\" top=\"0\" right=\"" + std::to_string(Columns * CellWidth) + "\" bottom=\""
        + std::to_string(Rows * CellHeight) + "\"/>\n";
    text += "<start index=\"" + std::to_string(map.start) + "\"/>\n<!-- the cells, row by row -->\n";
    // Cell index = row × 12 + column, the same row-major order that BackgroundObjects uses.
    for (int index = 0; index < Columns * Rows; ++index)
        text += Cell(sources.terrains.at(map.grid[index / Columns][index % Columns]), index);
    return text + "</map>\n";
}

// Figures. The face rows give each character's colours: KEY NAME
// SECOND-EXPRESSION HAIRSTYLE HAIR SKIN EYES CLOTHES BACKDROP.
constexpr size_t FaceColumns = 9;
constexpr int FigureWidth = 32;
constexpr int FigureHeight = 50;
// A facing's position here is the number passed to the figure recipe: TOP 0, LEFT 1, BOTTOM 2,
// RIGHT 3.
const std::array<const char*, 4> Facings = {"TOP", "LEFT", "BOTTOM", "RIGHT"};
const char* const Heroes[] = {"PLAYER_VESTOR", "PLAYER_LIMERA"};

Sheet FigureSheet(const Row& face)
{
    const std::string stem = KeyStem(face[0]);
    // Eight rows, BEFORE_TOP to AFTER_RIGHT, all drawn by the figure recipe into one image.
    Sheet sheet;
    sheet.spritedef = "SPR_FIG_" + stem;
    sheet.planemap = sheet.planeloader = "IMG_FIG_" + stem;
    sheet.images.push_back({"figure", "data1\\figure\\fig_" + Lowered(stem) + ".yga", ImageFormat::YgaLzss});
    for (const char* state : {"BEFORE", "AFTER"})
        for (size_t facing = 0; facing < Facings.size(); ++facing) {
            SheetRow row;
            row.key = std::string(state) + "_" + Facings[facing];
            row.width = FigureWidth;
            row.height = FigureHeight;
            row.image = "figure";
            row.recipe = "figure";
            // The figure gets face columns 3 to 7, hairstyle to clothes; the backdrop column 8 is
            // not passed.
            row.args = {std::to_string(facing), state == std::string("BEFORE") ? "before" : "after", face[3], face[4],
                        face[5], face[6], face[7]};
            // (16, 50) is the middle of the bottom edge, so each figure stands on its foot point.
            row.offsetX = FigureWidth / 2;
            row.offsetY = FigureHeight;
            sheet.rows.push_back(std::move(row));
        }
    return sheet;
}

// A reaction: the figure moves by (dx, dy) and back, then the clip ends.
std::string ReactionClip(const char* name, const char* sprite, int dx, int dy)
{
    // Two tweens of change value 4, the first on the named sprite from (0, 0) to (dx, dy) and the
    // second from (dx, dy) back to (0, 0), then a keyframe that ends the clip.
    const auto draw = [](int x, int y) { return "<draw x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>"; };
    return std::string("<movieclip name=\"") + name + "\">\n  <layer>\n    <tween><symbol name=\"" + sprite
        + "\"/><change value=\"4\"/>" + draw(0, 0) + draw(dx, dy) + "</tween>\n    <tween><symbol name=\"*\"/>"
        + "<change value=\"4\"/>" + draw(dx, dy) + draw(0, 0) + "</tween>\n    <keyframe><end/></keyframe>\n  </layer>\n"
        + "</movieclip>\n";
}

std::string FigureFile(const Row& face)
{
    std::string text = XmlDeclaration;
    text += "<!-- " + face[1] + " -->\n<symbol>\n<spritedef src=\"SPR_FIG_" + KeyStem(face[0]) + "\"/>\n";
    for (const char* state : {"BEFORE", "AFTER"})
        for (const char* facing : Facings) {
            const std::string name = std::string(state) + "_" + facing;
            // These graphic names match the row keys FigureSheet gives the sprites.
            text += "<graphic name=\"" + name + "\"><sprite name=\"" + name + "\"/></graphic>\n";
        }
    // std::find compares face[0] with each name by content, so only the two hero keys get the four
    // clips.
    if (std::find(std::begin(Heroes), std::end(Heroes), face[0]) != std::end(Heroes)) {
        text += ReactionClip("ATTACK", "BEFORE_RIGHT", 12, 0);
        text += ReactionClip("HIT", "AFTER_RIGHT", -6, 0);
        text += ReactionClip("DEFENCE", "BEFORE_RIGHT", -3, 0);
        text += ReactionClip("AVOID", "BEFORE_RIGHT", -10, -4);
    }
    return text + "</symbol>\n";
}

} // namespace

void BuildMapContent(const fs::path& source, const CConfigTable& config, CDemoTree& tree)
{
    const MapSources sources = ReadMaps(source / "maps.txt");
    // Each map is written at the path the configuration gives for its key; the tile sheet follows,
    // then one figure file and sheet per face row.
    for (const MapSource& map : sources.maps) tree.AddText(PathOf(config, map.key), MapFile(sources, map));
    BuildSheet(TileSheet(), config, tree);
    for (const Row& face : ReadRows(source / "faces.txt", FaceColumns)) {
        tree.AddText(PathOf(config, "FIG_" + KeyStem(face[0])), FigureFile(face));
        BuildSheet(FigureSheet(face), config, tree);
    }
}

} // namespace QLN::DemoMaker
