// The training screen (養成): four pages behind four tabs that spend the
// campaign's points and money on the selected member. A tab re-reads its
// page and drops what was prepared there.
#pragma once

#include "framework/node.h"
#include "framework/widgets/page_switch.h"

namespace QLN {

class CTrainingScreen : public CNodeList {
public:
    enum Page { PagePoints = 0, PageMoney = 1, PageAbilities = 2, PageWeapons = 3, PageCount };
    enum Key { KeyFrame = 0, KeyPages = 1, KeyPointsTab = 2, KeyMoneyTab = 4, KeyAbilitiesTab = 6, KeyWeaponsTab = 8 };
    // A tab's code is its page + 1.
    static constexpr int StateIdle = 0;

    void OnInit(CSceneContext& context) override;
    // Resets only the page shown.
    void Reset(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

    CPageSwitch& GetPages() { return *pages_; }
    // The page and the pressed look of its tab; the page is not re-read.
    void ShowPage(int page);

private:
    CPageSwitch* pages_ = nullptr;   // owned as the child under KeyPages
};

} // namespace QLN
