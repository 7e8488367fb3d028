// The fonts of the two faces, opened once per face, size and glyph style and
// kept until the program ends. Inside the platform layer only.
#pragma once

#include <map>
#include <tuple>

#include <SDL_ttf.h>

namespace QLN {

class CFontCache {
public:
    static CFontCache& Instance();

    // The font for a face number and a size in pixels; null when it cannot
    // be opened (reported once on stderr).
    TTF_Font* Get(int face, int pixels, bool crisp);

    CFontCache(const CFontCache&) = delete;
    CFontCache& operator=(const CFontCache&) = delete;

private:
    CFontCache() = default;
    ~CFontCache();

    bool initialised_ = false;
    std::map<std::tuple<int, int, bool>, TTF_Font*> fonts_;
};

} // namespace QLN
