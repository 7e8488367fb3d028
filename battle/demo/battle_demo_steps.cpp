// The battle demo's step builders: entrances, poses, swaps of support units,
// cut-ins, panel commands, reactions and whole strikes, each a latched clip
// whose layers show everything on screen while it runs.
#include <memory>
#include <string>
#include <utility>

#include "battle/demo/battle_demo.h"
#include "battle/demo/demo_commands.h"
#include "battle/demo/demo_screen.h"
#include "battle/demo/step_keyframes.h"
#include "database/weapon.h"
#include "database/weapon_action.h"
#include "framework/movie/movie_layer.h"
#include "tactics/world/battle_exchange.h"

namespace QLN::Demo {
namespace {

constexpr int EnterFrames = 20;
constexpr int SwapSlideFrames = 15;
constexpr int SwapHoldFrames = 20;
// The panel's empty keyframe, which makes ShowRecord fire on frame 19, after the 15-frame slide
// has ended.
constexpr int SwapPanelDelay = 19;
constexpr int CutInSlideFrames = 5;
constexpr int CutInHoldFrames = 30;
constexpr int WindUpFrames = 30;
// The EN drop fires 10 frames into the 30-frame wind-up pose.
constexpr int WindUpEnDelay = 10;
constexpr int ReactionFrames = 10;
constexpr int ImpactFrames = 50;
constexpr int DamageShownFrames = 18;

constexpr int CounterAbility = 4;
// Also the fallback of GetCutInIndex for any ability it does not list, and then it gets no side
// offset.
constexpr int CutInCritical = 0;
constexpr int CutInBackupAttack = 2;
constexpr int CutInBackupDefence = 4;

size_t Side(int xIndex) { return static_cast<size_t>(SideIndex(xIndex)); }

} // namespace

// Indices 0 to 2 give a chara's own "DEFAULT" pose. Index 3 gives the pose in chara 0's opponent
// library, which Compose fills with the guard's file under a support defence. Any other index
// gives null.
std::unique_ptr<CNode> CBattleDemo::GetDefaultPose(int index)
{
    if (index >= 0 && index <= 2) return GetChara(index).CreateByName("DEFAULT");
    if (index == 3) return GetChara(0).CreateByName("DEF_DEFAULT");
    return nullptr;
}

// The layer tweens over 20 frames from off-screen to standing, or the reverse when not entering.
// An opponent uses "DEF_DEFAULT", which means the pose held in that chara's opponent library.
std::unique_ptr<COneShotClip> CBattleDemo::AddEnterStep(int chara, int xIndex, bool opponent, bool entering)
{
    auto clip = std::make_unique<COneShotClip>();
    const size_t side = Side(xIndex);
    const CTransform offScreen = Standing(OffScreenX[side], StandingY);
    const CTransform standing = Standing(StandingX[side], StandingY);
    AddLayer(*clip, 0, 1).SetKeyframe(
        TweenKeyframe(GetChara(chara).CreateByName(opponent ? "DEF_DEFAULT" : "DEFAULT"), EnterFrames,
                      entering ? offScreen : standing, entering ? standing : offScreen),
        0);
    return clip;
}

std::unique_ptr<COneShotClip> CBattleDemo::AddPoseResetStep(int chara, int xIndex, int frames, bool opponent)
{
    auto clip = std::make_unique<COneShotClip>();
    AddLayer(*clip, 0, 1).SetKeyframe(StaticKeyframe(GetChara(chara).CreateByName(opponent ? "DEF_DEFAULT" : "DEFAULT"),
                                                     frames, StandingX[Side(xIndex)], StandingY),
                                      0);
    return clip;
}

// Layer 0 slides the leaving pose out while layer 1 slides the entering pose in and then holds an
// empty node for 20 frames. Layer 2 shows the record of the entering index, and layer 3 adds a
// backup cut-in.
std::unique_ptr<COneShotClip> CBattleDemo::AddSwapStep(int entering, int leaving, int xIndex)
{
    auto clip = std::make_unique<COneShotClip>();
    const size_t side = Side(xIndex);
    const CTransform offScreen = Standing(OffScreenX[side], StandingY);
    const CTransform standing = Standing(StandingX[side], StandingY);
    AddLayer(*clip, 0, 1).SetKeyframe(TweenKeyframe(GetDefaultPose(leaving), SwapSlideFrames, standing, offScreen), 0);
    CMovieLayer& arrival = AddLayer(*clip, 1, 2);
    arrival.SetKeyframe(TweenKeyframe(GetDefaultPose(entering), SwapSlideFrames, offScreen, standing), 0);
    arrival.SetKeyframe(StaticKeyframe(nullptr, SwapHoldFrames, standing.x, standing.y), 1);
    CMovieLayer& panel = AddLayer(*clip, 2, 2);
    panel.SetKeyframe(EmptyKeyframe(SwapPanelDelay), 0);
    AddPanelStep(CDemoPanelCommand::ShowRecord, xIndex, entering, panel, 1);
    if (entering == 3 || entering == 2) {
        // For example, a guard (3) entering at side index 1 gives CutInBackupDefence + 1 = 5.
        const int cutIn = (entering == 3 ? CutInBackupDefence : CutInBackupAttack) + SideIndex(xIndex);
        AddCutInStep(cutIn, xIndex, 0, AddLayer(*clip, 3, 2), false, CutInSlideFrames, CutInHoldFrames);
    }
    return clip;
}

void CBattleDemo::AddCutInStep(int code, int side, int row, CMovieLayer& layer, bool throughAbility, int frames,
                               int hold)
{
    // With throughAbility set, code is an ability id mapped by GetCutInIndex; otherwise it is
    // already the cut-in index.
    const int index = throughAbility ? GetCutInIndex(code, side) : code;
    const size_t at = Side(side);
    const CTransform start = Standing(CutInStartX[at], CutInRowY(row));
    const CTransform end = Standing(CutInEndX[at], CutInRowY(row));
    layer.SetKeyframe(TweenKeyframe(cutIns_.CreateByName(GetCutInName(index)), frames, start, end), 0);
    // The hold keyframe carries a null node at the end position, so the layer simply lasts hold
    // frames longer.
    if (hold >= 1) layer.SetKeyframe(StaticKeyframe(nullptr, hold, end.x, end.y), 1);
}

int CBattleDemo::GetCutInIndex(int abilityId, int side)
{
    // For example, ability 35 at side index 1 gives 14 + 1 = 15.
    const int offset = SideIndex(side);
    switch (abilityId) {
    case CounterAbility: return 10 + offset;
    case 22:
    case 23:
    case 24: return 12 + offset; // the three magic barriers
    case 25: return 18 + offset; // magic release
    case 35: return 14 + offset; // crimson barrier
    default: return CutInCritical;
    }
}

void CBattleDemo::AddPanelStep(int kind, int xIndex, int value, CMovieLayer& layer, int keyframeIndex)
{
    // A one-frame keyframe whose node is the panel command, placed at the given keyframe index.
    layer.SetKeyframe(StaticKeyframe(std::make_unique<CDemoPanelCommand>(kind, xIndex, value), 1), keyframeIndex);
}

void CBattleDemo::AddAbilitySteps(const CBattleRecordPart& part, int side, int baseKey, COneShotClip& clip,
                                  int firstRow)
{
    // Each ability gets its own row and layer key (baseKey + row), and the EN drop takes the key
    // after the last ability. For example, two abilities with baseKey 4 and firstRow 1 use keys 5
    // and 6, and the EN drop uses key 7.
    int row = firstRow;
    for (int abilityId : part.abilities) {
        AddCutInStep(abilityId, side, row, AddLayer(clip, baseKey + row, 2), true, CutInSlideFrames, CutInHoldFrames);
        ++row;
    }
    AddPanelStep(CDemoPanelCommand::EnDrop, side, part.enSpent, AddLayer(clip, baseKey + row, 1), 0);
}

std::unique_ptr<COneShotClip> CBattleDemo::AddReactionStep(int table, int hpBefore, int maximumHp, int damage,
                                                           int xIndex, const std::string& listName)
{
    const char* name = nullptr;
    if (damage <= 0) {
        name = "AVOID";
    } else {
        // A maximum of 0 or less counts as nothing left.
        const int64_t left = maximumHp > 0 ? (int64_t{hpBefore} - damage) * 100 / maximumHp : 0;
        name = left <= 0 ? "DEATH" : left <= 10 ? "HIT_DANGER" : left <= 50 ? "HIT_CAUTION" : "HIT_SAFE";
    }
    // A non-empty list name from the record overrides the computed name, and only the list's first
    // entry is spoken.
    const CDemoMsgList* list = GetReactionTable(table).Find(listName.empty() ? std::string_view(name) : listName);
    CDemoMsg* line = list != nullptr ? list->entries.empty() ? nullptr : list->entries.front().get() : nullptr;

    auto clip = std::make_unique<COneShotClip>();
    AddLayer(*clip, 0, 1).SetKeyframe(
        StaticKeyframe(GetDefaultPose(table), ReactionFrames, StandingX[Side(xIndex)], StandingY), 0);
    // Without a line the step still lasts its frames and shows nothing more.
    std::unique_ptr<CNode> speech = line != nullptr
        ? std::unique_ptr<CNode>(std::make_unique<CDemoMessageCommand>(messageBox_.AddMessage(line)))
        : std::make_unique<CNode>();
    AddLayer(*clip, 1, 1).SetKeyframe(StaticKeyframe(std::move(speech), 1), 0);
    return clip;
}

void CBattleDemo::AddAttackSteps(int chara, const CBattleActionPart& strike, const CBattleReactionPart& reaction,
                                 int xIndex, bool supportDefence)
{
    // The struck party always stands on the side opposite the striker.
    const int struck = 1 - SideIndex(xIndex);

    // The wind-up holds the striker's pose for 30 frames. The EN cost is dropped on layer 1, and
    // any ability cut-ins start at layer key 2.
    std::unique_ptr<COneShotClip> windUp = AddPoseResetStep(chara, xIndex, WindUpFrames, false);
    CMovieLayer& enDrop = AddLayer(*windUp, 1, 2);
    enDrop.SetKeyframe(EmptyKeyframe(WindUpEnDelay), 0);
    AddPanelStep(CDemoPanelCommand::EnDrop, xIndex, strike.enCost, enDrop, 1);
    if (!strike.abilities.empty()) AddAbilitySteps(strike, xIndex, 2, *windUp, 0);
    Append(std::move(windUp));

    Append(GetChara(chara).CreateByName("ATTACK"));

    // Under a support defence, the defender walks in and stands for 30 frames, then is swapped for
    // the guard. Otherwise the striker's opponent pose enters.
    if (supportDefence) {
        Append(AddEnterStep(1, struck, false, true));
        Append(AddPoseResetStep(1, struck, 30, false));
        Append(AddSwapStep(3, 1, struck));
    } else {
        Append(AddEnterStep(chara, struck, true, true));
    }

    const char* reactionPose = supportDefence || reaction.outcome == OutcomeGuarded ? "DEFENCE"
        : reaction.outcome == OutcomeMissed                                          ? "AVOID"
                                                                                     : "HIT";
    Append(GetChara(chara).CreateByName(reactionPose));

    const CWeaponAction* weapon = strike.weapon.get();
    // Status weapons stop here, with no impact step, which also skips the HP drop, damage figure,
    // critical cut-in and reaction abilities.
    if (weapon != nullptr && weapon->weapon.kind == WeaponKind::STATUS) return;

    // The struck pose holds for 50 frames. HP drops at once, and the figure shows on frame 0 and
    // is hidden after an 18-frame gap.
    std::unique_ptr<COneShotClip> impact = AddPoseResetStep(chara, struck, ImpactFrames, true);
    AddPanelStep(CDemoPanelCommand::HpDrop, struck, strike.damage, AddLayer(*impact, 1, 1), 0);
    CMovieLayer& figure = AddLayer(*impact, 2, 3);
    figure.SetKeyframe(StaticKeyframe(std::make_unique<CDamageNumberShowCommand>(struck, strike.damage), 1), 0);
    figure.SetKeyframe(EmptyKeyframe(DamageShownFrames), 1);
    figure.SetKeyframe(StaticKeyframe(std::make_unique<CDamageNumberHideCommand>(), 1), 2);
    if (strike.critical)
        AddCutInStep(CutInCritical + struck, struck, 0, AddLayer(*impact, 3, 2), false, CutInSlideFrames,
                     CutInHoldFrames);
    // Reaction ability cut-ins start on row 1 under a critical so they sit below its row-0 cut-in.
    if (!reaction.abilities.empty()) AddAbilitySteps(reaction, struck, 4, *impact, strike.critical ? 1 : 0);
    Append(std::move(impact));
}

void CBattleDemo::Append(std::unique_ptr<CNode> step)
{
    // Moving the step leaves the caller's pointer empty.
    timeline_->AddStep(std::move(step));
}

} // namespace QLN::Demo
