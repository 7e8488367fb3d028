// Movie clips built by hand: which keyframe each update and draw reaches,
// frame by frame, through holds, keep references, tweens and end marks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/movie/keyframe.h"
#include "framework/movie/movie_clip.h"
#include "framework/movie/movie_layer.h"
#include "framework/script/keyframe_command.h"

namespace QLN {
namespace {

// Logs "u:<name>" when updated and "d:<name>" (with its composed x when
// asked) when drawn.
class CShownNode : public CNode {
public:
    // GetSize answers with the width and height given here, which the layer and clip size queries
    // read.
    CShownNode(std::string name, std::string& log, int width = 0, int height = 0, bool logX = false)
        : name_(std::move(name)), log_(log), width_(width), height_(height), logX_(logX)
    {
    }
    void Update(CSceneContext&) override { log_ += " u:" + name_; }
    void Draw(CSceneContext&) override
    {
        log_ += " d:" + name_;
        // The logged x is the composed one: 110 for a keyframe at 10 inside a clip at 100.
        if (logX_) log_ += "@" + std::to_string(GetTransform(true).x);
    }
    void GetSize(int& width, int& height) override
    {
        width = width_;
        height = height_;
    }

private:
    std::string name_;
    std::string& log_;
    int width_;
    int height_;
    bool logX_;
};

// Counts the nodes of its kind alive.
class CCountedNode : public CNode {
public:
    // Counts up when built and down when destroyed, so `alive` is the number of these nodes still
    // alive; the int must outlive them all.
    explicit CCountedNode(int& alive) : alive_(alive) { ++alive_; }
    ~CCountedNode() override { --alive_; }

private:
    int& alive_;
};

// Tests fill this by brace order, as in {node, 2, 10} for duration 2 at x 10; a duration of -1
// holds the keyframe.
struct KeyframeSpec {
    std::unique_ptr<CNode> target;   // null: keep the previous keyframe's node
    int duration = 1;
    int x = 0;
    bool tween = false;              // x moves from `x` to `toX` over the duration
    int toX = 0;
};

struct ClipFixture {
    CMovieLayer& AddLayer(std::vector<KeyframeSpec> keyframes)
    {
        auto owned = std::make_unique<CMovieLayer>();
        CMovieLayer& layer = *owned;
        // Each layer goes after the ones already added, so layers update and draw in the order
        // they were added. The keyframe count is set before keyframes are placed by index.
        clip.AddChild(std::move(owned), clip.CountChildren());
        layer.SetKeyframeCount(static_cast<int>(keyframes.size()));
        for (std::size_t index = 0; index < keyframes.size(); ++index) {
            layer.SetKeyframe(MakeKeyframe(keyframes[index]), static_cast<int>(index));
        }
        return layer;
    }

    // The spec is taken by non-const reference because its target is moved out. A tween keyframe
    // carries x only in its tween, from x to toX over the duration; a plain one is placed at (x,
    // 0).
    static std::unique_ptr<CKeyframe> MakeKeyframe(KeyframeSpec& spec)
    {
        std::unique_ptr<CKeyframe> keyframe;
        if (spec.tween) {
            auto tweening = std::make_unique<CTweenKeyframe>();
            CTween tween;
            tween.start.x = spec.x;
            tween.end.x = spec.toX;
            tween.frames = spec.duration;
            tweening->SetTween(tween);
            keyframe = std::move(tweening);
        } else {
            keyframe = std::make_unique<CKeyframe>();
            keyframe->SetPosition(spec.x, 0);
        }
        keyframe->AdoptTarget(std::move(spec.target));
        keyframe->SetDuration(spec.duration);
        return keyframe;
    }

    std::unique_ptr<CNode> Node(const char* name, bool logX = false)
    {
        return std::make_unique<CShownNode>(name, log, 0, 0, logX);
    }

    // One frame: update pass, then draw pass; what they reached.
    std::string RunFrame()
    {
        log.clear();
        context.pass = true;
        clip.Dispatch(context);
        context.pass = false;
        clip.Dispatch(context);
        // Every log entry starts with a space, so the first character is dropped; a frame that
        // reached nothing reads as "".
        return log.substr(log.empty() ? 0 : 1);
    }

    std::vector<std::string> RunFrames(int frames)
    {
        std::vector<std::string> trace;
        for (int frame = 0; frame < frames; ++frame) trace.push_back(RunFrame());
        return trace;
    }

