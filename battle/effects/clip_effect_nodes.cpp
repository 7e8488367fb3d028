/*
 * Runs the spirit-command and item effects. Each Reset calls the base Open with its caption, works
 * out a Choice from the acting unit's chosen slot and the target unit, and calls Play. Update
 * dispatches the chosen aura clip until it finishes, shows the number if the Choice asks for it,
 * lingers for a count of updates and calls Finish. ChooseSpiritEffect maps a spirit id to a clip
 * colour and a number; some numbers come from the target's HP or EN, others are fixed.
 */
#include "battle/effects/clip_effect_nodes.h"

#include <algorithm>

#include "database/chara_status.h"
#include "framework/widgets/id_name_text.h"
#include "tactics/world/world.h"

namespace QLN::Battle {
namespace {

// Updates spent in StepLinger, counted by CountTo, after the number appears.
constexpr int LingerUpdates = 32;
// Indexed by ClipIndex: blue at 0, red at 1.
constexpr std::array<const char*, 2> ClipNames = {"SPIRIT_BLUE", "SPIRIT_RED"};
constexpr int NameFace = CFontSettings::MinchoFace;
constexpr int NameSize = 14;
constexpr int NameColour = 0x36393F;
// The name's right edge: Reset places the name at 147 minus its measured width, so a name 60 wide
// starts at 87.
constexpr int NameRightX = 147;
constexpr int NameY = 90;
// The item that restores HP shows what the target misses.
constexpr int HealingItem = 0;

// How far the unit is below battle.hp; 0 at full.
int MissingHp(const SLG::CUnit& unit) { return unit.status.battle.hp - unit.status.GetHp(); }

// At most three tenths of the full HP.
int CappedHeal(const SLG::CUnit& unit) { return std::min(MissingHp(unit), unit.status.battle.hp * 3 / 10); }

// The spirit id in the slot; -1 for a slot number the list variable makes
// up (it is shared scratch) or an empty slot.
int SpiritInSlot(const SLG::CUnit* unit, int slot)
{
    // No unit or a slot outside 0 to SpiritSlotCount - 1 gives -1, which ChooseSpiritEffect
    // handles through its default.
    if (unit == nullptr || slot < 0 || slot >= SpiritSlotCount) return -1;
    return unit->status.spiritSlots[static_cast<std::size_t>(slot)].id;
}

int ItemInSlot(const SLG::CUnit* unit, int slot)
{
    // The first item whose value equals the slot gives the id; no match gives -1, which never
    // equals HealingItem.
    if (unit == nullptr) return -1;
    for (const CIdValue& item : unit->status.items)
        if (item.value == slot) return item.id;
    return -1;
}

} // namespace

// Ids in the first case play red with no number. Target-based numbers need a target: without one,
// 12, 13 and 15 still play red without a number, and 14 and 16 fall back to the default blue
// without a number. Example for 12: full HP 1000 and current 400 give min(600, 300) = 300.
CClipEffectNode::Choice ChooseSpiritEffect(int spiritId, const SLG::CUnit* target)
{
    using C = CClipEffectNode;
    switch (spiritId) {
    case 0: case 1: case 3: case 6: case 7: case 8: case 9: case 21: case 22: case 26: case 29: case 30: case 31:
        return {C::ClipRed, false, 0};
    case 12: return target ? C::Choice{C::ClipRed, true, CappedHeal(*target)} : C::Choice{C::ClipRed};
    case 13: case 15: return target ? C::Choice{C::ClipRed, true, MissingHp(*target)} : C::Choice{C::ClipRed};
    case 14: return target ? C::Choice{C::ClipBlue, true, CappedHeal(*target)} : C::Choice{};
    case 16:
        return target ? C::Choice{C::ClipBlue, true, target->status.battle.en - target->status.GetEn()} : C::Choice{};
    case 17: return {C::ClipBlue, true, 50};
    case 18: case 19: return {C::ClipRed, true, 10};
    case 24: return {C::ClipBlue, true, -10};
    default: return {};
    }
}

// Both clips hang on the base figure, so they play over the target; either may be null.
void CClipEffectNode::Build(CSceneContext& context, const EffectPanels& panels)
{
    CTargetEffectNode::Build(context, panels);
    auto& world = dynamic_cast<SLG::CWorld&>(context);
    for (std::size_t index = 0; index < clips_.size(); ++index) {
        clips_[index] = SLG::CreateEffectClip(world.GetEffects(), ClipNames[index]);
        if (clips_[index] != nullptr) clips_[index]->SetParent(CSmartPointer<CNode>::Link(&figure_));
    }
}

// The number stays hidden until the clip ends; the chosen clip, if present, restarts from its
// first frame.
void CClipEffectNode::Play(CSceneContext& context, const Choice& choice)
{
    chosen_ = choice.clip;
    showNumber_ = choice.showNumber;
    number_.SetValue(choice.number);
    number_.SetVisible(false);
    if (SLG::COneShotClip* clip = clips_[static_cast<std::size_t>(chosen_)].get()) clip->Reset(context);
}

void CClipEffectNode::Update(CSceneContext& context)
{
    switch (GetState()) {
    case StepClip: {
        // A clip the map-effect file lacks has nothing to wait for.
        SLG::COneShotClip* clip = clips_[static_cast<std::size_t>(chosen_)].get();
        if (clip != nullptr) clip->Dispatch(context);
        if (clip == nullptr || clip->IsFinished()) {
            number_.SetVisible(showNumber_);
            SetState(StepLinger);
        }
        break;
    }
    case StepLinger:
        if (CountTo(LingerUpdates)) SetState(StepEnd);
        break;
    // StepEnd, and any state outside the two above, end the run through Finish.
    default: Finish(); break;
    }
}

void CClipEffectNode::Draw(CSceneContext& context)
{
    figure_.Dispatch(context);
    DrawName(context);
    number_.Dispatch(context);
    if (SLG::COneShotClip* clip = clips_[static_cast<std::size_t>(chosen_)].get()) clip->Dispatch(context);
}

// The name sits on the right panel; its font is set once here and its text at each Reset.
void CSpiritEffectNode::Build(CSceneContext& context, const EffectPanels& panels)
{
    CClipEffectNode::Build(context, panels);
    name_.SetParent(CSmartPointer<CNode>::Link(panels[CEffectSidePanel::SideRight]));
    CFontSettings& font = name_.GetFont();
    font.SetFace(NameFace);
    font.SetSize(NameSize);
    font.SetColor(NameColour);
}

void CSpiritEffectNode::Reset(CSceneContext& context)
{
    auto& world = dynamic_cast<SLG::CWorld&>(context);
    Open(world, CEffectSidePanel::CaptionSpirit);
    // The slot number read from the list variable picks the spirit; no unit or an out-of-range
    // slot gives -1.
    const int spiritId = SpiritInSlot(world.GetActingUnit(), world.ReadVariable(SLG::VarListSlot));
    // The name table has a text for the empty slot; an empty slot shows none.
    if (spiritId >= 0) SetIdNameText(name_, IdNameSpirit, spiritId, 0);
    else name_.GetFont().SetText("");
    // The text is updated before it is measured, so the width used for right alignment belongs to
    // the new name.
    name_.UpdateText();
    int width = 0;
    int height = 0;
    name_.GetFont().GetSize(width, height);
    name_.SetPosition(NameRightX - width, NameY);
    Play(context, ChooseSpiritEffect(spiritId, world.GetTargetUnit()));
}

void CSpiritEffectNode::DrawName(CSceneContext& context) { name_.Dispatch(context); }

void CItemEffectNode::Reset(CSceneContext& context)
{
    auto& world = dynamic_cast<SLG::CWorld&>(context);
    Open(world, CEffectSidePanel::CaptionItem);
    const int itemId = ItemInSlot(world.GetActingUnit(), world.ReadVariable(SLG::VarListSlot));
    const SLG::CUnit* target = world.GetTargetUnit();
    Choice choice;
    // Only the healing item with a target shows a number, the target's missing HP; any other item
    // plays the default blue clip without a number.
    if (itemId == HealingItem && target != nullptr) choice = {ClipBlue, true, MissingHp(*target)};
    Play(context, choice);
}

} // namespace QLN::Battle
