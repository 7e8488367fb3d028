// Any bytes as a sprite-definition file, its plane names (key PLANE) and its
// image list (key IMAGE), split at NUL bytes; the folder also holds a small
// picture the list may name. Then every sprite is fetched by index and by
// name and drawn on a small screen at a few places.
#include <cstdint>
#include <initializer_list>

#include "framework/draw/sprite_node.h"
#include "framework/draw/sprite_set.h"
#include "fuzz_folder.h"
#include "fuzz_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace QLN;
    static const bool configured = [] {
        Fuzz::NameFiles({{"PLANE", "plane.txt"}, {"IMAGE", "image.txt"}});
        Fuzz::Folder().PutPicture();
        return true;
    }();
    (void)configured;
    Fuzz::Folder().PutParts(data, size, {"sprite.xml", "plane.txt", "image.txt"});

    Draw::CSpriteSet sprites;
    sprites.Load("sprite.xml");
    Fuzz::CFuzzScreen screen;
    CSpriteNode plain;
    CSizeSpriteNode sized;
    CRotateSpriteNode turned;
    for (const auto& [index, definition] : sprites.GetSpriteDefs()) {
        for (CSpriteNode* node : std::initializer_list<CSpriteNode*>{&plain, &sized, &turned}) {
            sprites.GetSprite(node->GetSprite(), index);
            screen.DrawAround(*node);
        }
    }
    sprites.GetSpriteByName(plain.GetSprite(), "");
    screen.DrawAround(plain);
    return 0;
}
