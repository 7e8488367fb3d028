/*
 * Holds one maker per scene type; registering a type outside 0-10 is ignored.
 */
#include "framework/scene_factory.h"

#include <utility>

namespace QLN {

void CSceneFactory::Register(int type, Maker maker)
{
    if (type >= 0 && type < SceneTypeCount) makers_[type] = std::move(maker);
}

void CSceneFactory::Create(CSmartPointer<CCompositeNode>& state, int type)
{
    // Cleared first, so a failed create leaves no earlier state behind.
    state.Release();
    if (type >= 0 && type < SceneTypeCount && makers_[type]) state = makers_[type]();
}

} // namespace QLN
