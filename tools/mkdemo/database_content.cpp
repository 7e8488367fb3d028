// Growth tables and faces from their rows. A face's key names its files by
// convention: PLAYER_VESTOR has FACE_VESTOR, SPR_FACE_VESTOR, IMG_FACE_VESTOR
// and the picture data1\face\face_vestor.yga.
#include "tools/mkdemo/database_content.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tools/mkdemo/sheet_builder.h"

namespace QLN::Demo {
namespace {

namespace fs = std::filesystem;

const char* const XmlDeclaration = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n";

using Row = std::vector<std::string>;

// The rows of a source, blank and '#' lines left out; every row must have
// `columns` words.
std::vector<Row> ReadRows(const fs::path& path, size_t columns)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::vector<Row> rows;
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        std::istringstream words(line);
        Row row;
        for (std::string word; words >> word;) row.push_back(word);
        if (row.empty() || row[0].starts_with('#')) continue;
        if (row.size() != columns)
            throw std::runtime_error(path.filename().string() + " line " + std::to_string(lineNumber) + ": needs "
                                     + std::to_string(columns) + " words");
        rows.push_back(std::move(row));
    }
    return rows;
}

int Number(const std::string& word)
{
    size_t used = 0;
    const int value = std::stoi(word, &used);
    if (used != word.size()) throw std::runtime_error("not a number: " + word);
    return value;
}

std::string PathOf(const CConfigTable& config, const std::string& key)
{
    const std::string path = config.GetFileName(key);
    if (path.empty()) throw std::runtime_error("config.xml has no file for " + key);
    return path;
}

// Growth: TYPE FROM TO and six gains.
constexpr size_t GrowthColumns = 9;
constexpr int SpGainPerLevel = 5;
const char* const FundNames[] = {"strength", "magic", "hit", "avoid", "defence", "skill"};

// Gains rock by one around the row's value so levels differ a little.
int RockingGain(int gain, int level, int stat) { return std::clamp(gain + (level + stat) % 3 - 1, 3, 12); }

std::string GrowthFile(const std::vector<Row>& rows)
{
    std::string text = XmlDeclaration;
    text += "<status>\n";
    for (const Row& row : rows) {
        text += "<growth type=\"" + row[0] + "\">\n";
        for (int level = Number(row[1]); level <= Number(row[2]); ++level) {
            text += "  <growthinfo lv=\"" + std::to_string(level) + "\"><fund";
            for (int stat = 0; stat < 6; ++stat)
                text += std::string(" ") + FundNames[stat] + "=\""
                    + std::to_string(RockingGain(Number(row[3 + stat]), level, stat)) + "\"";
            text += " sp=\"" + std::to_string(SpGainPerLevel) + "\"/></growthinfo>\n";
        }
        text += "</growth>\n";
    }
    return text + "</status>\n";
}

// Faces: KEY NAME SECOND-EXPRESSION HAIRSTYLE and five colours.
constexpr size_t FaceColumns = 9;
constexpr int PortraitSize = 128;
constexpr int CropLeft = 14;
constexpr int CropTop = 16;
constexpr int FramesPerExpression = 2;

struct Face {
    const Row& row;
    const std::string& Key() const { return row[0]; }
    const std::string& Name() const { return row[1]; }
    // "VESTOR" of PLAYER_VESTOR.
    std::string Stem() const { return Key().substr(Key().find('_') + 1); }
    std::string Lower() const
    {
        std::string stem = Stem();
        std::transform(stem.begin(), stem.end(), stem.begin(), [](unsigned char c) { return std::tolower(c); });
        return stem;
    }
    std::array<std::string, 2> Expressions() const { return {"DEFAULT", row[2]}; }
};

std::string FaceMapFile(const std::vector<Row>& rows)
{
    std::string text = XmlDeclaration;
    text += "<facemap>\n";
    for (const Row& row : rows) {
        const Face face{row};
        text += "<face id=\"" + face.Key() + "\" name=\"" + face.Name() + "\" src=\"FACE_" + face.Stem() + "\"/>\n";
    }
    return text + "</facemap>\n";
}

std::string FaceFile(const Face& face)
{
    std::string text = XmlDeclaration;
    text += "<face>\n<spritedef src=\"SPR_FACE_" + face.Stem() + "\"/>\n";
    for (const std::string& expression : face.Expressions()) {
        text += "<faceinfo name=\"" + expression + "\">";
        for (int frame = 0; frame < FramesPerExpression; ++frame)
            text += "<sprite name=\"" + expression + "_" + std::to_string(frame) + "\"/>";
        text += "</faceinfo>\n";
    }
    return text + "</face>\n";
}

// One animation row per expression, painted by the "face" recipe; its
// frames become the sprites EXPRESSION_0 and EXPRESSION_1.
Sheet FaceSheet(const Face& face)
{
    Sheet sheet;
    sheet.spritedef = "SPR_FACE_" + face.Stem();
    sheet.planemap = sheet.planeloader = "IMG_FACE_" + face.Stem();
    sheet.images.push_back({"face", "data1\\face\\face_" + face.Lower() + ".yga", ImageFormat::YgaLzss});
    for (const std::string& expression : face.Expressions()) {
        SheetRow row;
        row.key = expression;
        row.kind = 'a';
        row.width = row.height = PortraitSize;
        row.image = "face";
        row.recipe = "face";
        row.args = {expression};
        row.args.insert(row.args.end(), face.row.begin() + 3, face.row.end());
        row.offsetX = CropLeft;
        row.offsetY = CropTop;
        sheet.rows.push_back(std::move(row));
    }
    return sheet;
}

void BuildFaces(const std::vector<Row>& rows, const CConfigTable& config, CDemoTree& tree)
{
    tree.AddText(PathOf(config, "FACE_MAP"), FaceMapFile(rows));
    for (const Row& row : rows) {
        const Face face{row};
        tree.AddText(PathOf(config, "FACE_" + face.Stem()), FaceFile(face));
        BuildSheet(FaceSheet(face), config, tree);
    }
}

} // namespace

void BuildDatabaseContent(const fs::path& source, const CConfigTable& config, CDemoTree& tree)
{
    tree.AddText(PathOf(config, "CHARA_GROWTH"), GrowthFile(ReadRows(source / "growth.txt", GrowthColumns)));
    BuildFaces(ReadRows(source / "faces.txt", FaceColumns), config, tree);
}

} // namespace QLN::Demo