    std::string log;
    CSceneContext context;
    CMovieClip clip;
};

TEST(MovieClip, ALayerOfThreeFramesAndOneLoopsByItself)
{
    ClipFixture fixture;
    fixture.AddLayer([&] {
        std::vector<KeyframeSpec> keyframes;
        keyframes.push_back({fixture.Node("K0"), 3});
        keyframes.push_back({fixture.Node("K1"), 1});
        return keyframes;
    }());
    // The update pass updates the shown node and then steps on, and the draw shows where it
    // stepped. In frame 3, K0's third update moves to K1, so K1 is drawn. In frame 4, K1's update
    // ends the layer and the loop draws K0. That makes a cycle of 3 + 1 = 4 frames.
    const std::vector<std::string> expected = {"u:K0 d:K0", "u:K0 d:K0", "u:K0 d:K1", "u:K1 d:K0", "u:K0 d:K0",
        "u:K0 d:K0", "u:K0 d:K1", "u:K1 d:K0"};
    EXPECT_EQ(fixture.RunFrames(8), expected);
}

TEST(MovieClip, LoopsOnlyOnceEveryLayerHasEnded)
{
    ClipFixture fixture;
    std::vector<KeyframeSpec> first;
    first.push_back({fixture.Node("A"), 2});
    fixture.AddLayer(std::move(first));
    std::vector<KeyframeSpec> second;
    for (const char* name : {"B", "C", "D"}) second.push_back({fixture.Node(name), 1});
    fixture.AddLayer(std::move(second));
    // The first layer ends after frame 2 and neither updates nor draws until the second layer ends
    // in frame 3. Only then do both restart, so the clip repeats every 3 frames.
    const std::vector<std::string> expected = {"u:A u:B d:A d:C", "u:A u:C d:D", "u:D d:A d:B", "u:A u:B d:A d:C"};
    EXPECT_EQ(fixture.RunFrames(4), expected);
    EXPECT_FALSE(fixture.clip.IsFinished());
}

TEST(MovieClip, AHeldKeyframeStaysUntilItsDurationIsSetAgain)
{
    ClipFixture fixture;
    std::vector<KeyframeSpec> keyframes;
    keyframes.push_back({fixture.Node("K0"), -1});
    keyframes.push_back({fixture.Node("K1"), 5});
    CMovieLayer& layer = fixture.AddLayer(std::move(keyframes));
    EXPECT_EQ(fixture.RunFrames(3), (std::vector<std::string>(3, "u:K0 d:K0")));
    // With a duration of 0, the next update steps past K0, so that frame draws K1.
    layer.GetKeyframe(0)->SetDuration(0);
    EXPECT_EQ(fixture.RunFrame(), "u:K0 d:K1");
}

TEST(MovieClip, AKeepReferenceShowsTheNodeUnderItsOwnTransform)
{
    ClipFixture fixture;
    fixture.clip.SetPosition(100, 0);
    std::vector<KeyframeSpec> keyframes;
    keyframes.push_back({fixture.Node("N", true), 2, 10});
    keyframes.push_back({nullptr, 1, 50});
    CMovieLayer& layer = fixture.AddLayer(std::move(keyframes));
    // Frame 1 draws N at 100 + 10. Frame 2 is on the keep reference, which draws the same node at
    // its own x: 100 + 50 = 150.
    const std::vector<std::string> expected = {"u:N d:N@110", "u:N d:N@150", "u:N d:N@110"};
    EXPECT_EQ(fixture.RunFrames(3), expected) << "the reset gives the node back to its first keyframe";
    EXPECT_EQ(layer.GetKeyframe(1)->GetTarget(), layer.GetKeyframe(0)->GetTarget());
}

TEST(MovieClip, AKeepReferenceWithNothingBeforeItShowsNothing)
{
    ClipFixture fixture;
    std::vector<KeyframeSpec> keyframes;
    keyframes.push_back({nullptr, 1});
    keyframes.push_back({nullptr, 1});
    keyframes.push_back({fixture.Node("N"), 1});
    CMovieLayer& layer = fixture.AddLayer(std::move(keyframes));
    int width = -1;
    int height = -1;
    layer.GetSize(width, height);
    EXPECT_EQ(width, 0);
    // In frame 1 nothing is updated and the step leads to the second empty keyframe. Frame 2 steps
    // to N and draws it. Frame 3 updates N and loops back to the empty start, and frame 4 repeats
    // frame 1.
    const std::vector<std::string> expected = {"", "d:N", "u:N", ""};
    EXPECT_EQ(fixture.RunFrames(4), expected);
}

TEST(MovieClip, ATweenKeyframeMovesItsNodeInTheDrawPass)
{
    ClipFixture fixture;
    std::vector<KeyframeSpec> keyframes;
    keyframes.push_back({fixture.Node("N", true), 4, 0, true, 100});
    fixture.AddLayer(std::move(keyframes));
    // Each draw follows the step just taken: x = 100 × k / 4 for k = 1, 2, 3. The fourth update
    // then ends the layer, so 0 is drawn.
    const std::vector<std::string> expected = {"u:N d:N@25", "u:N d:N@50", "u:N d:N@75", "u:N d:N@0", "u:N d:N@25"};
    EXPECT_EQ(fixture.RunFrames(5), expected) << "the loop restarts the tween before its end is drawn";
}

TEST(MovieClip, AnEndKeyframeFinishesTheClipForGood)
{
    ClipFixture fixture;
    std::vector<KeyframeSpec> keyframes;
    keyframes.push_back({fixture.Node("N"), 2});
    keyframes.push_back({std::make_unique<CEndCommand>(), 1});
    fixture.AddLayer(std::move(keyframes));
    std::vector<bool> finished;
    std::vector<std::string> trace;
    for (int frame = 0; frame < 5; ++frame) {
        trace.push_back(fixture.RunFrame());
        finished.push_back(fixture.clip.IsFinished());
    }
    // Frame 2 steps onto the end keyframe, which draws nothing. Frame 3 runs it and returns the
    // clip to N. After that, two updates of N no longer lead on to the end keyframe.
    EXPECT_EQ(finished, (std::vector<bool>{false, false, true, true, true}));
    EXPECT_EQ(trace, (std::vector<std::string>{"u:N d:N", "u:N", "d:N", "u:N d:N", "u:N d:N"}))
        << "a finished clip keeps going back to its first frame";
}

TEST(MovieClip, ClearedKeyframesTakeTheirNodesOnceAndTheLayerShowsNothing)
{
    int alive = 0;
    ClipFixture fixture;
    std::vector<KeyframeSpec> keyframes;
    keyframes.push_back({std::make_unique<CCountedNode>(alive), 2});
    keyframes.push_back({nullptr, 1});   // keeps the first node shown
    keyframes.push_back({std::make_unique<CCountedNode>(alive), 1});
    CMovieLayer& layer = fixture.AddLayer(std::move(keyframes));
    fixture.RunFrames(2);
    // Two updates, matching the first keyframe's duration, put the layer on the keep reference,
    // which shares the first node.
    ASSERT_EQ(layer.GetCurrentIndex(), 1);
    ASSERT_NE(layer.GetKeyframe(1)->GetTarget(), nullptr) << "the keep reference holds no node to share";

    layer.ClearKeyframes();
    // Two nodes were made, one of them shown by two keyframes; a count of 0 means clearing
    // destroyed both.
    EXPECT_EQ(alive, 0) << "a node outlived its keyframe";
    EXPECT_EQ(layer.GetKeyframeCount(), 0);
    // After clearing, index 1 is out of range and answers null.
    EXPECT_EQ(layer.GetKeyframe(1), nullptr);
    int width = -1;
    int height = -1;
    layer.GetSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(0, 0));
    EXPECT_EQ(fixture.RunFrames(2), (std::vector<std::string>{"", ""}));
}

TEST(MovieClip, SizesComeFromTheShownKeyframes)
{
    std::string log;
    ClipFixture fixture;
    std::vector<KeyframeSpec> first;
    first.push_back({std::make_unique<CShownNode>("A", log, 10, 40), 1});
    fixture.AddLayer(std::move(first));
    std::vector<KeyframeSpec> second;
    second.push_back({std::make_unique<CShownNode>("B", log, 30, 20), 1, 0, true, 0});
    second.push_back({std::make_unique<CShownNode>("C", log, 6, 6), 1});
    CMovieLayer& layer = fixture.AddLayer(std::move(second));

    int width = 0;
    int height = 0;
    fixture.clip.GetMaxChildSize(width, height);
    // Only shown keyframes count: the width of 30 comes from B and the height of 40 from A, while
    // C adds nothing.
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(30, 40));

    auto& tweening = dynamic_cast<CTweenKeyframe&>(*layer.GetKeyframe(0));
    CTween scaled;
    scaled.start.scaleX = 384;
    scaled.start.scaleY = 130;
    tweening.SetTween(scaled);
    // Scales count in 256ths, so the width is 30 × 384 / 256 = 45.
    tweening.GetExtent(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(45, 10)) << "20 x 130 / 256 = 10.16";
}

} // namespace
} // namespace QLN
