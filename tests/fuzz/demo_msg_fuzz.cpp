// Any bytes as a battle-demo message file, with two faces known; then every
// lookup the demo makes: each list by its name, the draw, the first lines.
#include <cstdint>
#include <memory>

#include "battle/demo/demo_msg.h"
#include "database/face_map.h"
#include "framework/name_table.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace QLN;
    static const CFaceMap& faces = [] () -> const CFaceMap& {
        static CFaceMap known;
        FaceNames.Add("F", 0);
        FaceNames.Add("G", 1);
        known.faces[0] = std::make_unique<CFace>();
        known.faces[0]->expressionNames.Add("e", 0);
        return known;
    }();
    Fuzz::Folder().Put("demo_msg.xml", data, size);

    Demo::CDemoMsgTable table;
    Demo::LoadDemoMsgFile(table, "demo_msg.xml", faces);
    for (const char* name : {"", "AVOID", "HIT_SAFE", "ATK_A"}) {
        const Demo::CDemoMsgList* list = table.Find(name);
        if (list != nullptr && list->First() != nullptr) (void)list->First()->text.size();
    }
    return 0;
}
