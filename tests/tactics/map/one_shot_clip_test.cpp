// The one-shot effect clip: made by name only from a movie clip, it plays
// once and hides, leaves its parent when asked to, and plays again from its
// first frame after a reset.
#include <gtest/gtest.h>

#include "framework/file/file_accessor.h"
#include "framework/movie/symbol_library.h"
#include "framework/movie/symbol_record.h"
#include "framework/scene_context.h"
#include "tactics/map/one_shot_clip.h"

namespace QLN::SLG {
namespace {

class OneShotClipTest : public testing::Test {
protected:
    void SetUp() override
    {
        CFileAccessor::SetBaseFolder(QLN_FIXTURES "/movie/");
        LoadSymbolFile(effects_, "map_effect.xml");
        constexpr int PictureId = 99;
        effects_.GetSymbols()[PictureId] = std::make_unique<CGraphicRecord>();
        effects_.GetNames().Add("PICTURE", PictureId);
    }

    // Update passes over the parent; the frames it took until the clip was
    // hidden or gone, -1 when neither within the cap.
    int FramesUntilDone(CNodeList& parent, COneShotClip* clip, int key)
    {
        for (int frame = 1; frame <= 20; ++frame) {
            context_.pass = true;
            parent.Dispatch(context_);
            if (parent.FindChild(key) == nullptr || !clip->IsVisible()) return frame;
        }
        return -1;
    }

    CSymbolLibrary effects_;
    CSceneContext context_;
};

TEST_F(OneShotClipTest, OnlyMovieClipsAreMadeByName)
{
    EXPECT_NE(CreateEffectClip(effects_, "ARIVE"), nullptr);
    EXPECT_EQ(CreateEffectClip(effects_, "PICTURE"), nullptr);
    EXPECT_EQ(CreateEffectClip(effects_, "NO_SUCH_CLIP"), nullptr);
}

TEST_F(OneShotClipTest, PlaysOnceThenHidesOrLeaves)
{
    for (bool remove : {false, true}) {
        CNodeList parent;
        std::unique_ptr<COneShotClip> made = CreateEffectClip(effects_, "ARIVE");
        ASSERT_NE(made, nullptr);
        COneShotClip* clip = made.get();
        clip->removeWhenFinished = remove;
        parent.AddChild(std::move(made), 0);
        EXPECT_GT(FramesUntilDone(parent, clip, 0), 1) << remove;
        if (remove) {
            EXPECT_EQ(parent.FindChild(0), nullptr) << "the finished clip left its parent";
            continue;
        }
        ASSERT_EQ(parent.FindChild(0), clip);
        EXPECT_FALSE(clip->IsVisible());
        // Finished, it stays hidden instead of looping.
        for (int frame = 0; frame < 10; ++frame) parent.Dispatch(context_);
        EXPECT_FALSE(clip->IsVisible());
        clip->Reset(context_);
        EXPECT_TRUE(clip->IsVisible());
        EXPECT_FALSE(clip->IsFinished());
        EXPECT_GT(FramesUntilDone(parent, clip, 0), 1) << "the reset clip plays again";
    }
}

} // namespace
} // namespace QLN::SLG
