/*
 * Turns mode numbers into makers. A fixed table, built on first use, maps tactics' own mode
 * numbers to factory functions. A second, mutable table is filled through RegisterModeMaker.
 * FindModeMaker searches the fixed table first, so a registered maker under a number the fixed
 * table already holds is never returned. CommonModeOrder lists six numbers the fixed table lacks:
 * ModeBattleForecast, ModeBattleAnimation, ModeBattleApply, ModeDefeatRemoval, ModeExperience and
 * ModeEffectPlayer. Their makers can only come from the registered table.
 */
#include "tactics/modes/mode_registry.h"

#include <map>

#include "framework/script/call_command.h"
#include "framework/script/command_list.h"
#include "framework/script/wait_state.h"
#include "tactics/lists/deployed_list.h"
#include "tactics/modes/ai_phase_mode.h"
#include "tactics/modes/attack_mode.h"
#include "tactics/modes/attack_range_mode.h"
#include "tactics/modes/condition_notice_mode.h"
#include "tactics/modes/dialogs/ability_list_mode.h"
#include "tactics/modes/dialogs/commit_results_command.h"
#include "tactics/modes/dialogs/penalty_mode.h"
#include "tactics/modes/dialogs/suspend_modes.h"
#include "tactics/modes/dialogs/system_settings_mode.h"
#include "tactics/modes/end_action_mode.h"
#include "tactics/modes/map_effect_modes.h"
#include "tactics/modes/mode_id.h"
#include "tactics/modes/move_destination_mode.h"
#include "tactics/modes/move_mode.h"
#include "tactics/modes/move_path_mode.h"
#include "tactics/modes/move_range_mode.h"
#include "tactics/modes/phase_mode.h"
#include "tactics/modes/player_phase_mode.h"
#include "tactics/modes/pointer_glide_mode.h"
#include "tactics/modes/system_menu_mode.h"
#include "tactics/modes/support/spirit_target_mode.h"
#include "tactics/modes/support/support_apply_modes.h"
#include "tactics/modes/support/support_lists.h"
#include "tactics/modes/support/support_sequences.h"
#include "tactics/modes/target_select_mode.h"
#include "tactics/modes/unit_info_mode.h"
#include "tactics/modes/unit_event_modes.h"
#include "tactics/modes/unit_menu_mode.h"
#include "tactics/modes/walk_mode.h"
#include "tactics/modes/weapon_select_mode.h"

