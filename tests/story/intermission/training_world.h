// A party member on the training pages: the selected hero with a progress
// record, the campaign's purse, and clicks on a page's buttons as the
// buttons report them.
#pragma once

#include <gtest/gtest.h>

#include "framework/widgets/button.h"
#include "framework/widgets/state_switch.h"
#include "tests/story/intermission/party_world.h"

namespace QLN::IntermissionTest {

inline constexpr int TrainedHero = 3;

class TrainingWorld : public PartyWorld {
public:
    TrainingWorld()
    {
        AddCharacter(TrainedHero);
        Build();
        party.GetVariable(CIntermissionContext::VariableSelected) = TrainedHero;
    }
    CPartyStatus& Status() { return party.FindMember(TrainedHero)->status; }
    CCharaProgress& Progress() { return *Campaign().GetProgress(TrainedHero, false); }
    int& Points() { return Campaign().summary.points; }
    int& Money() { return Campaign().summary.money; }
    // The button reports its code into its parent, which acts in its update.
    void Click(CCompositeNode& window, int key)
    {
        auto& button = dynamic_cast<CResultButton&>(*window.FindChild(key));
        button.OnClick(party);
        button.GetParent()->Update(party);
    }
    static bool Shown(CCompositeNode& window, int key)
    {
        const CNode& node = *window.FindChild(key);
        EXPECT_EQ(node.IsActive(), node.IsVisible()) << "key " << key;
        return node.IsVisible();
    }
};

} // namespace QLN::IntermissionTest
