// Pose files: every character's five poses (the stance breathes for the
// player's side), each also as a SIZE and a ROTATE graphic on the same
// sprite, for the weapons that squash or tilt the one they strike. And the
// clip-writing helpers the weapon animations share.

#include "tools/mkdemo/battle_demo_content.h"
#include "tools/mkdemo/sheet_builder.h"

namespace QLN::DemoMaker {
namespace {

namespace fs = std::filesystem;

// ReadRows is asked for nine columns: the key in column 0 and, from column 3 on, the six look
// values that FighterRow passes on as the pose recipe's arguments 2 to 7.
constexpr size_t FaceColumns = 9;
// This is the fighter picture size. FighterRow sets each row's offset to (48, 128), the bottom
// centre, so every sprite stands on its foot point.
constexpr int FighterWidth = 96;
constexpr int FighterHeight = 128;

// Pairs a graphic name in the pose file with the pose kind that its sprite is drawn from.
struct PoseSymbol {
    const char* name;
    const char* pose;
};
// The stance is written apart: it may be a clip.
const PoseSymbol Poses[] = {{"DAMAGE", "damage"}, {"AVOID", "avoid"}, {"DEFENCE", "defence"}, {"DEATH", "death"}};
// Each of these gets both a _SIZE and a _ROTATE graphic; DEFAULT points at the stance0 sprite.
const char* const Transformed[] = {"DEFAULT", "DAMAGE", "AVOID", "DEFENCE"};

// For example, "damage" becomes "pose_damage". PoseSheet and PoseFile both name sprites through
// this, so their names stay in step.
std::string Sprite(const std::string& pose) { return "pose_" + pose; }

// Six rows are drawn into the one image "poses": stance0, stance1, then the four Poses in table
// order. stance1 is drawn for every fighter, although only a player's stance clip shows it.
Sheet PoseSheet(const Fighter& fighter)
{
    const std::string stem = KeyStem(fighter.key);
    Sheet sheet;
    sheet.spritedef = "SPR_POSE_" + stem;
    sheet.planemap = sheet.planeloader = "IMG_POSE_" + stem;
    sheet.images.push_back({"poses", "data1\\pose\\" + Lowered(stem) + ".yga", ImageFormat::YgaLzss});
    for (const char* pose : {"stance0", "stance1"}) sheet.rows.push_back(FighterRow(Sprite(pose), pose, fighter, "", "poses"));
    for (const PoseSymbol& symbol : Poses) sheet.rows.push_back(FighterRow(Sprite(symbol.pose), symbol.pose, fighter, "", "poses"));
    return sheet;
}

// The spritedef named here is the one PoseSheet gives the sheet: SPR_POSE_ followed by the key's
// stem.
std::string PoseFile(const Fighter& fighter)
{
    const std::string stem = KeyStem(fighter.key);
    std::string text = XmlDeclaration;
    text += "<!-- " + fighter.key + " in battle: written by mkdemo from data/faces.txt -->\n<symbol>\n";
    text += "<spritedef src=\"SPR_POSE_" + stem + "\"/>\n";
    text += StanceSymbol(fighter, Sprite("stance0"), Sprite("stance1"));
    for (const PoseSymbol& symbol : Poses) text += GraphicTag(symbol.name, Sprite(symbol.pose));
    // Names other than DEFAULT go through Lowered to match the Poses sprites, e.g. DAMAGE →
    // pose_damage.
    const auto spriteOf = [](const std::string& name) {
        return name == "DEFAULT" ? Sprite("stance0") : Sprite(Lowered(name));
    };
    for (const char* name : Transformed) text += GraphicTag(std::string(name) + "_SIZE", spriteOf(name), "SIZE");
    for (const char* name : Transformed) text += GraphicTag(std::string(name) + "_ROTATE", spriteOf(name), "ROTATE");
    return text + "</symbol>\n";
}

std::string Number(int value) { return "\"" + std::to_string(value) + "\""; }

// Attributes at 100 (alpha, width, height) or at 0 (angle) are left out, so such a place writes
// only x and y.
std::string DrawTag(const Place& place)
{
    std::string text = "<draw x=" + Number(place.x) + " y=" + Number(place.y);
    if (place.alpha != 100) text += " alpha=" + Number(place.alpha);
    if (place.width != 100) text += " width=" + Number(place.width);
    if (place.height != 100) text += " height=" + Number(place.height);
    if (place.angle != 0) text += " angle=" + Number(place.angle);
    return text + "/>";
}

} // namespace

// player is true for keys beginning PLAYER_ or ALLY_. It decides the facing and whether the stance
// breathes. Columns 1 and 2 are skipped.
std::vector<Fighter> ReadFighters(const fs::path& faces)
{
    std::vector<Fighter> fighters;
    for (const Row& face : ReadRows(faces, FaceColumns)) {
        const bool player = face[0].starts_with("PLAYER_") || face[0].starts_with("ALLY_");
        fighters.push_back({face[0], player, Row(face.begin() + 3, face.end())});
    }
    return fighters;
}

SheetRow FighterRow(const std::string& sprite, const std::string& pose, const Fighter& fighter, const std::string& held,
                    const std::string& image)
{
    SheetRow row;
    row.key = sprite;
    row.width = FighterWidth;
    row.height = FighterHeight;
    row.image = image;
    row.recipe = "pose";
    // The argument order is the pose recipe's: kind, facing, the six look values, then the held
    // item, added only when one is given.
    row.args = {pose, fighter.player ? "left" : "right"};
    row.args.insert(row.args.end(), fighter.look.begin(), fighter.look.end());
    if (!held.empty()) row.args.push_back(held);
    row.offsetX = FighterWidth / 2;
    row.offsetY = FighterHeight;
    return row;
}

std::string ShowTag(const std::string& symbol) { return "<symbol name=\"" + symbol + "\"/>"; }

// A null place writes no draw tag, leaving only the content and the frame count.
std::string KeyframeTag(const std::string& content, int frames, const Place* place)
{
    return "<keyframe>" + content + "<change value=" + Number(frames) + "/>" + (place ? DrawTag(*place) : "") + "</keyframe>";
}

std::string TweenTag(const std::string& symbol, int frames, const Place& from, const Place& to, int edging)
{
    // An edging of 0 writes no edging tag.
    const std::string ease = edging != 0 ? "<edging value=" + Number(edging) + "/>" : "";
    return "<tween>" + ShowTag(symbol) + "<change value=" + Number(frames) + "/>" + DrawTag(from) + DrawTag(to) + ease
        + "</tween>";
}

std::string GraphicTag(const std::string& name, const std::string& sprite, const char* type)
{
    // A null type leaves the type attribute out.
    const std::string typed = type ? std::string(" type=\"") + type + "\"" : "";
    return "<graphic name=\"" + name + "\"" + typed + "><sprite name=\"" + sprite + "\"/></graphic>\n";
}

std::string LayerTag(const std::string& name, const std::vector<std::string>& frames)
{
    std::string text = "  <layer name=\"" + name + "\">\n";
    for (const std::string& frame : frames) text += "    " + frame + "\n";
    return text + "  </layer>\n";
}

std::string ClipTag(const std::string& name, const std::vector<std::string>& layers)
{
    std::string text = "<movieclip name=\"" + name + "\">\n";
    for (const std::string& layer : layers) text += layer;
    return text + "</movieclip>\n";
}

std::string StanceSymbol(const Fighter& fighter, const std::string& firstSprite, const std::string& secondSprite)
{
    // Other fighters stand still on a single graphic. Players get a DEFAULT clip whose one layer
    // alternates stance0 and stance1, each held for 24 frames at a default-constructed place.
    if (!fighter.player) return GraphicTag("DEFAULT", firstSprite);
    constexpr int Breath = 24;
    const Place still;
    return GraphicTag("stance0", firstSprite) + GraphicTag("stance1", secondSprite)
        + ClipTag("DEFAULT", {LayerTag("breath", {KeyframeTag(ShowTag("stance0"), Breath, &still),
                                                  KeyframeTag(ShowTag("stance1"), Breath, &still)})});
}

void BuildPoseFiles(const fs::path& source, const CConfigTable& config, CDemoTree& tree)
{
    // For each fighter, the XML goes to the path the config gives for POSE_<stem>, and the sprite
    // sheet that the XML's spritedef names is built next.
    for (const Fighter& fighter : ReadFighters(source / "faces.txt")) {
        tree.AddText(PathOf(config, "POSE_" + KeyStem(fighter.key)), PoseFile(fighter));
        BuildSheet(PoseSheet(fighter), config, tree);
    }
}

} // namespace QLN::DemoMaker
