// Rendered text: the font settings of a label (face, size, line pitch,
// colours, shadow, the CP932 text) and the plane that holds the text drawn
// with them, with an alpha channel so labels fade like any other picture.
#pragma once

#include <string>

#include "platform/draw_types.h"
#include "platform/plane.h"

namespace QLN {

class CFontSettings {
public:
    static constexpr int GothicFace = 0;
    static constexpr int MinchoFace = 2;

    // 0 is the Gothic face, 2 the Mincho face; any other number is Gothic.
    void SetFace(int face) { face_ = face == MinchoFace ? MinchoFace : GothicFace; }
    int GetFace() const { return face_; }
    // The character height in pixels; sets the line pitch to the same.
    void SetSize(int pixels) { height_ = linePitch_ = pixels; }
    int GetHeight() const { return height_; }
    void SetLinePitch(int pixels) { linePitch_ = pixels; }
    int GetLinePitch() const { return linePitch_; }
    void SetColor(COLORREF colour) { colour_ = colour; }
    COLORREF GetColor() const { return colour_; }
    void SetShadowColor(COLORREF colour) { shadowColour_ = colour; }
    COLORREF GetShadowColor() const { return shadowColour_; }
    void SetShadowOffset(int x, int y) { shadowX_ = x, shadowY_ = y; }
    int GetShadowX() const { return shadowX_; }
    int GetShadowY() const { return shadowY_; }
    // CP932 bytes; lines are separated by line feeds, carriage returns are ignored.
    void SetText(const std::string& cp932) { text_ = cp932; }
    const std::string& GetText() const { return text_; }
    // Hard-edged glyphs without anti-aliasing instead of smooth ones.
    void SetCrisp(bool crisp) { crisp_ = crisp; }
    bool IsCrisp() const { return crisp_; }

    // The text's extent without the shadow: the widest line by the height of
    // the lines a pitch apart; (0, 0) for no text.
    void GetSize(int& width, int& height) const;

private:
    int face_ = MinchoFace;
    int height_ = 14;
    int linePitch_ = 14;
    COLORREF colour_ = 0x36393F;
    COLORREF shadowColour_ = 0x000000;
    int shadowX_ = 0;
    int shadowY_ = 1;
    bool crisp_ = false;
    std::string text_;
};

class CTextPlane {
public:
    CFontSettings& GetFont() { return font_; }
    const CFontSettings& GetFont() const { return font_; }

    // Renders the text with the current settings into the plane, sized to the
    // text plus the shadow's offset. No text gives an empty plane.
    void UpdateText();
    // What was rendered last.
    const CFastPlane* GetPlane() const { return &plane_; }

private:
    CFontSettings font_;
    CFastPlane plane_;
};

} // namespace QLN
