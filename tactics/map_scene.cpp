/*
 * Runs one battle. OnInit pops the stage number (and, for a stage of 0 or more, the bonus state)
 * from the caller's value stack, links the world to this scene, builds the message panel, then
 * either builds the stage from its step file or restores it from the suspend file. Update is a
 * small state machine that waits on the shared fade layer: it calls the battle demo after a fade
 * out, turns the mode stack on after a resume's fade in, and returns to the caller once the
 * leaving fade ends. The verdict goes back on the context's value stack: the result first, the
 * stage number on top.
 */
#include "tactics/map_scene.h"

#include <algorithm>
#include <cstdio>

#include "database/game_database.h"
#include "framework/config_table.h"
#include "framework/game_main.h"
#include "framework/scene_factory.h"
#include "framework/sound/bgm_manager.h"
#include "framework/widgets/fade_layer.h"
#include "platform/text_codec.h"
#include "tactics/map/map.h"
#include "tactics/map/map_switches.h"
#include "tactics/map/unit_figure.h"
#include "tactics/stage/map_message_panel.h"
#include "tactics/stage/stage.h"
#include "tactics/stage/stage_file.h"
#include "tactics/world/mode_stack.h"

namespace QLN::SLG {
namespace {

// The mode the new mode stack jumps to as soon as a battle is built.
constexpr int StartMode = 0;
constexpr COLORREF Black = 0x000000;

void FadeOutToBlack(CSceneContext& context)
{
    CFadeLayer* fade = context.game->GetFadeLayer();
    fade->SetColor(Black);
    fade->FadeOut(CMapScene::FadeFrames);
}

bool IsFading(CSceneContext& context)
{
    return context.game->GetFadeLayer()->IsFading();
}

// Used after a resume and after the demo returns; while another fade runs, no fade in is started.
void FadeInUnlessFading(CSceneContext& context)
{
    if (!IsFading(context)) context.game->GetFadeLayer()->FadeIn(CMapScene::FadeFrames);
}

} // namespace

// Empty when the world has no scenario or no step of kind Battle has this id; only then is the
// step file asked for. With steps {Talk 3, Battle 3}, stage 3 gives GetStepFile(3) and stage 4
// gives an empty string.
std::string CMapScene::FindBattleStepFile(CWorld& world, int stage)
{
    const CScenario* scenario = world.scenario.get();
    if (scenario == nullptr) return {};
    const auto& steps = scenario->steps;
    const bool isBattle = std::any_of(steps.begin(), steps.end(), [stage](const CScenarioStep& step) {
        return step.kind == CScenarioStep::Battle && step.id == stage;
    });
    return isBattle ? scenario->GetStepFile(stage) : std::string();
}

CMapScene::CMapScene() : CBattleOwner(std::make_unique<CWorld>()) {}

CMapScene::~CMapScene()
{
    DeleteAllChildren();
    GetWorld().ClearUnits();
    GetWorld().ClearWeapons();
}

// The context handed to the CBattleOwner base is the CWorld made in the constructor, which is what
// makes this cast hold.
CWorld& CMapScene::GetWorld()
{
    return static_cast<CWorld&>(GetContext());
}

void CMapScene::OnInit(CSceneContext& context)
{
    CWorld& world = GetWorld();
    // Set first: Abandon and ResumeBattle may replace it with StateLeaving or StateResumed before
    // OnInit ends.
    SetState(StateFreshStart);
    world.GetVariable(VarStage) = context.TopValue();
    context.PopValue();
    // A negative stage asks for a resume and has no bonus state below it. Stack [.., bonus, 5]
    // pops 5 then the bonus; [.., -1] pops only the -1.
    if (world.ReadVariable(VarStage) >= 0) {
        world.GetVariable(VarBonusState) = context.TopValue();
        context.PopValue();
    }
    InheritContext(context);
    world.exchange = context.exchange;
    world.SetOwnerScene(CSmartPointer<CBattleOwner>::Link(this));
    // A program's stage loads its step file only when the chapter has a battle step of that
    // number; otherwise the world is left as it is.
    world.SetStageProgramLoader([&world](CStageProgram&, int stage) {
        const std::string file = FindBattleStepFile(world, stage);
        if (!file.empty()) LoadStageFile(file, world);
    });
    LoadSymbolFile(world.GetEffects(), ConfigTable.GetFileName("MAP_EFFECT"));

    auto panel = std::make_unique<CMapMessagePanel>();
    // The world's link is taken before ownership moves into the child list, so the pointer stays
    // the one the scene keeps as KeyMessagePanel.
    world.SetMessagePanel(CSmartPointer<CMapMessagePanel>::Link(panel.get()));
    panel->Build(world);
    AddChild(std::move(panel), KeyMessagePanel);

    if (world.ReadVariable(VarStage) < 0) {
        ResumeBattle(context);
    } else {
        StartBattle(context);
    }
}

void CMapScene::StartBattle(CSceneContext& context)
{
    CWorld& world = GetWorld();
    world.GetVariable(VarFreshStart) = 1;
    const std::string file = FindBattleStepFile(world, world.ReadVariable(VarStage));
    // Data reads stay inside the data folder, so a name leading out of it
    // finds nothing, as a missing or unreadable file does.
    const bool read = file.empty() || LoadStageFile(file, world);
    const std::string failure = read ? BuildBattle(true)
                                     : "the stage file " + ToUtf8(file) + " is not in the data folder or cannot be read";
    // The message reads, for example, "stage 7: the stage file gives no map with cells, the battle
    // cannot start".
    if (!failure.empty()) {
        Abandon(context, "stage " + std::to_string(world.ReadVariable(VarStage)) + ": " + failure +
                             ", the battle cannot start");
        return;
    }
    // Copied only after a successful build; LogBattleBuilt reads these three variables next.
    const CCampaign& campaign = world.GetDatabase().campaign;
    world.GetVariable(VarMoney) = campaign.summary.money;
    world.GetVariable(VarPoints) = campaign.summary.points;
    world.GetVariable(VarProficiency) = campaign.summary.proficiency;
    LogBattleBuilt(false);
}

void CMapScene::ResumeBattle(CSceneContext& context)
{
    CWorld& world = GetWorld();
    const std::string failure = ReadSuspendFile();
    if (!failure.empty()) {
        // Abandon gets an empty reason, so nothing more goes to standard error than the line
        // SetSuspendFileAside writes.
        SetSuspendFileAside(failure);
        Abandon(context, {});
        return;
    }
    world.GetVariable(VarFreshStart) = 0;
    if (world.GetCursorCellIndex() >= 0) world.GetMap()->CenterOnCell(world.GetCursorCellIndex());
    for (int side : {SidePlayer, SideEnemy, SideNeutral}) {
        for (int id : world.GetSideList(side)) LoadUnitDirectionSprites(world, id);
    }
    // The modes wait until the fade in ends; Update's StateResumed case turns the stack on again.
    world.GetModeStack()->SetActive(false);
    FadeInUnlessFading(context);
    SetState(StateResumed);
    // A negative music number means none is stored, and nothing is played.
    if (world.GetMusicNumber() >= 0 && context.music != nullptr) {
        context.music->Select(world.GetMusicNumber());
        context.music->FadeIn(FadeFrames);
    }
    // Last: storing the world again reads the music it plays.
    LogBattleBuilt(true);
}

std::string CMapScene::BuildBattle(bool freshStart)
{
    CWorld& world = GetWorld();
    CStageProgram& program = world.GetStageProgram();
    std::unique_ptr<CStage> stage = CreateStage(program.GetStageType());
    // Every check runs before anything is attached to the scene, so a failure drops the new stage
    // and map and leaves the scene's children as they were.
    if (stage == nullptr) return "the stage file gives no stage type with a class";
    auto map = std::make_unique<Map::CMap>();
    const std::string mapFile = ConfigTable.GetFileNameById(program.GetMapId());
    // An empty file name leaves the map without cells, which the next check turns into a failure.
    if (!mapFile.empty()) map->Load(mapFile);
    if (map->GetCellCount() == 0) return "the stage file gives no map with cells";
    for (const auto& [id, unit] : world.GetUnits()) {
        const int cell = unit->position.cell;
        // Cell -1 is a unit off the map and is accepted; any other index must be a cell the map
        // has.
        if (cell != -1 && map->GetCell(cell) == nullptr) return "unit " + std::to_string(id) + " stands off the map";
    }

    world.SetMap(CSmartPointer<Map::CMap>::Link(map.get()));
    AddChild(std::move(map), KeyMap);
    auto modeStack = std::make_unique<CModeStack>();
    world.SetModeStack(CSmartPointer<CModeStack>::Link(modeStack.get()));
    stage->SetProgram(CSmartPointer<CStageProgram>::Link(&program));
    stage->BuildCommonStates(world);
    stage->BuildStageStates(world);
    if (freshStart) stage->InitStageFlags(world);
    // The stage leaves its unique_ptr here and becomes the mode stack's state factory; it needs
    // its program and states first.
    modeStack->SetFactory(CSmartPointer<CStateFactory>(stage.release()));
    modeStack->Jump(StartMode);
    AddChild(std::move(modeStack), KeyModeStack);
    // The pointer and the range overlays are the phases' to switch on.
    Map::MapCursorEnabled = false;
    Map::ShowMoveRange = false;
    Map::ShowAttackRange = false;
    return {};
}

// Pushes the same pair as Leave, result then stage, but starts no fade, so StateLeaving returns at
// the first update the fade layer is idle.
void CMapScene::Abandon(CSceneContext& context, const std::string& reason)
{
    if (!reason.empty()) std::fprintf(stderr, "quelmarin: %s\n", reason.c_str());
    context.PushValue(ResultToTitle);
    context.PushValue(GetWorld().ReadVariable(VarStage));
    LogBattleLeft(ResultToTitle);
    // No fade runs for a battle that never showed: leaving returns as soon
    // as the frame's fade allows.
    SetState(StateLeaving);
}

// The demo round trip: StateDemoRequest fades out, StateDemoFadeOut calls the demo once the fade
// ends, OnResume fades in, and StateDemoFadeIn goes back to StateRunning.
void CMapScene::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StateDemoFadeOut:
        if (!IsFading(context)) GetManager()->Call(SceneBattleDemo, true);
        break;
    case StateDemoRequest:
        FadeOutToBlack(context);
        SetState(StateDemoFadeOut);
        break;
    case StateDemoFadeIn:
        if (!IsFading(context)) SetState(StateRunning);
        break;
    case StateLeaveRequest:
        Leave(context);
        break;
    case StateLeaving:
        if (!IsFading(context)) GetManager()->Return();
        break;
    case StateResumed:
        if (!IsFading(context)) GetWorld().GetModeStack()->SetActive(true);
        break;
    default:
        break;
    }
}

