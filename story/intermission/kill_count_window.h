// The main menu's window of the party's top scorer: its figure, its kill
// count and, from 50 kills, an emblem. Showing it records the ace in the
// campaign.
#pragma once

#include "framework/node.h"

namespace QLN {

class CKillCountWindow : public CNodeList {
public:
    enum Key { FrameKey = 0, EmblemKey = 1, CaptionKey = 2, CountKey = 3, FigureKey = 4 };
    static constexpr int EmblemKills = 50;

    void OnInit(CSceneContext& context) override;
    // Ties go to the earlier member; an empty party shows 0 and no figure
    // and leaves the ace as it was.
    void Reset(CSceneContext& context) override;
};

} // namespace QLN
