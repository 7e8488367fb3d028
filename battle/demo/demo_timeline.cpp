// The battle demo's timeline: shows the current step and moves on when it
// has latched its end.
#include "battle/demo/demo_timeline.h"

#include "framework/movie/movie_clip.h"

namespace QLN::Demo {

void CDemoTimeline::AddStep(std::unique_ptr<CNode> step)
{
    step->SetKey(CountSteps());
    step->SetParent(CSmartPointer<CNode>::Link(this));
    steps_.push_back(std::move(step));
}

void CDemoTimeline::Dispatch(CSceneContext& context)
{
    if (CNode* step = GetStep(GetCurrent())) step->Dispatch(context);
    if (context.pass) Update(context);
}

void CDemoTimeline::Update(CSceneContext&)
{
    const CNode* step = GetStep(GetCurrent());
    if (step != nullptr && step->GetState() == CMovieClip::StateFinished) SetState(GetCurrent() + 1);
}

void CDemoTimeline::Reset(CSceneContext& context)
{
    for (const auto& step : steps_) step->Reset(context);
    SetState(0);
}

CNode* CDemoTimeline::GetStep(int index) const
{
    if (index < 0 || index >= CountSteps()) return nullptr;
    return steps_[static_cast<size_t>(index)].get();
}

} // namespace QLN::Demo
