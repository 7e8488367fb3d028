// Pixel work for mkdemo's pictures: straight-alpha blending, shapes sampled
// at pixel centres, and text rendered by the platform's text planes.
#include "tools/mkdemo/painter.h"

#include <algorithm>
#include <cmath>

#include "platform/text_codec.h"
#include "platform/text_plane.h"

namespace QLN::DemoMaker {
namespace {

// Extracts the 8-bit channel at bit offset `shift`: 24 alpha, 16 red, 8 green, 0 blue.
uint32_t Channel(Argb colour, int shift) { return colour >> shift & 0xFF; }

// Straight-alpha "over" of `top` (with its alpha scaled by `cover` of 255).
Argb Over(Argb below, Argb top, uint32_t cover = 255)
{
    const uint32_t topAlpha = Channel(top, 24) * cover / 255;
    const uint32_t belowAlpha = Channel(below, 24);
    // `total` is the result alpha times 255. Colours are weighted by each layer's alpha share, so
    // a translucent `top` over an opaque `below` stays opaque.
    const uint32_t total = topAlpha * 255 + belowAlpha * (255 - topAlpha);
    // Both layers are fully transparent. The result keeps `below`'s colour with zero alpha, which
    // avoids dividing by zero.
    if (total == 0) return below & 0xFFFFFF;
    Argb result = (total + 127) / 255 << 24;
    for (int shift = 0; shift < 24; shift += 8) {
        // Rounded division. For example, 50% red (alpha 128) over opaque blue gives total 65025,
        // so alpha 255, red 128 and blue 127.
        const uint32_t value = (Channel(top, shift) * topAlpha * 255
                                + Channel(below, shift) * belowAlpha * (255 - topAlpha) + total / 2) / total;
        result |= std::min<uint32_t>(value, 255) << shift;
    }
    return result;
}

COLORREF ToColorRef(Argb colour)
{
    // COLORREF keeps red in the low byte and blue in the third byte, so red and blue change places
    // and alpha is dropped.
    return Channel(colour, 16) | Channel(colour, 8) << 8 | Channel(colour, 0) << 16;
}

} // namespace

Argb Mix(Argb a, Argb b, double t)
{
    // Out-of-range t is clamped. Alpha is interpolated along with the colour channels, and each
    // channel is rounded to the nearest integer.
    t = std::clamp(t, 0.0, 1.0);
    Argb result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double value = Channel(a, shift) * (1.0 - t) + Channel(b, shift) * t;
        result |= static_cast<uint32_t>(std::lround(value)) << shift;
    }
    return result;
}

Argb Shade(Argb colour, int amount)
{
    // Alpha is kept unchanged; each colour channel is moved by `amount` and clamped to 0..255.
    Argb result = colour & 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8)
        result |= static_cast<uint32_t>(std::clamp(static_cast<int>(Channel(colour, shift)) + amount, 0, 255)) << shift;
    return result;
}

CFastPlane ClearPicture(int width, int height)
{
    CFastPlane plane(width, height, true);
    // Filled with 0: every pixel is transparent black, so shapes drawn later blend onto nothing.
    plane.Fill(0);
    return plane;
}

CFastPlane OpaquePicture(int width, int height)
{
    CFastPlane plane(width, height, true);
    plane.Fill(Rgb(0x000000));
    return plane;
}

// Swaps columns x and width-1-x on every row. The middle column of an odd width stays in place.
void MirrorPicture(CFastPlane& plane)
{
    const int width = plane.GetWidth();
    for (int y = 0; y < plane.GetHeight(); ++y)
        for (int x = 0; x < width / 2; ++x) {
            const uint32_t left = plane.GetPixel(x, y);
            plane.SetPixel(x, y, plane.GetPixel(width - 1 - x, y));
            plane.SetPixel(width - 1 - x, y, left);
        }
}

void CPainter::Blend(int x, int y, Argb colour)
{
    // Pixels outside the plane are silently dropped, so every shape may reach past the edges.
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    plane_.SetPixel(x, y, Over(plane_.GetPixel(x, y), colour));
}

// Writes the colour as is, alpha included, with no blending. It can erase pixels that blending
// never could.
void CPainter::Put(int x, int y, Argb colour)
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
    plane_.SetPixel(x, y, colour);
}

