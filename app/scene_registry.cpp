#include "app/scene_registry.h"

#include "app/placeholder_scene.h"

namespace QLN {

CSmartPointer<CSceneFactory> MakeSceneFactory()
{
    CSmartPointer<CSceneFactory> factory(new CSceneFactory);
    // Until each scene is written, a plain screen stands in for it.
    for (int type = 0; type < SceneTypeCount; ++type)
        factory->Register(type, [type] { return CSmartPointer<CCompositeNode>(new CPlaceholderScene(type)); });
    return factory;
}

} // namespace QLN
