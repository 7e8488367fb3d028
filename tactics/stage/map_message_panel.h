// CMapMessagePanel: the map's message windows, one per side, and under them
// the layer the cut-ins are attached to. The map scene makes one per battle
// and the world links it for the message commands and the cut-in mode.
#pragma once

#include "framework/node.h"
#include "framework/widgets/state_switch.h"
#include "tactics/message_window.h"

namespace QLN::SLG {

class CWorld;

class CMapMessagePanel : public CNode {
public:
    static constexpr int WindowX = 20;
    static constexpr int WindowY = 365;

    // The two windows, built from the system layout; the windows start
    // hidden until a stage script shows them.
    void Build(CWorld& world);

    // Cut-ins first in both passes, so they lie under the windows.
    void Update(CSceneContext& context) override;
    void Draw(CSceneContext& context) override;

    CNodeList& GetCutInLayer() { return cutIns_; }
    // The switch's state is the side of the last speaker.
    CStateSwitchOf<CMessageWindow>& GetWindows() { return windows_; }

private:
    void DispatchParts(CSceneContext& context);

    CNodeList cutIns_;
    CStateSwitchOf<CMessageWindow> windows_;
};

} // namespace QLN::SLG
