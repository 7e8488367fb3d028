/*
 * Plays the map's arrival, exit and cut-in effects. The arrival and exit modes read the target
 * unit and cell from world variables, centre the map and apply the frame-skip setting. They play a
 * one-shot clip over the cell's figure holder and show or hide the figure at a given state of the
 * clip's first layer. Then they clear the variables, allow frame skipping again and return. The
 * clips are built once in Reset, owned by the mode, and dispatched by the mode's overridden child
 * update and draw only while playing. FindFreeCell chooses where an arriving unit lands, and
 * CCutInMode moves its clips into the message panel's cut-in layer and takes them back.
 */
#include "tactics/modes/map_effect_modes.h"

#include <deque>
#include <set>

#include "framework/game_main.h"
#include "framework/scene_manager.h"
#include "framework/script/command.h"
#include "framework/script/value_tuple.h"
#include "tactics/map/map.h"
#include "tactics/map/map_cell.h"
#include "tactics/map/one_shot_clip.h"
#include "tactics/map/unit_figure.h"
#include "tactics/stage/map_message_panel.h"
#include "tactics/world/world.h"

namespace QLN::SLG {
namespace {

// Every map clip sits at this offset within the figure holder.
constexpr int ClipX = 32;
constexpr int ClipY = 16;
// The state of the clip's first layer at which the unit shows or vanishes.
constexpr int ArrivalShowState = 2;
// Indexed by way, like the exit clip names: the figure hides at state 3 for way 0 and at state 2
// for way 1.
constexpr std::array<int, 2> ExitHideStates = {3, 2};
constexpr std::array<const char*, 2> ExitClipNames = {"BOM", "EXIT"};
constexpr std::array<const char*, 2> CutInNames = {"FANTAZM_INTRO", "FANTAZM_UP"};
// This cut-in number takes back every clip instead of showing one.
constexpr int CutInRemoveAll = 2;

// Null when the effects hold no movie clip of the name.
std::unique_ptr<CMovieClip> MakeMapClip(CWorld& world, const char* name)
{
    // The one-shot clip is returned as its CMovieClip base.
    std::unique_ptr<COneShotClip> clip = CreateEffectClip(world.GetEffects(), name);
    if (clip != nullptr) clip->SetPosition(ClipX, ClipY);
    return clip;
}

// The clip starts again from its first frame over the figure holder.
void StartClipOver(CMovieClip& clip, CNode& holder, CWorld& world)
{
    // Reset rewinds the clip before it is linked and shown, so a replayed clip starts from the
    // beginning.
    clip.Reset(world);
    clip.SetParent(CSmartPointer<CNode>::Link(&holder));
    clip.SetActive(true);
    clip.SetVisible(true);
}

void StopClip(CMovieClip* clip)
{
    if (clip == nullptr) return;
    clip->SetActive(false);
    clip->SetVisible(false);
    // Unlinking keeps a stopped clip out of the cell's tree until it is started again.
    clip->SetParent({});
}

int FirstLayerState(CMovieClip& clip)
{
    CNode* layer = clip.FindChild(0);
    // A clip with no layer under key 0 gives -1, which matches no show or hide state.
    return layer != nullptr ? layer->GetState() : -1;
}

// The node list that holds the unit's figure on the cell; null when none.
CNodeList* FindFigureHolder(Map::CMapCell* cell)
{
    return cell != nullptr ? dynamic_cast<CNodeList*>(cell->FindChild(Map::CMapCell::FigureKey)) : nullptr;
}

bool IsCellFree(Map::CMapCell& cell)
{
    // A cell is free when nothing hangs under its figure key.
    return cell.FindChild(Map::CMapCell::FigureKey) == nullptr;
}

// The end of a map effect: no subject, frame skipping allowed again.
void FinishMapEffect(CCompositeNode& mode, CWorld& world)
{
    // -1 clears the subject, so later code sees no target unit or cell.
    world.GetVariable(VarTargetUnit) = -1;
    world.GetVariable(VarCursorCell) = -1;
    if (world.game) world.game->AllowFrameSkip();
    mode.GetManager()->Return();
}

void BeginMapEffect(CWorld& world, int cell)
{
    if (world.GetMap()) world.GetMap()->CenterOnCell(cell);
    // Frame skipping follows the user setting during the effect; FinishMapEffect allows it again.
    if (world.game) world.game->ApplyFrameSkipSetting();
}

} // namespace

// Returns the start cell when it is free. Otherwise a breadth-first search over terrain neighbours
// returns a free neighbour of the first searched cell that has one. It gives -1 when the search
// runs out or the start cell does not exist.
int FindFreeCell(CWorld& world, int startCell)
{
    Map::CMapCell* start = world.GetCell(startCell);
    if (start == nullptr) return -1;
    if (IsCellFree(*start)) return startCell;
    std::deque<int> queue = {startCell};
    std::set<int> visited;
    while (!queue.empty()) {
        const int index = queue.front();
        queue.pop_front();
        Map::CMapCell* cell = world.GetCell(index);
        // The visited set skips cells queued more than once, since several cells can push the same
        // neighbour.
        if (cell == nullptr || !visited.insert(index).second) continue;
        Map::CMapCell* candidate = nullptr;
        for (int neighbourIndex : cell->terrain.neighbours) {
            Map::CMapCell* neighbour = world.GetCell(neighbourIndex);
            if (neighbour == nullptr) continue;
            if (IsCellFree(*neighbour) && (candidate == nullptr || candidate->terrain.height > cell->terrain.height))
                candidate = neighbour;
            // A neighbour is queued only while this cell has no candidate; once one is found, the
            // search ends after this loop.
            if (candidate == nullptr) queue.push_back(neighbourIndex);
        }
        if (candidate != nullptr) return candidate->index;
    }
    return -1;
}

void CArrivalMode::Reset(CSceneContext& context)
{
    // A missing clip leaves clip_ null, and Begin then places the unit without the effect.
    clip_ = MakeMapClip(dynamic_cast<CWorld&>(context), "ARIVE");
}

void CArrivalMode::OnInit(CSceneContext& context)
{
    // Each opening unlinks any clip left over from an earlier run.
    StopClip(clip_.get());
    figure_ = nullptr;
    SetState(StepBegin);
}

void CArrivalMode::Update(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    switch (GetState()) {
    case StepBegin: Begin(world); break;
    case StepPlay: Play(); break;
    default: End(world); break;
    }
}

void CArrivalMode::Begin(CWorld& world)
{
    // The arrival values are read before any early return.
    const auto arrival = TakeValues<ArrivalValues>(world);
    // StepEnd is the default, so every early return, and any arrival without a clip, finishes on
    // the next Update.
    SetState(StepEnd);
    CUnit* unit = world.GetUnit(world.ReadVariable(VarTargetUnit));
    if (unit == nullptr) return;
    unit->RunTurnStart(world, true);
    const int cell = FindFreeCell(world, world.ReadVariable(VarCursorCell));
    unit->position.cell = cell;
    if (cell < 0) return;   // no room: the unit stays off the map
    unit->position.state = UnitReady;
    unit->position.facing = arrival.way;
    if (unit->side == SidePlayer) unit->position.revealed = true;
    Map::PlaceUnitFigure(world, *unit);
    CNodeList* holder = FindFigureHolder(world.GetCell(cell));
    // figure_ points into the cell's holder and is not owned; End clears it.
    figure_ = holder->FindChild(Map::CUnitFigureNode::FigureKey);
    // A negative effect value or a missing clip skips the animation and leaves the figure visible.
    if (arrival.effect >= 0 && clip_ != nullptr) {
        figure_->SetVisible(false);
        StartClipOver(*clip_, *holder, world);
        SetState(StepPlay);
    }
    BeginMapEffect(world, cell);
    // The set holds each character id once, so a repeated arrival adds nothing.
    if (world.game) world.game->GetSettings().recordedIds.insert(unit->status.characterId);
}

void CArrivalMode::Play()
{
    // A clip whose layer ends before the show state still shows the unit.
    if (clip_->IsFinished()) {
        SetState(StepEnd);
    } else if (FirstLayerState(*clip_) == ArrivalShowState) {
        // The figure appears once the first layer reaches the show state and then stays shown.
        figure_->SetVisible(true);
    }
}

void CArrivalMode::End(CWorld& world)
{
    // End is also reached without Play, and figure_ is null when no unit was placed.
    if (figure_ != nullptr) figure_->SetVisible(true);
    StopClip(clip_.get());
    figure_ = nullptr;
    FinishMapEffect(*this, world);
}

void CArrivalMode::UpdateChildren(CSceneContext& context)
{
    // The clip is owned by the mode but parented to the holder; it is dispatched here only while
    // it plays.
    if (GetState() == StepPlay) clip_->Dispatch(context);
}

void CArrivalMode::DrawChildren(CSceneContext& context)
{
    // Drawing uses the same dispatch, so the clip is drawn only during StepPlay.
    if (GetState() == StepPlay) clip_->Dispatch(context);
}

void CExitMode::Reset(CSceneContext& context)
{
    // The clips are indexed by way: ExitClipNames[0] for way 0 and [1] for way 1.
    for (std::size_t way = 0; way < clips_.size(); ++way)
        clips_[way] = MakeMapClip(dynamic_cast<CWorld&>(context), ExitClipNames[way]);
}

void CExitMode::OnInit(CSceneContext& context)
{
    for (auto& clip : clips_) StopClip(clip.get());
    current_ = nullptr;
    figure_ = nullptr;
    cell_ = -1;
    SetState(StepBegin);
}

void CExitMode::Update(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    switch (GetState()) {
    case StepBegin: Begin(world); break;
    default: Play(world); break;
    }
}

void CExitMode::Begin(CWorld& world)
{
    // Any value other than 1 picks way 0.
    way_ = CCommand::TakeValue(world) == 1 ? 1 : 0;
    CUnit* unit = world.GetUnit(world.ReadVariable(VarTargetUnit));
    CNodeList* holder = FindFigureHolder(unit != nullptr ? world.GetCell(unit->position.cell) : nullptr);
    if (holder == nullptr) {   // already off the map
        FinishMapEffect(*this, world);
        return;
    }
    cell_ = unit->position.cell;
    figure_ = holder->FindChild(Map::CUnitFigureNode::FigureKey);
    // The unit leaves the map at once, while its figure stays on cell_ until the clip ends and
    // Play removes it.
    unit->position.cell = -1;
    BeginMapEffect(world, cell_);
    current_ = clips_[static_cast<std::size_t>(way_)].get();
    // Without a clip for this way, Play finishes on the next Update.
    if (current_ != nullptr) StartClipOver(*current_, *holder, world);
    SetState(StepPlay);
}

void CExitMode::Play(CWorld& world)
{
    if (current_ == nullptr || current_->IsFinished()) {
        StopClip(current_);
        current_ = nullptr;
        // The figure is removed through the saved cell, because the unit's own cell is already -1.
        if (Map::CMapCell* cell = world.GetCell(cell_)) cell->RemoveChildren(Map::CMapCell::FigureKey);
        FinishMapEffect(*this, world);
    } else if (figure_ != nullptr && FirstLayerState(*current_) == ExitHideStates[static_cast<std::size_t>(way_)]) {
        figure_->SetVisible(false);
    }
}

void CExitMode::UpdateChildren(CSceneContext& context)
{
    if (current_ != nullptr) current_->Dispatch(context);
}

void CExitMode::DrawChildren(CSceneContext& context)
{
    if (current_ != nullptr) current_->Dispatch(context);
}

void CCutInMode::Reset(CSceneContext& context)
{
    for (std::size_t number = 0; number < clips_.size(); ++number)
        clips_[number] = dynamic_cast<CWorld&>(context).GetEffects().CreateByName(CutInNames[number]);
}

void CCutInMode::OnInit(CSceneContext& context)
{
    // The cut-in number arrives as a command value and is kept as the state for Update.
    SetState(CCommand::TakeValue(context));
}

void CCutInMode::Update(CSceneContext& context)
{
    CWorld& world = dynamic_cast<CWorld&>(context);
    // Return is requested first; the mode does all its work in this one Update.
    GetManager()->Return();
    CMapMessagePanel* panel = world.GetMessagePanel().get();
    const int number = GetState();
    if (panel == nullptr) return;
    CNodeList& layer = panel->GetCutInLayer();
    if (number == CutInRemoveAll) {
        // Number 2 takes back both clips and shows none.
        for (int each = 0; each < static_cast<int>(clips_.size()); ++each) TakeBack(layer, each);
        return;
    }
    // Any other number outside 0..1 does nothing.
    if (number < 0 || number >= static_cast<int>(clips_.size())) return;
    // Taking the clip back first lets a shown clip restart: its slot holds the clip again before
    // it is reset and relinked.
    TakeBack(layer, number);
    std::unique_ptr<CNode>& clip = clips_[static_cast<std::size_t>(number)];
    // The slot is null when the clip was never created.
    if (clip == nullptr) return;
    clip->Reset(world);
    // Ownership moves into the layer under the same number, and the slot stays empty until
    // TakeBack.
    layer.AddChild(std::move(clip), number);
}

void CCutInMode::TakeBack(CNodeList& layer, int number)
{
    // Whatever hangs under the number goes: a node is never linked twice.
    std::unique_ptr<CNode> linked = layer.DetachChild(number);
    std::unique_ptr<CNode>& kept = clips_[static_cast<std::size_t>(number)];
    // A detached node is kept only when the slot is empty; otherwise it is destroyed when linked
    // goes out of scope.
    if (kept == nullptr) kept = std::move(linked);
}

} // namespace QLN::SLG
