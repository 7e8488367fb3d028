// A small screen for element tests: a context whose screen plane is a
// 16x10 picture filled with a background colour, read back row by row as
// letters, so an expected drawing can be written out as text.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "framework/draw/sprite_set.h"
#include "framework/node.h"

namespace QLN::DrawTest {

constexpr uint32_t Background = 0xFF101010;

// The letters of the test pictures' colours; '.' is the background.
inline const std::map<uint32_t, char>& Letters()
{
    static const std::map<uint32_t, char> letters = {
        {Background, '.'}, {0xFFFF0000, 'R'}, {0xFF0000FF, 'B'}, {0xFFFFFFFF, 'W'}, {0xFFFFFF00, 'Y'},
        {0xFF00FF00, 'g'}, {0xFF00FF01, 'n'}, {0xFF000000, 'k'},
    };
    return letters;
}

// A picture whose pixels are the letters of `rows` (all the same length).
inline CPlane LetterPlane(std::initializer_list<const char*> rows, bool hasAlpha = false)
{
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(std::string(*rows.begin()).size());
    auto plane = std::make_shared<CFastPlane>(width, height, hasAlpha);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < width; ++x)
            for (const auto& [colour, letter] : Letters())
                if (letter == row[x]) plane->SetPixel(x, y, colour);
        ++y;
    }
    return CPlane(std::move(plane));
}

// The whole picture as a sprite, with an offset.
inline Draw::CSprite WholeSprite(CPlane plane, int offsetX = 0, int offsetY = 0)
{
    Draw::CSprite sprite;
    sprite.rect = {0, 0, plane->GetWidth(), plane->GetHeight()};
    sprite.plane = std::move(plane);
    sprite.offsetX = offsetX;
    sprite.offsetY = offsetY;
    return sprite;
}

class ElementScreen {
public:
    explicit ElementScreen(int width = 16, int height = 10) : screen_(width, height)
    {
        screen_.Fill(Background);
        link_ = CSmartPointer<CFastPlane>::Link(&screen_);
        context_.screen = &link_;
        context_.pass = false;
    }

    // The draw pass over the node.
    void Draw(CNode& node) { node.Dispatch(context_); }

    // Row y as letters, '?' for a colour without one.
    std::string Row(int y) const
    {
        std::string row;
        for (int x = 0; x < screen_.GetWidth(); ++x) {
            const auto found = Letters().find(screen_.GetPixel(x, y));
            row += found == Letters().end() ? '?' : found->second;
        }
        return row;
    }
    // All rows, separated by '|'.
    std::string Rows() const
    {
        std::string rows;
        for (int y = 0; y < screen_.GetHeight(); ++y) rows += (y ? "|" : "") + Row(y);
        return rows;
    }
    bool IsUntouched() const { return Rows().find_first_not_of(".|") == std::string::npos; }

    CFastPlane& Plane() { return screen_; }
    CSceneContext& Context() { return context_; }

private:
    CFastPlane screen_;
    CSmartPointer<CFastPlane> link_;
    CSceneContext context_;
};

} // namespace QLN::DrawTest

namespace QLN::DrawTest {

// The Rows() of a screen on which only `rows` from `firstRow` down differ
// from the background.
inline std::string ScreenWith(int firstRow, std::initializer_list<const char*> rows, int width = 16, int height = 10)
{
    std::string screen;
    auto row = rows.begin();
    for (int y = 0; y < height; ++y) {
        if (y) screen += '|';
        const bool drawn = y >= firstRow && row != rows.end();
        screen += drawn ? std::string(*row++) : std::string(width, '.');
    }
    return screen;
}

} // namespace QLN::DrawTest
