// Making the intermission's menus and what its cache does when it runs empty.
#include "story/intermission/intermission_menu_cache.h"

#include "story/intermission/character_menu.h"
#include "story/intermission/intermission_main_menu.h"
#include "story/intermission/intermission_scene.h"

namespace QLN {

// A new menu is made on each call for the two known types.
void CIntermissionMenuFactory::Create(CSmartPointer<CCompositeNode>& state, int type)
{
    switch (type) {
    case MainMenu: state = CSmartPointer<CCompositeNode>(new CIntermissionMainMenu); break;
    case CharacterMenu: state = CSmartPointer<CCompositeNode>(new CIntermissionSubMenu); break;
    // An unknown type leaves the state untouched.
    default: break;
    }
}

CIntermissionMenuCache::CIntermissionMenuCache() : CSceneCache(CSmartPointer<CStateFactory>(new CIntermissionMenuFactory)) {}

void CIntermissionMenuCache::Reset(CSceneContext& context)
{
    // Only menus the cache holds are reset; none are made here.
    ForEachKeptScene([&](CCompositeNode& scene) { scene.Reset(context); });
}

void CIntermissionMenuCache::OnEmpty(CSceneContext&)
{
    // With no menu left to return to, the intermission itself is asked to leave; nothing happens
    // under another parent.
    if (auto* scene = dynamic_cast<CIntermissionScene*>(GetParent().get())) scene->RequestLeave();
}

} // namespace QLN
