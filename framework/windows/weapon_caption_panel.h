/*
 * Declares the weapon caption panel, whose sprites are built in OnInit.
 */
#pragma once

#include "framework/node.h"

namespace QLN {

class CWeaponCaptionPanel : public CNodeList {
public:
    void OnInit(CSceneContext& context) override;
};

} // namespace QLN
