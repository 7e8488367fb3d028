// Drawing on a picture being made: filled and gradient rectangles, rounded
// frames, lines, polygons, discs and text from the IPA fonts, all blended
// "over" so pictures with an alpha channel keep soft edges.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/plane.h"

namespace QLN::DemoMaker {

// 0xAARRGGBB, as the planes hold pixels.
using Argb = uint32_t;

constexpr Argb Rgb(uint32_t rgb, uint32_t alpha = 255) { return alpha << 24 | (rgb & 0xFFFFFF); }
// The colour between two, at `t` from 0 (a) to 1 (b), alpha included.
Argb Mix(Argb a, Argb b, double t);
// The colour made lighter (positive) or darker (negative) by `amount` of 255.
Argb Shade(Argb colour, int amount);

enum class Align { Left, Centre, Right };

struct TextStyle {
    int size = 12;
    bool gothic = true;
    Argb colour = Rgb(0xFFFFFF);
    Argb shadow = Rgb(0x000000, 0);   // no shadow when transparent
    Argb outline = Rgb(0x000000, 0);  // no outline when transparent
    Align align = Align::Centre;
    bool crisp = false;
};

class CPainter {
public:
    explicit CPainter(CFastPlane& plane) : plane_(plane) {}

    int Width() const { return plane_.GetWidth(); }
    int Height() const { return plane_.GetHeight(); }

    // Blends one pixel over the picture; outside it nothing happens.
    void Blend(int x, int y, Argb colour);
    // Replaces pixels, alpha included (for transparent holes and keys).
    void Put(int x, int y, Argb colour);
    void FillRect(int left, int top, int width, int height, Argb colour);
    void ReplaceRect(int left, int top, int width, int height, Argb colour);
    void VerticalGradient(int left, int top, int width, int height, Argb topColour, Argb bottomColour);
    void HorizontalGradient(int left, int top, int width, int height, Argb leftColour, Argb rightColour);
    // A rounded rectangle: outer border, inner highlight, gradient body.
    void RoundedPanel(int left, int top, int width, int height, int radius, Argb border, Argb highlight,
                      Argb topColour, Argb bottomColour);
    void Line(int x0, int y0, int x1, int y1, Argb colour);
    // A filled convex or concave polygon, sampled at pixel centres.
    void Polygon(const std::vector<std::pair<double, double>>& points, Argb colour);
    // A filled disc with a soft edge.
    void Disc(double centreX, double centreY, double radius, Argb colour);
    // Text (UTF-8) in the rectangle, centred vertically; returns its width.
    int Text(const std::string& utf8, int left, int top, int width, int height, const TextStyle& style);
    // Another picture blended over this one at (x, y).
    void Draw(const CFastPlane& source, int x, int y);

private:
    bool RoundedInside(int x, int y, int left, int top, int width, int height, int radius) const;

    CFastPlane& plane_;
};

// A picture of the size, every pixel transparent.
CFastPlane ClearPicture(int width, int height);
// A picture of the size, every pixel opaque black.
CFastPlane OpaquePicture(int width, int height);
// Swaps the picture's left and right.
void MirrorPicture(CFastPlane& plane);

} // namespace QLN::DemoMaker
