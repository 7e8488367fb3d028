// Any bytes as a layout file, its sprite definitions (key SPR), their plane
// names (key PLANE) and image list (key IMAGE), split at NUL bytes; the folder
// also holds a small picture the list may name. Then every graphic of the
// layout is attached as windows attach them, to a sprite element, a number
// and a button in each of its states, and drawn.
#include <cstdint>

#include "framework/draw/gui_library.h"
#include "framework/draw/number_node.h"
#include "framework/draw/sprite_node.h"
#include "framework/widgets/button.h"
#include "fuzz_folder.h"
#include "fuzz_screen.h"

namespace {

using namespace QLN;

// Sizes are what windows lay their elements out by.
void DrawWithSize(Fuzz::CFuzzScreen& screen, CNode& node)
{
    int width = 0, height = 0;
    node.GetSize(width, height);
    node.GetExtent(width, height);
    screen.DrawAround(node);
}

void UseGraphic(GUI::CGuiLibrary& layout, Fuzz::CFuzzScreen& screen, int id)
{
    CSpriteNode sprite;
    layout.AttachSprite(sprite, id, 3, 4);
    DrawWithSize(screen, sprite);

    CNumberNode number;
    layout.AttachNumberSprites(number, id, 20, 10);
    number.SetPlusShown(true);
    for (int value : {0, 7, -45, 1234567890, -2147483647 - 1}) {
        number.SetValue(value);
        DrawWithSize(screen, number);
    }

    CButton button;
    layout.AttachButtonSprites(button, id, 1, 1);
    for (int state : {CButton::StateNormal, CButton::StateHover, CButton::StatePressed}) {
        button.SetState(state);
        DrawWithSize(screen, button);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool configured = [] {
        Fuzz::NameFiles({{"SPR", "sprite.xml"}, {"PLANE", "plane.txt"}, {"IMAGE", "image.txt"}});
        Fuzz::Folder().PutPicture();
        return true;
    }();
    (void)configured;
    Fuzz::Folder().PutParts(data, size, {"gui.xml", "sprite.xml", "plane.txt", "image.txt"});

    GUI::CGuiLibrary layout;
    GUI::LoadGuiFile(layout, "gui.xml");
    Fuzz::CFuzzScreen screen;
    // Graphics are numbered from 0 in file order; -1 and the first number
    // past them are what a window asking for a missing one gets.
    int id = -1;
    do {
        UseGraphic(layout, screen, id);
    } while (layout.FindGraphic(id++) != nullptr || id <= 0);
    return 0;
}
