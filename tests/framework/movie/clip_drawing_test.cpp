// A clip from a symbol file drawn on a small screen: its sprite's pixels
// are where the tween has moved it, and its end keyframe finishes it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/movie/movie_clip.h"
#include "framework/movie/symbol_library.h"
#include "tests/framework/draw/element_screen.h"
#include "tests/framework/movie/movie_data.h"

namespace QLN::test {
namespace {

// The top-left red pixel as "x,y", or "none".
std::string RedCorner(const DrawTest::ElementScreen& screen)
{
    for (int y = 0; y < 10; ++y) {
        const std::string row = screen.Row(y);
        const std::size_t x = row.find('R');
        if (x != std::string::npos) return std::to_string(x) + "," + std::to_string(y);
    }
    return "none";
}

TEST(ClipDrawing, TheSpriteIsDrawnWhereTheTweenPutsIt)
{
    UseMovieData();
    CSymbolLibrary library;
    LoadSymbolFile(library, "ed.xml");
    std::unique_ptr<CNode> node = library.CreateByName("ED");
    auto* clip = dynamic_cast<CMovieClip*>(node.get());
    ASSERT_NE(clip, nullptr);

    struct Frame {
        const char* corner;   // the dot's centre less its offset of (1, 1)
        bool finished;
    };
    // The tween goes from (2, 2) towards (12, 6); its last step hands over
    // to the rest at (12, 6), drawn twice; the end keyframe shows nothing and
    // then finishes the clip, which from then on keeps to its first frame.
    const Frame expected[] = {
        {"4,2", false}, {"6,3", false}, {"9,4", false}, {"11,5", false}, {"11,5", false}, {"none", false},
        {"1,1", true}, {"1,1", true},
    };
    for (std::size_t frame = 0; frame < std::size(expected); ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame + 1));
        DrawTest::ElementScreen screen;
        screen.Context().pass = true;
        clip->Dispatch(screen.Context());
        screen.Context().pass = false;
        clip->Dispatch(screen.Context());
        EXPECT_EQ(RedCorner(screen), expected[frame].corner);
        EXPECT_EQ(clip->IsFinished(), expected[frame].finished);
    }
}

} // namespace
} // namespace QLN::test
