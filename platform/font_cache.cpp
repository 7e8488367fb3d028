// Font files: the fixed-pitch IPA Gothic and Mincho faces, where every
// half-width character is half the size wide and every full-width character
// the size, so widths come out as the game computes them. QLN_FONT_DIR, when
// set, names a folder that holds both files instead.
#include "platform/font_cache.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/text_plane.h"

namespace QLN {
namespace {

std::string FontPath(int face)
{
    const char* folder = std::getenv("QLN_FONT_DIR");
    bool mincho = face == CFontSettings::MinchoFace;
    if (folder && *folder) return std::string(folder) + (mincho ? "/ipam.ttf" : "/ipag.ttf");
    return mincho ? "/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf"
                  : "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
}

} // namespace

CFontCache& CFontCache::Instance()
{
    static CFontCache cache;
    return cache;
}

CFontCache::~CFontCache()
{
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (initialised_) TTF_Quit();
}

TTF_Font* CFontCache::Get(int face, int pixels, bool crisp)
{
    if (pixels <= 0) return nullptr;
    auto key = std::make_tuple(face, pixels, crisp);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;

    if (!initialised_) initialised_ = TTF_Init() == 0;
    std::string path = FontPath(face);
    // SDL_ttf works at 72 dots per inch, so a point size is a pixel size.
    TTF_Font* font = initialised_ ? TTF_OpenFont(path.c_str(), pixels) : nullptr;
    if (font) {
        // Kerning would break the fixed pitch.
        TTF_SetFontKerning(font, 0);
        if (crisp) TTF_SetFontHinting(font, TTF_HINTING_MONO);
    } else {
        std::fprintf(stderr, "cannot open font %s at %d pixels: %s\n", path.c_str(), pixels, TTF_GetError());
    }
    fonts_[key] = font;
    return font;
}

} // namespace QLN
