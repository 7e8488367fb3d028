/*
 * Builds the system menu window with six text rows and four numbers, fills the numbers from world
 * variables when the menu opens, and hands each chosen row to its mode. Update opens the mode tied
 * to the state and locks input while it runs. OnResume goes back to choosing and then either
 * closes the menu or unlocks input again. Ending the phase also sets VarEndPhaseRequest before its
 * mode opens.
 */
#include "tactics/modes/system_menu_mode.h"

#include <array>

#include "framework/scene_manager.h"
#include "framework/widgets/click_node.h"
#include "framework/windows/window_builder.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/mode_sequence.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

constexpr int FirstItemKey = 3;
constexpr int NumberDigits = 209;
constexpr int NumberX = 140;
constexpr int FirstNumberY = 178;
constexpr int NumberSpacing = 15;
constexpr MenuRowLook RowLook{255, 44, 3, 150, 22};

// The i-th text gets code 3 + i, which lines up with StateEndPhase 3 through StateSuspend 8, so
// this order must match the State values.
constexpr std::array<const char*, 6> ItemTexts = {"フェイズ終了", "勝利条件", "出撃キャラ", "検索", "システム", "中断"};
// These are read in this order into KeyTurn to KeyProficiency, 10 to 13.
constexpr std::array<int, 4> NumberVariables = {VarTurn, VarMoney, VarPoints, VarProficiency};

const StateModes& OpenedModes()
{
    // StateSearch, 6, has no entry here, so choosing it opens nothing.
    static const StateModes modes = {
        {CSystemMenuMode::StateEndPhase, ModePhaseEnd},       {CSystemMenuMode::StateObjective, ModeObjective},
        {CSystemMenuMode::StateDeployed, ModeDeployedList},   {CSystemMenuMode::StateSettings, ModeSystemSettings},
        {CSystemMenuMode::StateSuspend, ModeSuspend},
    };
    return modes;
}

} // namespace

CSystemMenuMode::CSystemMenuMode() : CMenuMode(490, 40) {}

void CSystemMenuMode::Reset(CSceneContext& context)
{
    SetPosition(480, 40);
    CWindowBuilder build(*this, context);
    build.Add(std::make_unique<CRightClickNode>(StateClose), 0);
    build.Sprite(1, 254, 0, 0);
    build.Sprite(2, 168, 6, -7);
    for (int item = 0; item < static_cast<int>(ItemTexts.size()); ++item) {
        const int code = FirstItemKey + item;
        std::unique_ptr<CMenuItem> row = MakeRow(context, RowLook, code, ItemTexts[static_cast<std::size_t>(item)]);
        // Rows are placed from FirstRowY downwards, RowHeight apart.
        row->SetPosition(0, FirstRowY + RowHeight * item);
        build.Add(std::move(row), code);
    }
    build.Sprite(9, 256, 0, 153);
    for (int number = 0; number < static_cast<int>(NumberVariables.size()); ++number)
        build.Number(KeyTurn + number, NumberDigits, NumberX, FirstNumberY + NumberSpacing * number);
}

void CSystemMenuMode::OnInit(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    // The glide started here is advanced by StepGlide while the state is StateGlide.
    StartGlide(world);
    world.ClearCursorCellHover();
    for (int number = 0; number < static_cast<int>(NumberVariables.size()); ++number) {
        BuiltChild<CNumberNode>(*this, KeyTurn + number)
            .SetValue(world.ReadVariable(NumberVariables[static_cast<std::size_t>(number)]));
    }
}

void CSystemMenuMode::Update(CSceneContext& context)
{
    // The request is written in the end-phase state before OpenModeOfState opens the phase-end
    // mode.
    if (GetState() == StateEndPhase) context.GetVariable(VarEndPhaseRequest) = 1;
    if (OpenModeOfState(*this, OpenedModes())) {
        // Input stays locked while the opened mode runs; OnResume unlocks it unless the menu
        // closes.
        SetInputLocked(context, true);
        return;
    }
    switch (GetState()) {
    case StateGlide:
        StepGlide(context);
        break;
    case StateClose:
        GetManager()->Return();
        SetInputLocked(context, true);
        break;
    default:
        // Searching has nothing to search yet.
        break;
    }
}

int CSystemMenuMode::OnResume(int returnedType, CSceneContext& context)
{
    // Every return first goes back to choosing; the cases below may then move to close.
    SetState(StateChoosing);
    switch (returnedType) {
    case ModeDeployedList:
        // A negative value from the deployed list keeps the menu open, while any other value
        // closes it; the value is popped in both cases.
        if (context.TopValue() < 0) {
            SetInputLocked(context, false);
        } else {
            SetState(StateClose);
        }
        context.PopValue();
        break;
    case ModePhaseEnd:
        // After the phase end the menu closes with input still locked.
        SetState(StateClose);
        break;
    default:
        // The objective, settings and suspend windows leave the menu open.
        SetInputLocked(context, false);
        break;
    }
    return 0;
}

} // namespace QLN::SLG
