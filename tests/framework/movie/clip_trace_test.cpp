// A whole symbol file played frame by frame against a committed trace: what
// each update reaches, what each draw shows under which composed transform,
// when the sound starts and when the clip reports that it has finished.
// QLN_UPDATE_GOLDEN=1 rewrites the trace instead of comparing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "framework/file/file_accessor.h"
#include "framework/movie/movie_clip.h"
#include "tests/framework/movie/trace_library.h"
#include "tests/framework/sound/sound_test_world.h"

namespace QLN::test {
namespace {

const std::string TraceFile = QLN_FIXTURES "/movie/show_trace.txt";

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ClipTrace, ShowMatchesItsCommittedTrace)
{
    SoundTestWorld world;
    world.LoadLists();
    std::string log;
    CTraceLibrary library(log);
    CFileAccessor::SetBaseFolder(QLN_FIXTURES "/movie");
    LoadSymbolFile(library, "show.xml");
    // Sound files are read when first played, from the sound fixtures.
    CFileAccessor::SetBaseFolder(QLN_FIXTURES "/sound");
    std::unique_ptr<CNode> node = library.CreateByName("SHOW");
    auto* clip = dynamic_cast<CMovieClip*>(node.get());
    ASSERT_NE(clip, nullptr);
    clip->SetPosition(200, 100);

    CSceneContext context;
    context.soundEffects = &world.se;
    std::string trace;
    for (int frame = 1; frame <= 12; ++frame) {
        const int startsBefore = world.CountCalls("se\\ok.wav Play");
        log.clear();
        context.pass = true;
        clip->Dispatch(context);
        trace += std::to_string(frame) + " update:" + log + "\n";
        log.clear();
        context.pass = false;
        clip->Dispatch(context);
        trace += std::to_string(frame) + " draw:" + log + "\n";
        world.EndFrame();
        const bool soundStarted = world.CountCalls("se\\ok.wav Play") > startsBefore;
        trace += std::to_string(frame) + (soundStarted ? " sound started" : "") +
                 (clip->IsFinished() ? " finished" : "") + "\n";
    }

    if (std::getenv("QLN_UPDATE_GOLDEN")) {
        std::ofstream(TraceFile, std::ios::binary) << trace;
        GTEST_SKIP() << "rewrote " << TraceFile;
    }
    EXPECT_EQ(trace, ReadText(TraceFile));
}

} // namespace
} // namespace QLN::test
