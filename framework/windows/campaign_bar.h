// The campaign bar of the intermission: chapter number and title, four
// numbers and the proficiency rank mark.
#pragma once

#include <string>

#include "framework/node.h"

namespace QLN {

// Keys: 1 the chapter number (placed by the owner), 2 the title, 3 to 6
// numbers, 7 the rank switch, whose state is the expert rank itself
// (CScenario::GetExpertRank). Variant 0 has its own frame.
class CCampaignBar : public CNodeList {
public:
    enum Key { ChapterKey = 1, TitleKey = 2, MoneyKey = 3, PointsKey = 4, TurnsKey = 5, ProficiencyKey = 6, RankKey = 7 };

    explicit CCampaignBar(int variant = 0) { SetState(variant); }
    void OnInit(CSceneContext& context) override;

    // The chapter number, further right from 9 on, and the title (Shift-JIS)
    // between 『 and 』 in white.
    void ShowChapter(int chapter, const std::string& title);
    void SetNumber(int key, int value);
    void ShowRank(int rank);
};

} // namespace QLN
