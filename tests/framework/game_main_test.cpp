// The game object over the headless platform: what it reads and keeps at
// start-up, the settings read again by name, and which frames the loop draws
// while a battle animation runs on a machine too slow for the frame rate.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/file/file_accessor.h"
#include "framework/game_main.h"
#include "platform/input_source.h"
#include "platform/silent_sound_device.h"
#include "tests/support/test_folder.h"

namespace QLN {
namespace {

// Each frame's update as the scene saw it, and whether the frame was drawn.
struct FrameRecord {
    bool animating = false;
    bool drawn = false;
};

// A battle animation on a slow machine: every update takes 150 ms (a frame
// at 30 per second has 33), so every frame is late. The animation starts
// at update `start` and ends at update `end`, as the animation modes do.
class CSlowAnimationScene : public CCompositeNode {
public:
    CSlowAnimationScene(CFakeClock& clock, std::vector<FrameRecord>& frames, bool frameSkipOption, int start, int end)
        : clock_(clock), frames_(frames), frameSkipOption_(frameSkipOption), start_(start), end_(end)
    {
    }

    void Dispatch(CSceneContext& context) override
    {
        if (!context.pass) {
            frames_.back().drawn = true;
            return;
        }
        CGameMain& game = *context.game;
        const int update = static_cast<int>(frames_.size()) + 1;
        if (update == start_) {
            game.GetSettings().frameSkip = frameSkipOption_;
            game.ApplyFrameSkipSetting();
            animating_ = true;
        }
        if (update == end_) {
            game.AllowFrameSkip();
            animating_ = false;
        }
        frames_.push_back({animating_, false});
        clock_.Advance(150);
    }

private:
    CFakeClock& clock_;
    std::vector<FrameRecord>& frames_;
    bool frameSkipOption_;
    int start_;
    int end_;
    bool animating_ = false;
};

// Runs the game in a fresh user folder with `scene` as its first scene,
// calling `afterFrame` after each frame until it closes the game.
class GameMainTest : public testing::Test {
protected:
    void SetUp() override
    {
        CFileAccessor::SetBaseFolder(folder_.Path().string());
        CFileAccessor::SetUserFolder(folder_.Path().string());
    }

    void Run(std::function<CSmartPointer<CCompositeNode>(IPlatform&)> scene,
             std::function<void(int frame, CGameMain& game)> afterFrame)
    {
        std::unique_ptr<IPlatform> platform = CreateHeadlessPlatform(nullptr);
        std::unique_ptr<CSilentSoundDevice> sound = CreateSilentSoundDevice();
        CGameMain::RunOptions run;
        run.sceneFactory = CSmartPointer<CSceneFactory>(new CSceneFactory);
        IPlatform& shared = *platform;
        run.sceneFactory->Register(SceneDataLoad, [&shared, scene] { return scene(shared); });
        run.afterFrame = std::move(afterFrame);
        CGameApp app(*platform, *sound, run);
        RunApplication(app);
    }

    Testing::CTestFolder folder_;
};

TEST_F(GameMainTest, DestroyingTheWindowEndsTheLoopFromTheFirstFrameOn)
{
    std::vector<bool> quitOnDestroy;
    int frames = 0;
    Run([](IPlatform&) { return CSmartPointer<CCompositeNode>(new CCompositeNode); },
        [&](int frame, CGameMain& game) {
            frames = frame;
            quitOnDestroy.push_back(game.GetQuitOnDestroy());
            if (frame == 2) game.CloseApp();
            // A loop the close did not end: stop it the other way.
            if (frame == 5) game.SetQuitOnDestroy(true);
        });
    EXPECT_EQ(quitOnDestroy, (std::vector<bool>{true, true}));
    EXPECT_EQ(frames, 2) << "the confirmed close did not end the loop";
}

TEST_F(GameMainTest, LoadSettingsReadsTheFileAgainAndDamageGivesTheDefaults)
{
    std::vector<bool> loaded;
    std::vector<int> musicVolumes;
    Run([](IPlatform&) { return CSmartPointer<CCompositeNode>(new CCompositeNode); },
        [&](int frame, CGameMain& game) {
            std::string bytes(23, '\0');
            bytes[9] = 50;    // music volume
            bytes[13] = 100;  // sound-effect volume
            if (frame == 2) bytes.resize(10);   // cut short
            std::ofstream(folder_ / ConfigFileName, std::ios::binary | std::ios::trunc) << bytes;
            loaded.push_back(game.LoadSettings());
            musicVolumes.push_back(game.GetSettings().musicVolume);
            if (frame == 2) game.CloseApp();
        });
    EXPECT_EQ(loaded, (std::vector<bool>{true, false}));
    EXPECT_EQ(musicVolumes, (std::vector<int>{50, 100}));
}

// Updates 5 to 14 run the animation; twenty frames in all, every one late.
TEST_F(GameMainTest, NoFrameIsSkippedDuringAnAnimationWhileFrameSkippingIsOff)
{
    struct Case {
        const char* name;
        bool frameSkipOption;
        bool animationFramesDrawn;
    };
    const Case cases[] = {
        {"option off: the animation shows every frame", false, true},
        {"option on: the animation's late frames are dropped", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<FrameRecord> frames;
        Run(
            [&](IPlatform& platform) {
                auto& clock = dynamic_cast<CFakeClock&>(platform.GetClock());
                return CSmartPointer<CCompositeNode>(
                    new CSlowAnimationScene(clock, frames, c.frameSkipOption, 5, 15));
            },
            [](int frame, CGameMain& game) {
                if (frame == 20) game.CloseApp();
            });
        ASSERT_EQ(frames.size(), 20u);
        for (std::size_t frame = 0; frame < frames.size(); ++frame) {
            const bool expected = frames[frame].animating && c.animationFramesDrawn;
            EXPECT_EQ(frames[frame].drawn, expected)
                << "frame " << frame + 1 << (frames[frame].animating ? ", animating" : ", no animation");
        }
    }
}

} // namespace
} // namespace QLN
