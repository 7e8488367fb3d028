// Any bytes as a background list; then every entry shown in a background
// window.
#include <cstdint>

#include "framework/draw/sprite_node.h"
#include "framework/draw/text_label.h"
#include "fuzz_folder.h"
#include "story/adventure/back_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace QLN;
    Fuzz::Folder().Put("backlist.xml", data, size);

    CBackTable table;
    LoadBackFile(table, "backlist.xml");
    CSpriteNode picture;
    CTextLabel caption;
    for (int number = -1; number <= static_cast<int>(table.entries.size()); ++number)
        table.Show(picture, caption, number);
    return 0;
}