// Each pixel is blended, so translucent fills over the same area build up. A width or height of
// zero or less draws nothing.
void CPainter::FillRect(int left, int top, int width, int height, Argb colour)
{
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) Blend(x, y, colour);
}

void CPainter::ReplaceRect(int left, int top, int width, int height, Argb colour)
{
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x) Put(x, y, colour);
}

void CPainter::VerticalGradient(int left, int top, int width, int height, Argb topColour, Argb bottomColour)
{
    // t = y / (height-1), so the first row is exactly topColour and the last row exactly
    // bottomColour. A height of 1 uses topColour.
    for (int y = 0; y < height; ++y)
        FillRect(left, top + y, width, 1, Mix(topColour, bottomColour, height > 1 ? y / double(height - 1) : 0.0));
}

void CPainter::HorizontalGradient(int left, int top, int width, int height, Argb leftColour, Argb rightColour)
{
    for (int x = 0; x < width; ++x)
        FillRect(left + x, top, 1, height, Mix(leftColour, rightColour, width > 1 ? x / double(width - 1) : 0.0));
}

bool CPainter::RoundedInside(int x, int y, int left, int top, int width, int height, int radius) const
{
    const int right = left + width - 1;
    const int bottom = top + height - 1;
    // The point is clamped into the rectangle shrunk by `radius`. Only points in the corner
    // squares end up away from their clamp, and only those get the distance test.
    const int cornerX = x < left + radius ? left + radius : (x > right - radius ? right - radius : x);
    const int cornerY = y < top + radius ? top + radius : (y > bottom - radius ? bottom - radius : y);
    const double dx = x - cornerX;
    const double dy = y - cornerY;
    // The 0.25 slack keeps single pixels from sticking out along a corner arc. With a radius of 0
    // this is a plain rectangle test.
    return x >= left && x <= right && y >= top && y <= bottom && dx * dx + dy * dy <= (radius + 0.25) * (radius + 0.25);
}

void CPainter::RoundedPanel(int left, int top, int width, int height, int radius, Argb border, Argb highlight,
                            Argb topColour, Argb bottomColour)
{
    // The radius is capped at half the smaller side, so the corner arcs cannot overlap.
    radius = std::min({radius, width / 2, height / 2});
    const int innerRadius = std::max(0, radius - 1);
    const int bodyRadius = std::max(0, radius - 2);
    for (int y = top; y < top + height; ++y) {
        const double t = height > 1 ? (y - top) / double(height - 1) : 0.0;
        const Argb body = Mix(topColour, bottomColour, t);
        for (int x = left; x < left + width; ++x) {
            if (!RoundedInside(x, y, left, top, width, height, radius)) continue;
            // Three nested rounded rectangles, each inset by one pixel: the outermost ring is the
            // border, the next ring is the highlight, and the rest is the row gradient body.
            if (!RoundedInside(x, y, left + 1, top + 1, width - 2, height - 2, innerRadius)) Blend(x, y, border);
            else if (!RoundedInside(x, y, left + 2, top + 2, width - 4, height - 4, bodyRadius)) Blend(x, y, highlight);
            else Blend(x, y, body);
        }
    }
}

void CPainter::Line(int x0, int y0, int x1, int y1, Argb colour)
{
    // Steps follow the longer axis, so each pixel along it is visited once. Equal endpoints draw a
    // single pixel.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int step = 0; step <= steps; ++step) {
        const double t = steps == 0 ? 0.0 : step / double(steps);
        Blend(static_cast<int>(std::lround(x0 + (x1 - x0) * t)), static_cast<int>(std::lround(y0 + (y1 - y0) * t)), colour);
    }
}

void CPainter::Polygon(const std::vector<std::pair<double, double>>& points, Argb colour)
{
    for (int y = 0; y < Height(); ++y) {
        const double centreY = y + 0.5;
        std::vector<double> crossings;
        for (size_t index = 0; index < points.size(); ++index) {
            const auto [ax, ay] = points[index];
            const auto [bx, by] = points[(index + 1) % points.size()];
            // The half-open test counts a vertex shared by two edges only once and skips
            // horizontal edges, which also keeps by - ay from being zero.
            if ((ay <= centreY) != (by <= centreY)) crossings.push_back(ax + (centreY - ay) / (by - ay) * (bx - ax));
        }
        std::sort(crossings.begin(), crossings.end());
        // Crossings are paired even-odd. A pixel is filled when its centre lies between the two
        // crossings of a pair, and x is clamped to the plane.
        for (size_t pair = 0; pair + 1 < crossings.size(); pair += 2)
            for (int x = std::max(0, static_cast<int>(std::ceil(crossings[pair] - 0.5)));
                 x < Width() && x + 0.5 <= crossings[pair + 1]; ++x)
                Blend(x, y, colour);
    }
}

