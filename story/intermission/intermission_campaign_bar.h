// The campaign bar as the intermission fills it: the current chapter's
// number and title, money, points, total turns, proficiency and its rank.
#pragma once

#include "framework/windows/campaign_bar.h"

namespace QLN {

class CIntermissionCampaignBar : public CCampaignBar {
public:
    CIntermissionCampaignBar() : CCampaignBar(0) {}

    void Reset(CSceneContext& context) override;
    // One number each, after the training screens spent money or points.
    void ShowMoney(CSceneContext& context);
    void ShowPoints(CSceneContext& context);
};

} // namespace QLN
