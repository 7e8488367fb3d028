/*
 * Panels of a unit's detail view, each reading the unit named by VarTargetUnit through
 * FindDetailUnit, which gives null whenever the context is not a CWorld. Every Reset redraws its
 * panel from that unit, or falls back to an empty face, a hidden status panel or no weapon rows
 * when there is none. The header reads the battle's counters from the context's variables and its
 * rank from the campaign database. The weapon page takes its rows from the world's weapon objects
 * instead of building actions from the weapon table.
 */
#include "tactics/status/unit_detail_panels.h"

#include "database/game_database.h"
#include "database/scenario_list.h"
#include "framework/windows/window_builder.h"
#include "tactics/world/world.h"

namespace QLN::SLG {

// Outside a world the cast gives null and no unit is looked up; inside one, the unit id comes from
// VarTargetUnit, where -1 stands for none.
const CUnit* FindDetailUnit(CSceneContext& context)
{
    const auto* world = dynamic_cast<const CWorld*>(&context);
    return world != nullptr ? world->GetUnit(world->ReadVariable(VarTargetUnit)) : nullptr;
}

void CUnitDetailHeader::OnInit(CSceneContext& context)
{
    // The base bar is initialised first, so the idle state set next is not overwritten by the
    // base's own initialisation.
    CCampaignBar::OnInit(context);
    // The state chose the variant; from now on it asks for a refresh.
    SetState(StateIdle);
}

void CUnitDetailHeader::Reset(CSceneContext& context)
{
    // Without a scenario the header shows chapter 0, an empty title and rank 0.
    const CScenario* scenario = context.scenario.get();
    ShowChapter(scenario ? scenario->chapterNumber : 0, scenario ? scenario->title : std::string());
    const int proficiency = context.ReadVariable(VarProficiency);
    SetNumber(MoneyKey, context.ReadVariable(VarMoney));
    SetNumber(PointsKey, context.ReadVariable(VarPoints));
    SetNumber(TurnsKey, context.ReadVariable(VarTurn));
    SetNumber(ProficiencyKey, proficiency);
    // The rank grades the campaign's standing, not this battle's count.
    const int campaignProficiency = GetGameDatabase(context).campaign.summary.proficiency;
    ShowRank(scenario ? scenario->GetExpertRank(campaignProficiency) : 0);
}

void CUnitFacePanel::OnInit(CSceneContext& context)
{
    // One empty sprite under key 0, which Reset fills with the face.
    CWindowBuilder(*this, context).EmptySprite(0);
}

void CUnitFacePanel::Reset(CSceneContext& context)
{
    auto& face = BuiltChild<CSpriteNode>(*this, 0);
    const CUnit* unit = FindDetailUnit(context);
    // An unknown face leaves the sprite empty.
    GetGameDatabase(context).faces.SetFaceSpriteByName(face, unit ? unit->status.faceId : -1, "DEFAULT", 0, 25, 10, true);
}

void CUnitStatusPanel::Reset(CSceneContext& context)
{
    const CUnit* unit = FindDetailUnit(context);
    // With no unit the panel is only hidden, so its numbers keep the last unit's values until a
    // unit is found again.
    SetVisible(unit != nullptr);
    if (unit == nullptr) return;
    const CUnitStatus& status = unit->status;
    // Pairing each key with its value lets one loop fill all six number nodes.
    const std::pair<int, int> numbers[] = {{QuickKey, status.GetQuick()}, {ToughKey, status.GetTough()},
                                           {MoveKey, status.GetMove()},   {JumpKey, status.GetJump()},
                                           {PenaltyKey, status.penalty},  {KillsKey, status.kills}};
    for (const auto& [key, value] : numbers) BuiltChild<CNumberNode>(*this, key).SetValue(value);
    // The nature value selects the state of the nature node.
    BuiltChild<CNode>(*this, NatureKey).SetState(status.nature);
    // The emblem needs more than EmblemAbove kills: 49 kills keep it hidden, 50 show it.
    BuiltChild<CNode>(*this, EmblemKey).SetVisible(status.kills > EmblemAbove);
}

StatusSheetSubject CUnitStatusSheet::FindSubject(CSceneContext& context)
{
    const CUnit* unit = FindDetailUnit(context);
    // The second member of the subject is always null here.
    return {unit ? &unit->status : nullptr, nullptr};
}

const CUnitStatus* CUnitWeaponPage::FindShownStatus(CSceneContext& context)
{
    const CUnit* unit = FindDetailUnit(context);
    return unit ? &unit->status : nullptr;
}

// Here the entry is a weapon object id held by the world, not a weapon id, and the map and status
// go unused; a null answer, outside a world or for an id without an object, gives no row.
const CWeaponAction* CUnitWeaponPage::FindWeaponAction(WeaponActionMap& actions, int entry, const CUnitStatus& status,
                                                       CSceneContext& context)
{
    const auto* world = dynamic_cast<const CWorld*>(&context);
    // Nothing is put in the map, so the ClearWeaponActions at the end of ShowRows never deletes
    // these world-held objects.
    return world != nullptr ? world->GetWeapon(entry) : nullptr;
}

} // namespace QLN::SLG
