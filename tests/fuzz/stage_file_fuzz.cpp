// Any bytes as a stage file, compiled into a fresh world linked to a
// headless game with a few of the demo's names. The grammar must stop or
// finish without a crash whatever the text.
#include <cstdint>
#include <memory>
#include <string_view>

#include "database/game_database.h"
#include "framework/game_main.h"
#include "framework/name_table.h"
#include "platform/input_script.h"
#include "platform/platform.h"
#include "platform/silent_sound_device.h"
#include "tactics/stage/stage_file.h"
#include "tactics/world/world.h"

namespace {

using namespace QLN;

class CStageFuzzGame {
public:
    CStageFuzzGame()
    {
        platform_ = CreateHeadlessPlatform(std::make_unique<CInputScript>());
        CGameMain::RunOptions options;
        options.gameData = CSmartPointer<CGameData>(new CGameDatabase);
        game_ = std::make_unique<CGameMain>(*platform_, device_, options);
        FaceNames.Add("PLAYER_VESTOR", 0);
        auto face = std::make_unique<CFace>();
        face->expressionNames.Add("DEFAULT", 0);
        dynamic_cast<CGameDatabase&>(game_->GetGameData()).faces.faces[0] = std::move(face);
        CharaIdNames.Add("PLAYER_VESTOR", 0);
        BgmNames.Add("MAP", 0);
        SeNames.Add("PHASE", 0);
    }

    void Compile(std::string_view text)
    {
        SLG::CWorld world;
        world.game = CSmartPointer<CGameMain>::Link(game_.get());
        SLG::ParseStageText(text, world);
    }

private:
    std::unique_ptr<IPlatform> platform_;
    CSilentSoundDevice device_{1};
    std::unique_ptr<CGameMain> game_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CStageFuzzGame game;
    game.Compile({reinterpret_cast<const char*>(data), size});
    return 0;
}
