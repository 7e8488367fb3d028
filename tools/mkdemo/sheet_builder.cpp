// Sheet to files. Sprite names are the prefix and the GUI id ("sys012",
// "sys014_1" for a button's hover state) or the row's own name in a plain
// sprite set.
#include "tools/mkdemo/sheet_builder.h"

#include <cstdio>
#include <stdexcept>

#include "tools/mkdemo/atlas.h"
#include "tools/mkdemo/recipes.h"

namespace QLN::DemoMaker {
namespace {

// Every XML file this builder writes begins with this declaration.
const char* const XmlDeclaration = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n";

struct Entry {
    const SheetRow* row;
    // Frame order: for a button the sprites are normal, hover and pressed.
    std::vector<size_t> sprites;   // indices into the atlas
};

// An empty file name counts as a missing key, so the build stops rather than write to an empty
// path.
std::string PathOf(const CConfigTable& config, const std::string& key)
{
    const std::string path = config.GetFileName(key);
    if (path.empty()) throw std::runtime_error("config.xml has no file for " + key);
    return path;
}

// In a GUI sheet the key is zero-padded to three digits after the prefix: prefix "sys" with key
// "12" gives "sys012". With several frames every frame gets a suffix, "_0" included; a single
// sprite gets none.
std::string SpriteName(const Sheet& sheet, const SheetRow& row, size_t frame, size_t frames)
{
    std::string name = row.key;
    if (!sheet.gui.empty()) {
        char id[8];
        std::snprintf(id, sizeof id, "%03d", std::stoi(row.key));
        name = sheet.prefix + id;
    }
    return frames == 1 ? name : name + "_" + std::to_string(frame);
}

// Plane names are the image keys, or the image paths themselves when the
// plane map and the image list are one file.
std::string PlaneName(const Sheet& sheet, const SheetImage& image)
{
    return sheet.planemap == sheet.planeloader ? image.path : image.key;
}

// Writes one sprite element per atlas sprite, in atlas order, with the rectangle the packer gave
// it. The offset element is left out when both offsets are zero. `sprite.image` indexes
// `sheet.images`, the same order BuildSheet writes the images in.
std::string SpriteDefinitions(const Sheet& sheet, const CAtlas& atlas)
{
    std::string text = XmlDeclaration;
    text += "<spritedef>\n<planemap src=\"" + sheet.planemap + "\"/>\n<planeloader src=\"" + sheet.planeloader + "\"/>\n";
    for (const PlacedSprite& sprite : atlas.Sprites()) {
        text += "<sprite name=\"" + sprite.name + "\"><plane name=\"" + PlaneName(sheet, sheet.images[sprite.image])
            + "\"/><rect left=\"" + std::to_string(sprite.rect.left) + "\" top=\"" + std::to_string(sprite.rect.top)
            + "\" right=\"" + std::to_string(sprite.rect.right) + "\" bottom=\"" + std::to_string(sprite.rect.bottom) + "\"/>";
        if (sprite.offsetX != 0 || sprite.offsetY != 0)
            text += "<offset x=\"" + std::to_string(sprite.offsetX) + "\" y=\"" + std::to_string(sprite.offsetY) + "\"/>";
        text += "</sprite>\n";
    }
    return text + "</spritedef>\n";
}

// Animations change frame every few updates; the value is kept for whoever
// plays them.
constexpr int AnimeFrameChange = 8;

// Writes one element per entry, in row order, named by key and recipe ("12 button"). The element
// lists the entry's sprites in frame order, and each animation frame is wrapped with its change
// interval.
std::string GuiLayout(const Sheet& sheet, const CAtlas& atlas, const std::vector<Entry>& entries)
{
    // A picture per side is stored as a button's three sprites.
    static const std::map<char, std::string> elements = {{'g', "graphic"}, {'b', "button"}, {'n', "num"}, {'a', "anime"}, {'s', "button"}};
    std::string text = XmlDeclaration;
    text += "<gui>\n<spritedef src=\"" + sheet.spritedef + "\"/>\n";
    for (const Entry& entry : entries) {
        // at() cannot miss here, because ReadRow accepts only these five kinds and fillers keep
        // the default 'g'.
        const std::string& element = elements.at(entry.row->kind);
        text += "<" + element + " name=\"" + entry.row->key + " " + entry.row->recipe + "\">";
        for (size_t sprite : entry.sprites) {
            const std::string reference = "<sprite name=\"" + atlas.Sprites()[sprite].name + "\"/>";
            if (entry.row->kind == 'a')
                text += "<frame>" + reference + "<change value=\"" + std::to_string(AnimeFrameChange) + "\"/></frame>";
            else
                text += reference;
        }
        text += "</" + element + ">\n";
    }
    return text + "</gui>\n";
}

} // namespace

// Every row is painted and its frames are added to the atlas before Pack. The images are then
// encoded and the text files written. The order matters: sprite rectangles and image contents
// exist only after packing.
void BuildSheet(const Sheet& sheet, const CConfigTable& config, CDemoTree& tree)
{
    CAtlas atlas(sheet);
    std::vector<Entry> entries;
    for (const SheetRow& row : sheet.rows) {
        std::string error;
        std::vector<CFastPlane> frames = PaintRow(row, error);
        // PaintRow returns no frames for an unknown recipe or a wrong sprite count; its message
        // names the line.
        if (frames.empty()) throw std::runtime_error(sheet.spritedef + " sheet, " + error);
        Entry entry{&row, {}};
        for (size_t frame = 0; frame < frames.size(); ++frame)
            entry.sprites.push_back(atlas.Add(SpriteName(sheet, row, frame, frames.size()), row.image,
                                              std::move(frames[frame]), row.offsetX, row.offsetY));
        entries.push_back(std::move(entry));
    }
    atlas.Pack();

    std::string imageList;
    std::string planeNames;
    // Image index i is both the atlas image encoded here and the index each sprite's `image`
    // refers to.
    for (size_t index = 0; index < sheet.images.size(); ++index) {
        const SheetImage& image = sheet.images[index];
        tree.Add(image.path, EncodeImage(atlas.Image(index), image.format));
        imageList += image.path + "\n";
        planeNames += PlaneName(sheet, image) + "\n";
    }
    tree.AddText(PathOf(config, sheet.planeloader), imageList);
    // When the two keys name one file, that file is the image list, whose lines are the paths that
    // PlaneName then uses.
    if (sheet.planemap != sheet.planeloader) tree.AddText(PathOf(config, sheet.planemap), planeNames);
    tree.AddText(PathOf(config, sheet.spritedef), SpriteDefinitions(sheet, atlas));
    if (!sheet.gui.empty()) tree.AddText(PathOf(config, sheet.gui), GuiLayout(sheet, atlas, entries));
}

} // namespace QLN::DemoMaker
