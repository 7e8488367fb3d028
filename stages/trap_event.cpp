/*
 * Plays the stage's TRAP clip over every player unit's figure and holds the calling script until
 * all the clips end. Reset makes ClipCount clips ahead of time. OnInit hangs one clip under each
 * player figure holder, centres the map on the hero and enters the waiting state. Update polls the
 * attached clips. When they finish, it allows frame skipping again and detaches the clips, then
 * returns at the next update. While attached, each clip is owned by its holder; attached_[i]
 * always pairs with clips_[i], and TakeClipsBack uses that pairing to restore ownership.
 */
#include "stages/trap_event.h"

#include "framework/game_main.h"
#include "database/game_database.h"
#include "framework/log.h"
#include "framework/name_table.h"
#include "framework/scene_manager.h"
#include "tactics/map/map.h"
#include "tactics/map/map_cell.h"
#include "tactics/map/one_shot_clip.h"
#include "tactics/stage/condition_hooks.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

constexpr int ClipX = 32;
constexpr int ClipY = 16;

CNodeList* FigureHolderOf(const CUnit& unit, CWorld& world)
{
    Map::CMapCell* cell = world.GetCell(unit.position.cell);
    return cell != nullptr ? dynamic_cast<CNodeList*>(cell->FindChild(Map::CMapCell::FigureKey)) : nullptr;
}

} // namespace

CTrapEvent::CTrapEvent() = default;
CTrapEvent::~CTrapEvent() = default;

void CTrapEvent::Reset(CSceneContext& context)
{
    EnsureClips(ToWorld(context), ClipCount);
}

bool CTrapEvent::EnsureClips(CWorld& world, std::size_t count)
{
    // The store only grows; new slots are null and get filled below.
    if (clips_.size() < count) clips_.resize(count);
    for (std::size_t index = 0; index < count; ++index) {
        // Existing clips are reused across openings.
        if (clips_[index] != nullptr) continue;
        clips_[index] = CreateEffectClip(world.GetStageProgram().GetEffects(), "TRAP");
        if (clips_[index] == nullptr) {
            LogLine("stage: the stage's effects hold no TRAP clip");
            // This stops at the first failure. Clips made before it stay in the store.
            return false;
        }
        clips_[index]->SetPosition(ClipX, ClipY);
    }
    return true;
}

void CTrapEvent::OnInit(CSceneContext& context)
{
    CWorld& world = ToWorld(context);
    AttachClips(world);
    SetState(SubStateWaiting);
    if (world.game) world.game->ApplyFrameSkipSetting();
    CenterOnHero(world);
}

void CTrapEvent::AttachClips(CWorld& world)
{
    // Any clips still hanging from an earlier opening come back first, so no holder receives a
    // second clip under ClipKey.
    TakeClipsBack();
    std::vector<CNodeList*> holders;
    for (int unitId : world.GetSideList(SidePlayer)) {
        const CUnit* unit = world.GetUnit(unitId);
        CNodeList* holder = unit != nullptr ? FigureHolderOf(*unit, world) : nullptr;
        if (holder != nullptr) holders.push_back(holder);
    }
    // On failure nothing is attached, so attached_ stays empty and the first Update finds the
    // clips finished.
    if (!EnsureClips(world, holders.size())) return;
    for (std::size_t index = 0; index < holders.size(); ++index) {
        COneShotClip* clip = clips_[index].get();
        // Each reused clip is reset before it is handed to a holder.
        clip->Reset(world);
        // Ownership moves to the holder, leaving clips_[index] null until TakeClipsBack fills it
        // again.
        holders[index]->AddChild(std::move(clips_[index]), ClipKey);
        // The index here matches the clips_ index. TakeClipsBack depends on that.
        attached_.push_back({holders[index], clip});
    }
}

void CTrapEvent::Update(CSceneContext& context)
{
    if (GetState() == SubStateWaiting) {
        // The event stays in the waiting state, update after update, until every attached clip
        // reports finished.
        if (!HaveClipsFinished()) return;
        CWorld& world = ToWorld(context);
        if (world.game) world.game->AllowFrameSkip();
        TakeClipsBack();
        // The next Update sees SubStateDone and returns to the script.
        SetState(SubStateDone);
        return;
    }
    GetManager()->Return();
}

bool CTrapEvent::HaveClipsFinished() const
{
    for (const Attached& each : attached_) {
        // With nothing attached the loop is empty, so the result is true.
        if (!each.clip->IsFinished()) return false;
    }
    return true;
}

void CTrapEvent::TakeClipsBack()
{
    for (std::size_t index = 0; index < attached_.size(); ++index) {
        std::unique_ptr<CNode> node = attached_[index].holder->DetachChild(ClipKey);
        // The node under ClipKey is the clip attached at this index, so it returns to the same
        // slot.
        clips_[index].reset(static_cast<COneShotClip*>(node.release()));
    }
    attached_.clear();
}

void CTrapEvent::CenterOnHero(CWorld& world)
{
    // A hero value of 0 selects PLAYER_VESTOR, and any other value selects PLAYER_LIMERA.
    const char* heroKey = world.GetDatabase().campaign.summary.hero == 0 ? "PLAYER_VESTOR" : "PLAYER_LIMERA";
    const int unitId = world.FindUnitIdByCharaId(CharaIdNames.Find(heroKey));
    const CUnit* hero = world.GetUnit(unitId);
    // The map stays where it is when the hero is absent or stands on no cell.
    if (hero != nullptr && world.GetCell(hero->position.cell) != nullptr) world.GetMap()->CenterOnCell(hero->position.cell);
}

} // namespace QLN::SLG
