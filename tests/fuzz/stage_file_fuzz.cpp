// Any bytes as a stage file, compiled into a fresh world linked to a
// headless game with a few of the demo's names, then its START run on the
// small fixture map by the battle's common modes, frame by frame up to a cap.
// The grammar must stop or finish, and the compiled commands run, without a
// crash whatever the text.
#include <cstdint>
#include <memory>
#include <string_view>

#include "database/game_database.h"
#include "framework/file/file_accessor.h"
#include "framework/name_table.h"
#include "tactics/map/map.h"
#include "tactics/stage/stage.h"
#include "tactics/stage/stage_file.h"
#include "tactics/world/mode_stack.h"
#include "tactics/world/world.h"
#include "idle_game.h"

namespace {

using namespace QLN;

class CStageFuzzGame {
public:
    CStageFuzzGame()
    {
        CFileAccessor::SetBaseFolder(QLN_FIXTURES "/map/");
        FaceNames.Add("PLAYER_VESTOR", 0);
        auto face = std::make_unique<CFace>();
        face->expressionNames.Add("DEFAULT", 0);
        dynamic_cast<CGameDatabase&>(idle_.Game().GetGameData()).faces.faces[0] = std::move(face);
        CharaIdNames.Add("PLAYER_VESTOR", 0);
        BgmNames.Add("MAP", 0);
        SeNames.Add("PHASE", 0);
    }

    void CompileAndRun(std::string_view text)
    {
        SLG::CWorld world;
        world.game = CSmartPointer<CGameMain>::Link(&idle_.Game());
        world.input = idle_.Input();
        SLG::ParseStageText(text, world);
        const int start = world.GetStageProgram().FindFunctionId("START");
        if (world.GetStageProgram().FindFunctionBlock(start) == nullptr) return;

        CNodeList root;
        auto map = std::make_unique<SLG::Map::CMap>();
        map->Load("data1/map.xml");
        world.SetMap(CSmartPointer<SLG::Map::CMap>::Link(map.get()));
        root.AddChild(std::move(map), 0);
        auto* stage = new SLG::CStage;
        auto stack = std::make_unique<SLG::CModeStack>(CSmartPointer<CStateFactory>(stage));
        SLG::CModeStack& modes = *stack;
        world.SetModeStack(CSmartPointer<SLG::CModeStack>::Link(stack.get()));
        root.AddChild(std::move(stack), 2);
        stage->SetProgram(CSmartPointer<SLG::CStageProgram>::Link(&world.GetStageProgram()));
        stage->BuildCommonStates(world);
        modes.Jump(start);
        constexpr int FrameCap = 300;
        for (int frame = 0; frame < FrameCap && (frame == 0 || !modes.IsEmpty()); ++frame) {
            world.pass = true;
            root.Dispatch(world);
        }
        root.DeleteAllChildren();
    }

private:
    Fuzz::CIdleGame idle_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CStageFuzzGame game;
    game.CompileAndRun({reinterpret_cast<const char*>(data), size});
    return 0;
}
