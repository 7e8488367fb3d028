// Growth tables and faces from their rows. A face's key names its files by
// convention: PLAYER_VESTOR has FACE_VESTOR, SPR_FACE_VESTOR, IMG_FACE_VESTOR
// and the picture data1\face\face_vestor.yga.
#include "tools/mkdemo/database_content.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "tools/mkdemo/sheet_builder.h"
#include "tools/mkdemo/source_rows.h"

namespace QLN::DemoMaker {
namespace {

namespace fs = std::filesystem;

// Growth: TYPE FROM TO and six gains.
constexpr size_t GrowthColumns = 9;
// Each level gains the same skill points, whatever the row says.
constexpr int SpGainPerLevel = 5;
const char* const FundNames[] = {"strength", "magic", "hit", "avoid", "defence", "skill"};

// Gains rock by one around the row's value so levels differ a little.
int RockingGain(int gain, int level, int stat) { return std::clamp(gain + (level + stat) % 3 - 1, 3, 12); }

// One growth element per row, with a growthinfo for each level from FROM to TO inclusive (none if
// FROM is greater than TO). Each of the six gains comes from columns 3 to 8 in FundNames order,
// rocked by RockingGain. For example, a gain of 8 at level 5 for stat 0 gives 8 + (5+0)%3 - 1 = 9,
// and the result is clamped to 3..12.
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
// A portrait's card (tools/mkdemo/face_pictures.cpp), and where its 100 x 75
// crop starts.
constexpr int PortraitWidth = 128;
constexpr int PortraitHeight = 110;
constexpr int CropLeft = 14;
constexpr int CropTop = 8;
constexpr int FramesPerExpression = 2;

// Holds a reference to its row, so a Face must not outlive the rows vector. Each one is made per
// loop pass and used within it.
struct Face {
    const Row& row;
    const std::string& Key() const { return row[0]; }
    const std::string& Name() const { return row[1]; }
    std::string Stem() const { return KeyStem(Key()); }
    std::string Lower() const { return Lowered(Stem()); }
    std::array<std::string, 2> Expressions() const { return {"DEFAULT", row[2]}; }
};

std::string FaceMapFile(const std::vector<Row>& rows)
{
    std::string text = XmlDeclaration;
    text += "<facemap>\n";
    for (const Row& row : rows) {
        const Face face{row};
        // The src key FACE_<stem> is the same config key BuildFaces writes the face file under.
        text += "<face id=\"" + face.Key() + "\" name=\"" + face.Name() + "\" src=\"FACE_" + face.Stem() + "\"/>\n";
    }
    return text + "</facemap>\n";
}

std::string FaceFile(const Face& face)
{
    std::string text = XmlDeclaration;
    text += "<face>\n<spritedef src=\"SPR_FACE_" + face.Stem() + "\"/>\n";
    // Two expressions, DEFAULT and column 2, each listing FramesPerExpression sprites named
    // EXPRESSION_0, EXPRESSION_1 and so on.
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
        row.width = PortraitWidth;
        row.height = PortraitHeight;
        row.image = "face";
        row.recipe = "face";
        row.args = {expression};
        // The recipe's arguments are the expression and then every column from 3 on, the hairstyle
        // and the five colours.
        row.args.insert(row.args.end(), face.row.begin() + 3, face.row.end());
        // The offset is where the 100 x 75 crop starts on the 128 x 110 card.
        row.offsetX = CropLeft;
        row.offsetY = CropTop;
        sheet.rows.push_back(std::move(row));
    }
    return sheet;
}

void BuildFaces(const std::vector<Row>& rows, const CConfigTable& config, CDemoTree& tree)
{
    // CDemoTree::Add throws on a path made twice, so two face rows with the same stem stop the
    // build at the second FACE_ file.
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
    // Growth is built first, so a fault in growth.txt throws before any face is read.
    tree.AddText(PathOf(config, "CHARA_GROWTH"), GrowthFile(ReadRows(source / "growth.txt", GrowthColumns)));
    BuildFaces(ReadRows(source / "faces.txt", FaceColumns), config, tree);
}

} // namespace QLN::DemoMaker
