// Any bytes as up to three files split at NUL bytes: a face map, the face
// file its entries name (key FACE) and the sprite definitions that file
// names (key SPR); then every frame of every expression placed, cut and whole.
#include <cstdint>
#include <string>

#include "database/face_map.h"
#include "framework/config_table.h"
#include "fuzz_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace QLN;
    static const bool configured = [] {
        Fuzz::NameFiles({{"FACE", "face.xml"}, {"SPR", "sprites.xml"}, {"LIST", "sprites.xml"}});
        return true;
    }();
    (void)configured;
    Fuzz::Folder().PutParts(data, size, {"facemap.xml", "face.xml", "sprites.xml"});

    CFaceMap faces;
    LoadFaceMapFile(faces, "facemap.xml");
    CSpriteNode node;
    for (const auto& [number, face] : faces.faces) {
        for (const auto& [expression, frames] : face->expressions) {
            for (int frame = -1; frame <= static_cast<int>(frames.size()); ++frame) {
                faces.SetFaceSprite(node, number, expression, frame, 40, 27, true);
                faces.SetFaceSprite(node, number, expression, frame, 0, 0, false);
            }
        }
    }
    return 0;
}
