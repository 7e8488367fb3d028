// Any bytes as a symbol file, its sprite definitions (key SPR), their plane
// names (key PLANE) and image list (key IMAGE), split at NUL bytes; the folder
// also holds a small picture the list may name, and the sound-effect names
// hold "OK". Then every symbol is built as a scene builds its clip and run
// for at most ten frames, as the ending runs "ED".
#include <cstdint>
#include <memory>

#include "framework/movie/symbol_library.h"
#include "framework/name_table.h"
#include "fuzz_folder.h"
#include "fuzz_screen.h"

namespace {

constexpr int FrameCap = 10;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace QLN;
    static const bool configured = [] {
        Fuzz::NameFiles({{"SPR", "sprite.xml"}, {"PLANE", "plane.txt"}, {"IMAGE", "image.txt"}});
        Fuzz::Folder().PutPicture();
        SeNames.Add("OK", 0);
        return true;
    }();
    (void)configured;
    Fuzz::Folder().PutParts(data, size, {"symbol.xml", "sprite.xml", "plane.txt", "image.txt"});

    CSymbolLibrary library;
    LoadSymbolFile(library, "symbol.xml");
    Fuzz::CFuzzScreen screen;
    for (const auto& [id, record] : library.GetSymbols()) {
        std::unique_ptr<CNode> node = library.CreateSymbol(id);
        if (!node) continue;
        node->Reset(screen.Context());
        screen.RunFrames(*node, FrameCap);
    }
    return 0;
}
