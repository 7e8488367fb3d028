// The campaign bar of the intermission: chapter number and title, four
// numbers and the proficiency rank mark.
#pragma once

#include "framework/node.h"

namespace QLN {

// Keys: 1 the chapter number (placed by the owner), 2 the title, 3 to 6
// numbers, 7 the rank switch (states 0 to 2). Variant 0 has its own frame.
class CCampaignBar : public CNodeList {
public:
    explicit CCampaignBar(int variant = 0) { SetState(variant); }
    void OnInit(CSceneContext& context) override;
};

} // namespace QLN
