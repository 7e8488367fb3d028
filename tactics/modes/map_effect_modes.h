// The script-driven modes that play an effect on the map: 51 brings a unit
// onto the map with its arrival clip, 52 takes it off with an explosion or
// a fade, 59 attaches or removes the full-screen cut-ins. Their clips come
// from the stage's effect symbols once, in Reset, and are reused.
#pragma once

#include <array>
#include <memory>

#include "framework/movie/movie_clip.h"
#include "framework/node.h"

namespace QLN::SLG {

class CWorld;

// The start cell when no figure stands on it, else the nearest free cell of
// a breadth-first search (top, left, bottom, right), preferring a lower one
// among the neighbours of one cell; -1 when the map has none.
int FindFreeCell(CWorld& world, int startCell);

// Mode 51's operands in the order pushed (a value tuple): the way the unit
// faces, then the effect (negative: no clip). The unit is the target unit,
// the cell the cursor cell.
struct ArrivalValues {
    int way = 0;
    int effect = 0;
};

class CArrivalMode : public CCompositeNode {
public:
    void Reset(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    void UpdateChildren(CSceneContext& context) override;
    void DrawChildren(CSceneContext& context) override;

private:
    enum Step : int { StepBegin = 0, StepPlay = 1, StepEnd = 2 };
    void Begin(CWorld& world);
    void Play();
    void End(CWorld& world);

    std::unique_ptr<CMovieClip> clip_;
    CNode* figure_ = nullptr;
};

// Operand: the way, 0 an explosion, 1 a fade; the unit in the target unit.
class CExitMode : public CCompositeNode {
public:
    void Reset(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    void UpdateChildren(CSceneContext& context) override;
    void DrawChildren(CSceneContext& context) override;

private:
    enum Step : int { StepBegin = 0, StepPlay = 1 };
    void Begin(CWorld& world);
    void Play(CWorld& world);

    std::array<std::unique_ptr<CMovieClip>, 2> clips_;
    CMovieClip* current_ = nullptr;
    int way_ = 0;
    int cell_ = -1;
    CNode* figure_ = nullptr;
};

// Operand: 0 or 1 attaches that cut-in (from its first frame), 2 removes
// both, anything else does nothing.
class CCutInMode : public CCompositeNode {
public:
    void Reset(CSceneContext& context) override;
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

private:
    // A clip attached to the layer is owned by the layer until taken back.
    void TakeBack(CNodeList& layer, int number);

    std::array<std::unique_ptr<CNode>, 2> clips_;
};

} // namespace QLN::SLG
