// Sprite sheets: the readable sources (data/sheets/*.txt) that say which
// graphics a layout or sprite set holds, their kinds, sizes, the picture
// file each is packed into and how it is painted.
#pragma once

#include <string>
#include <vector>

namespace QLN::DemoMaker {

enum class ImageFormat { Bmp, YgaRaw, YgaLzss };

struct SheetImage {
    std::string key;    // how rows name it
    std::string path;   // as the image list writes it, with backslashes
    ImageFormat format = ImageFormat::Bmp;
};

// One graphic: `g` one sprite, `b` three (normal, hover, pressed), `n`
// twelve (digits, minus, plus), `a` an animation of the recipe's frames,
// `s` three, one per side (player, enemy, neutral), a window that takes
// the colour of the side it shows.
struct SheetRow {
    std::string key;    // the GUI id, or the sprite name in a plain set
    char kind = 'g';
    int width = 0;
    int height = 0;
    std::string image;
    std::string recipe;
    std::vector<std::string> args;
    int offsetX = 0;
    int offsetY = 0;
    int line = 0;
};

struct Sheet {
    std::string gui;          // config key of the GUI file; empty for a plain sprite set
    std::string spritedef;    // config key of the sprite-definition file
    std::string planemap;     // config key of the plane-name file
    std::string planeloader;  // config key of the image list
    std::string prefix;       // sprite names of a GUI sheet: prefix + id
    int count = 0;            // GUI ids 0..count-1; an id without a row is a filler
    std::string fillerImage;
    std::vector<SheetImage> images;
    std::vector<SheetRow> rows;   // in id order, fillers included, once read

    const SheetImage* FindImage(const std::string& key) const;
};

// Reads a sheet; false with a message naming the line on a fault.
bool ReadSheet(const std::string& utf8, Sheet& sheet, std::string& error);

} // namespace QLN::DemoMaker