void CPainter::Disc(double centreX, double centreY, double radius, Argb colour)
{
    // The box reaches one pixel beyond the radius on each side, so the antialiased rim fits inside
    // it.
    const int left = static_cast<int>(std::floor(centreX - radius - 1));
    const int top = static_cast<int>(std::floor(centreY - radius - 1));
    const int span = static_cast<int>(std::ceil(radius * 2 + 3));
    for (int y = top; y < top + span; ++y)
        for (int x = left; x < left + span; ++x) {
            const double distance = std::hypot(x + 0.5 - centreX, y + 0.5 - centreY);
            // Coverage ramps linearly across one pixel: full at distance radius-0.5 and nothing at
            // radius+0.5. The colour's alpha is scaled by it, truncating.
            const double cover = std::clamp(radius + 0.5 - distance, 0.0, 1.0);
            if (cover > 0) Blend(x, y, (colour & 0xFFFFFF) | static_cast<uint32_t>(Channel(colour, 24) * cover) << 24);
        }
}

int CPainter::Text(const std::string& utf8, int left, int top, int width, int height, const TextStyle& style)
{
    if (Channel(style.outline, 24) != 0) {
        TextStyle ring = style;
        ring.colour = style.outline;
        ring.outline = ring.shadow = 0;
        // The outline is the text drawn four times, shifted one pixel left, right, up and down, in
        // the outline colour. Those copies have neither outline nor shadow, so the recursion goes
        // one level deep. The real text is then drawn over them.
        for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) Text(utf8, left + dx, top + dy, width, height, ring);
    }
    CTextPlane text;
    CFontSettings& font = text.GetFont();
    font.SetFace(style.gothic ? CFontSettings::GothicFace : CFontSettings::MinchoFace);
    font.SetSize(style.size);
    font.SetCrisp(style.crisp);
    font.SetColor(ToColorRef(style.colour));
    const bool shadow = Channel(style.shadow, 24) != 0;
    // Without a shadow, the shadow colour matches the text and the offset is zero, so it cannot
    // show.
    font.SetShadowColor(ToColorRef(shadow ? style.shadow : style.colour));
    font.SetShadowOffset(shadow ? 1 : 0, shadow ? 1 : 0);
    font.SetText(Sjis(utf8));
    text.UpdateText();
    const CFastPlane& rendered = *text.GetPlane();
    // Nothing was rendered, for example for empty text, so nothing is drawn and the width is 0.
    if (rendered.IsEmpty()) return 0;
    int x = left;
    if (style.align == Align::Centre) x = left + (width - rendered.GetWidth()) / 2;
    if (style.align == Align::Right) x = left + width - rendered.GetWidth();
    // Shadowed text is one pixel taller than the lines; centre the lines.
    const int y = top + (height - rendered.GetHeight() + (shadow ? 1 : 0)) / 2;
    const uint32_t alpha = Channel(style.colour, 24);
    for (int row = 0; row < rendered.GetHeight(); ++row)
        for (int column = 0; column < rendered.GetWidth(); ++column) {
            const Argb pixel = rendered.GetPixel(column, row);
            // Rendered alpha is scaled by the style colour's alpha, so translucent text colours
            // work.
            Blend(x + column, y + row, (pixel & 0xFFFFFF) | (Channel(pixel, 24) * alpha / 255) << 24);
        }
    return rendered.GetWidth();
}

void CPainter::Draw(const CFastPlane& source, int x, int y)
{
    for (int row = 0; row < source.GetHeight(); ++row)
        for (int column = 0; column < source.GetWidth(); ++column) {
            Argb pixel = source.GetPixel(column, row);
            // Pixels of a source plane without alpha count as opaque.
            if (!source.HasAlpha()) pixel |= 0xFF000000u;
            Blend(x + column, y + row, pixel);
        }
}

} // namespace QLN::DemoMaker