void CMapScene::Leave(CSceneContext& context)
{
    CWorld& world = GetWorld();
    // The verdict moves from the world's value stack to the caller's. World top 0 with stage 7
    // leaves the context with 0, then 7 on top.
    if (world.CountValues() == 0) {
        // The battle's sequence always leaves its verdict; a stage that did
        // not still ends the battle, towards the title.
        std::fprintf(stderr, "quelmarin: the battle ended without a result\n");
        context.PushValue(ResultToTitle);
    } else {
        context.PushValue(world.TopValue());
        world.PopValue();
    }
    // Read before the stage is pushed, so the top is still the result.
    LogBattleLeft(context.TopValue());
    context.PushValue(world.ReadVariable(VarStage));
    SetState(StateLeaving);
    FadeOutToBlack(context);
    // The music fades over the same FadeFrames as the picture.
    if (context.music != nullptr) context.music->FadeOut(FadeFrames);
}

int CMapScene::OnResume(int returnedType, CSceneContext& context)
{
    // Only the demo's return changes state; any other scene's return leaves the state as it is.
    if (returnedType == SceneBattleDemo) {
        FadeInUnlessFading(context);
        SetState(StateDemoFadeIn);
    }
    return 0;
}

void LoadUnitDirectionSprites(CWorld& world, int unitId)
{
    CUnit* unit = world.GetUnit(unitId);
    if (unit != nullptr) Map::PlaceUnitFigure(world, *unit);
}

} // namespace QLN::SLG
