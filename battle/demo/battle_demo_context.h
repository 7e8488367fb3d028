// The battle demo scene's own context: what the steps' commands reach.
#pragma once

#include <array>

#include "framework/scene_context.h"

namespace QLN::Demo {

class CBattleDemo;
class CDamageNumber;
class CDemoMessageBox;
class CDemoStatusPanel;

// Every link is non-owning: the scene owns what they point at.
class CBattleDemoContext : public CSceneContext {
public:
    CBattleDemo* scene = nullptr;
    CDemoMessageBox* messageBox = nullptr;
    std::array<CDemoStatusPanel*, 2> panels{}; // by x index
    CDamageNumber* damageNumber = nullptr;
};

// The demo's context when the context is one, else null: a step command
// run anywhere else does nothing.
inline CBattleDemoContext* AsDemoContext(CSceneContext& context)
{
    return dynamic_cast<CBattleDemoContext*>(&context);
}

} // namespace QLN::Demo
