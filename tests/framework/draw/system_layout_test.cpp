// The game at start-up reads the system layout named by the configuration
// and gives the drawn mouse cursor graphic 1 of it: a headless run over the
// draw_data tree, with a scene that shows the cursor.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "draw_data.h"
#include "framework/game_main.h"
#include "platform/input_script.h"
#include "platform/silent_sound_device.h"
#include "tests/support/test_folder.h"

namespace QLN {
namespace {

using namespace DrawTest;

constexpr uint32_t SceneColour = 0xFF000000;

// Clears the screen and shows the cursor, as the title scene will.
class CCursorScene : public CScene {
public:
    void OnInit(CSceneContext& context) override
    {
        InheritContext(context);
        context.input->SetCursorVisible(true);
    }
    void Dispatch(CSceneContext& context) override
    {
        CScene::Dispatch(context);
        if (!context.pass) (*context.screen)->Fill(SceneColour);
    }
};

TEST(SystemLayout, CursorDrawsGraphicOneOfTheLayoutAtTheMouse)
{
    const Testing::CTestFolder userFolder;
    UseDrawData();
    CFileAccessor::SetUserFolder(userFolder.Path().string());

    auto script = std::make_unique<CInputScript>();
    std::string error;
    ASSERT_TRUE(script->Parse("1 mouse 5 6\n", error)) << error;
    std::unique_ptr<IPlatform> platform = CreateHeadlessPlatform(std::move(script));
    std::unique_ptr<CSilentSoundDevice> sound = CreateSilentSoundDevice();

    CGameMain::RunOptions run;
    run.sceneFactory = CSmartPointer<CSceneFactory>(new CSceneFactory);
    run.sceneFactory->Register(SceneDataLoad, [] { return CSmartPointer<CCompositeNode>(new CCursorScene); });
    CFastPlane frame;
    run.afterFrame = [&frame](int number, CGameMain& game) {
        if (number < 2) return;
        frame = *game.GetScreen().GetSecondary();
        game.CloseApp();
    };
    ::testing::internal::CaptureStdout();
    CGameApp app(*platform, *sound, run);
    RunApplication(app);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "CGuiParser\n");

    // rgba.png over the scene's black: opaque red, half green, nothing, a
    // quarter of white.
    ASSERT_EQ(frame.GetWidth(), 640);
    EXPECT_EQ(frame.GetPixel(5, 6), 0xFFFF0000);
    EXPECT_EQ(frame.GetPixel(6, 6), 0xFF008000);
    EXPECT_EQ(frame.GetPixel(5, 7), SceneColour);
    EXPECT_EQ(frame.GetPixel(6, 7), 0xFF404040);
    EXPECT_EQ(frame.GetPixel(7, 6), SceneColour);
    EXPECT_EQ(frame.GetPixel(4, 6), SceneColour);
}

} // namespace
} // namespace QLN
