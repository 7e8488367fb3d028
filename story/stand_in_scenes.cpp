// What the stand-in intermission leaves on the root stack.
#include "story/stand_in_scenes.h"

#include "framework/scene_manager.h"


namespace QLN {

namespace {

int TakeFront(std::deque<int>& values, int otherwise)
{
    if (values.empty()) return otherwise;
    const int value = values.front();
    values.pop_front();
    return value;
}

} // namespace

void CIntermissionStandIn::Update(CSceneContext& context)
{
    context.PushValue(TakeFront(results, 1));
    GetManager()->Return();
}

} // namespace QLN
