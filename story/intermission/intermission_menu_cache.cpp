// Making the intermission's menus and what its cache does when it runs empty.
#include "story/intermission/intermission_menu_cache.h"

#include "story/intermission/intermission_main_menu.h"

namespace QLN {

void CIntermissionMenuFactory::Create(CSmartPointer<CCompositeNode>& state, int type)
{
    if (type == MainMenu) state = CSmartPointer<CCompositeNode>(new CIntermissionMainMenu);
}

CIntermissionMenuCache::CIntermissionMenuCache() : CSceneCache(CSmartPointer<CStateFactory>(new CIntermissionMenuFactory)) {}

void CIntermissionMenuCache::Reset(CSceneContext& context)
{
    ForEachKeptScene([&](CCompositeNode& scene) { scene.Reset(context); });
}

void CIntermissionMenuCache::OnEmpty(CSceneContext&)
{
    if (CNode* owner = GetParent().get()) owner->SetState(OwnerLeaving);
}

} // namespace QLN
