// Which scene each root scene type starts: the one place that knows every
// layer's scenes.
#pragma once

#include "framework/scene_factory.h"

namespace QLN {

CSmartPointer<CSceneFactory> MakeSceneFactory();

} // namespace QLN
