// Text measured and rendered with SDL_ttf. Each line is rendered once as a
// coverage mask, then composited twice into the transparent plane: in the
// shadow colour at the shadow offset, then in the text colour on top.
#include "platform/text_plane.h"

#include <algorithm>
#include <cstdlib>

#include "platform/font_cache.h"
#include "platform/text_codec.h"

namespace QLN {
namespace {

TTF_Font* FontOf(const CFontSettings& settings)
{
    return CFontCache::Instance().Get(settings.GetFace(), settings.GetHeight(), settings.IsCrisp());
}

// Calls `visit(utf8Line, lineIndex)` for each line of the CP932 text.
template <typename Visit>
int ForEachLine(const std::string& cp932, Visit visit)
{
    std::string text = ToUtf8(cp932);
    std::erase(text, '\r');
    int index = 0;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        visit(text.substr(start, end == std::string::npos ? std::string::npos : end - start), index++);
        if (end == std::string::npos) return index;
        start = end + 1;
    }
}

// Straight-alpha "over": `colour` with coverage `cover` onto `pixel`.
uint32_t Over(uint32_t pixel, uint32_t colour, uint32_t cover)
{
    uint32_t below = pixel >> 24;
    uint32_t total = cover * 255 + below * (255 - cover);
    if (total == 0) return pixel;
    uint32_t result = (total + 127) / 255 << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        uint32_t top = colour >> shift & 0xFF;
        uint32_t bottom = pixel >> shift & 0xFF;
        uint32_t channel = (top * cover * 255 + bottom * below * (255 - cover) + total / 2) / total;
        result |= channel << shift;
    }
    return result;
}

// Coverage of one pixel of a rendered line: the alpha of a blended
// rendering, or on/off from the palette index of a crisp one.
uint32_t CoverageAt(const SDL_Surface* line, int x, int y)
{
    const auto* row = static_cast<const uint8_t*>(line->pixels) + static_cast<size_t>(y) * line->pitch;
    if (line->format->BytesPerPixel == 1) return row[x] != 0 ? 255 : 0;
    return reinterpret_cast<const uint32_t*>(row)[x] >> 24;
}

void Composite(CFastPlane& plane, const SDL_Surface* line, int left, int top, COLORREF colour)
{
    uint32_t argb = ColorRefToArgb(colour);
    int rows = std::min(line->h, plane.GetHeight() - top);
    int columns = std::min(line->w, plane.GetWidth() - left);
    for (int y = std::max(0, -top); y < rows; ++y) {
        uint32_t* target = plane.GetRow(top + y) + left;
        for (int x = std::max(0, -left); x < columns; ++x) {
            uint32_t cover = CoverageAt(line, x, y);
            if (cover != 0) target[x] = Over(target[x], argb, cover);
        }
    }
}

SDL_Surface* RenderLine(TTF_Font* font, const std::string& utf8, bool crisp)
{
    const SDL_Color white{255, 255, 255, 255};
    return crisp ? TTF_RenderUTF8_Solid(font, utf8.c_str(), white) : TTF_RenderUTF8_Blended(font, utf8.c_str(), white);
}

} // namespace

void CFontSettings::GetSize(int& width, int& height) const
{
    width = height = 0;
    TTF_Font* font = FontOf(*this);
    if (text_.empty() || !font) return;
    int lines = ForEachLine(text_, [&](const std::string& line, int) {
        int lineWidth = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &lineWidth, nullptr) == 0)
            width = std::max(width, lineWidth);
    });
    height = (lines - 1) * linePitch_ + height_;
}

void CTextPlane::UpdateText()
{
    int width = 0;
    int height = 0;
    font_.GetSize(width, height);
    if (width <= 0 || height <= 0) {
        plane_.Create(0, 0, true);
        return;
    }
    int shadowX = font_.GetShadowX();
    int shadowY = font_.GetShadowY();
    plane_.Create(width + std::abs(shadowX), height + std::abs(shadowY), true);
    plane_.Fill(0);
    // A negative shadow offset moves the text instead, so both stay on the plane.
    int textX = std::max(0, -shadowX);
    int textY = std::max(0, -shadowY);
    TTF_Font* font = FontOf(font_);
    ForEachLine(font_.GetText(), [&](const std::string& text, int index) {
        if (text.empty()) return;
        SDL_Surface* line = RenderLine(font, text, font_.IsCrisp());
        if (!line) return;
        int lineTop = textY + index * font_.GetLinePitch();
        Composite(plane_, line, textX + shadowX, lineTop + shadowY, font_.GetShadowColor());
        Composite(plane_, line, textX, lineTop, font_.GetColor());
        SDL_FreeSurface(line);
    });
}

} // namespace QLN
