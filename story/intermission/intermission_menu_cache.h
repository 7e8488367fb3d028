// The intermission's two menus, the main menu (type 0) and the character
// menu (type 1), kept in a scene cache so they are built once per
// intermission and keep their state between visits.
#pragma once

#include "framework/scene_cache.h"

namespace QLN {

class CIntermissionMenuFactory : public CStateFactory {
public:
    enum Type { MainMenu = 0, CharacterMenu = 1 };

    // Any other type makes nothing.
    void Create(CSmartPointer<CCompositeNode>& state, int type) override;
};

class CIntermissionMenuCache : public CSceneCache {
public:
    CIntermissionMenuCache();

    // Every kept menu, in ascending type order.
    void Reset(CSceneContext& context) override;
    // The last menu returned: the intermission scene is asked to leave.
    void OnEmpty(CSceneContext& context) override;
};

} // namespace QLN
