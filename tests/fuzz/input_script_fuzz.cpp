// Any bytes as a headless input script file: read, then applied frame by
// frame to an input latch up to a frame cap, with the quit answers taken as
// the quit question would take them.
#include <cstdint>
#include <string>

#include "fuzz_folder.h"
#include "platform/input_script.h"
#include "platform/input_state.h"

namespace {

constexpr int FrameCap = 200;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace QLN;
    Fuzz::Folder().Put("input.txt", data, size);
    CInputScript script;
    std::string error;
    if (!script.LoadFile((Fuzz::Folder() / "input.txt").string(), error)) return 0;
    CInputLatch latch;
    // A close asks the quit question, which takes the next answer.
    for (int frame = 1; frame <= FrameCap; ++frame) {
        if (script.Apply(frame, latch)) script.TakeAnswer();
        latch.Latch();
    }
    return 0;
}