namespace QLN::SLG {
namespace {

// The battle's main sequence: the start event, the phases until the battle
// is decided, the end hook, the penalty window and the commit of the
// results, then the return that empties the stack.
std::unique_ptr<CCompositeNode> MakeBattleSequence()
{
    // Commands are added in run order: four mode calls (stage start, phase, stage end, penalty),
    // then the results commit, then the return, which comes last.
    auto block = std::make_shared<CCommandBlock>();
    for (int mode : {ModeStageStart, ModePhase, ModeStageEnd, ModePenalty}) {
        block->AddCommand(std::make_unique<CCallCommand>(mode));
    }
    block->AddCommand(std::make_unique<CCommitResultsCommand>());
    block->AddCommand(std::make_unique<CReturnCommand>());
    auto sequence = std::make_unique<CCommandList>();
    sequence->SetBlock(CSmartPointer<CCommandBlock>(block));
    return sequence;
}

// Each instantiation is a plain function with no captures that returns a default-constructed mode,
// so it converts directly to ModeMaker.
template <typename Mode>
std::unique_ptr<CCompositeNode> Make()
{
    return std::make_unique<Mode>();
}

const std::map<int, ModeMaker>& TacticsModeMakers()
{
    // As a function-local static, the table is built on the first call, and that initialisation is
    // thread-safe. The battle sequence is the only entry that uses its own function rather than
    // Make, since it builds a command list instead of a single mode type.
    static const std::map<int, ModeMaker> makers = {
        {ModeBattleSequence, MakeBattleSequence},
        {ModePhase, Make<CPhaseMode>},
        {ModePlayerPhase, Make<CPlayerPhaseMode>},
        {ModeAiPhase, Make<CAiPhaseMode>},
        {ModeUnitMenu, Make<CUnitMenuMode>},
        {ModeSystemMenu, Make<CSystemMenuMode>},
        {ModeMove, Make<CMoveMode>},
        {ModeAiMove, Make<CAiMoveMode>},
        {ModeMoveRange, Make<CMoveRangeMode>},
        {ModeMoveDestination, Make<CMoveDestinationMode>},
        {ModeMovePath, Make<CMovePathMode>},
        {ModeWalk, Make<CWalkMode>},
        {ModeAttack, Make<CAttackMode>},
        {ModeAiAttack, Make<CAiAttackMode>},
        {ModeWeaponSelect, Make<CWeaponSelectMode>},
        {ModeAttackRange, Make<CAttackRangeMode>},
        {ModeTargetSelect, Make<CTargetSelectMode>},
        {ModeSpirit, Make<CSpiritMode>},
        {ModeSpiritList, Make<CSpiritListMode>},
        {ModeSpiritTarget, Make<CSpiritTargetMode>},
        {ModeSpiritApply, Make<CSpiritApplyMode>},
        {ModeItem, Make<CItemMode>},
        {ModeItemList, Make<CItemListMode>},
        {ModeItemApply, Make<CItemApplyMode>},
        {ModeHeal, Make<CHealMode>},
        {ModeSupply, Make<CSupplyMode>},
        {ModeSupplyApply, Make<CSupplyApplyMode>},
        {ModeEndAction, Make<CEndActionMode>},
        {ModeConditionNotice, Make<CConditionNoticeMode>},
        {ModeUnitInfo, Make<CUnitInfoMode>},
        {ModeSpawnUnit, Make<CSpawnUnitMode>},
        {ModeDeleteUnit, Make<CDeleteUnitMode>},
        {ModeArrival, Make<CArrivalMode>},
        {ModeExit, Make<CExitMode>},
        {ModeEquipWeapons, Make<CEquipWeaponsMode>},
        {ModeCutIn, Make<CCutInMode>},
        {ModeWaitInput, Make<CWaitInputState>},
        {ModeWaitFade, Make<CWaitFadeState>},
        {ModeWaitSound, Make<CWaitSoundState>},
        {ModePointerGlide, Make<CPointerGlideMode>},
        {ModePenalty, Make<CPenaltyMode>},
        {ModeAbilityList, Make<CAbilityListMode>},
        {ModeDeployedList, Make<CDeployedListMode>},
        {ModeSystemSettings, Make<CSystemSettingsMode>},
        {ModeSuspend, Make<CSuspendMode>},
        {ModeSaveConfirm, Make<CSaveConfirmMode>},
        {ModeTitleConfirm, Make<CTitleConfirmMode>},
    };
    return makers;
}

std::map<int, ModeMaker>& RegisteredModeMakers()
{
    // Keeping this table in a function-local static means RegisterModeMaker can run during other
    // static initialisation without depending on initialisation order.
    static std::map<int, ModeMaker> makers;
    return makers;
}

} // namespace

// The list must hold exactly the 53 entries the header declares. Too many fails to compile; too
// few leaves value-initialised entries at the end.
const std::array<ModeId, 53> CommonModeOrder = {
    ModeBattleSequence, ModePhase, ModePlayerPhase, ModeAiPhase, ModeUnitMenu, ModeSystemMenu, ModeUnitInfo,
    ModeSystemSettings, ModeSuspend, ModeSaveConfirm, ModeTitleConfirm, ModeMove, ModeAiMove, ModeMoveRange,
    ModeMoveDestination, ModeMovePath, ModeWalk, ModeAttack, ModeAiAttack, ModeWeaponSelect, ModeAttackRange,
    ModeTargetSelect, ModeBattleForecast, ModeBattleAnimation, ModeBattleApply, ModeDefeatRemoval,
    ModeExperience, ModeSpirit, ModeSpiritList, ModeSpiritTarget, ModeSpiritApply, ModeItem, ModeItemList,
    ModeItemApply, ModeHeal, ModeSupply, ModeSupplyApply, ModeAbilityList, ModeEndAction, ModeEffectPlayer,
    ModeConditionNotice, ModeSpawnUnit, ModeDeleteUnit, ModeArrival, ModeExit, ModeEquipWeapons,
    ModeDeployedList, ModePenalty, ModeWaitInput, ModeWaitFade, ModeWaitSound, ModeCutIn, ModePointerGlide,
};

void RegisterModeMaker(int number, ModeMaker maker)
{
    // operator[] inserts or overwrites, so registering a number twice keeps the later maker.
    RegisteredModeMakers()[number] = std::move(maker);
}

void ClearModeMakers()
{
    // Only the registered table is emptied; tactics' own makers stay. Pointers that FindModeMaker
    // returned into the registered table become dangling after this.
    RegisteredModeMakers().clear();
}

const ModeMaker* FindModeMaker(int number)
{
    const std::map<int, ModeMaker>& registered = RegisteredModeMakers();
    // The order of this list gives tactics' own table priority. A pointer into a std::map stays
    // valid across later insertions.
    for (const std::map<int, ModeMaker>* makers : {&TacticsModeMakers(), &registered}) {
        auto found = makers->find(number);
        if (found != makers->end()) return &found->second;
    }
    return nullptr;
}

} // namespace QLN::SLG
