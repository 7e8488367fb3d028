// Mode 20, CExperienceMode: ends an exchange that involved a player unit.
// It settles the defeats, counts kills, rewards the player's unit with
// experience, money and points, takes the items of defeated enemies, raises
// the level and shows it all in the result window.
#pragma once

#include <string_view>
#include <vector>

#include "tactics/modes/dialogs/experience_window_mode.h"

namespace QLN {
class CBattleRecord;
class CUnitStatus;
}

namespace QLN::SLG {
class CUnit;
class CWorld;
}

namespace QLN::Battle {

// The percentage of an opponent's experience by the column of the level
// difference (opponent's level minus own): +10 or more first, below -6 last.
inline constexpr int LevelDiffColumnCount = 18;
extern const int LevelDiffPercent[LevelDiffColumnCount];
int GetLevelDiffIndex(int ownLevel, int opponentLevel);

class CExperienceMode : public SLG::CExperienceWindowMode {
public:
    enum State { StateShowing = 0, StateClosing = StateClicked };

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;

    // True when the record's unit was defeated; it is settled as defeated,
    // and a player unit leaves its side's list for the fallen set.
    static bool HandleDefeated(const CBattleRecord& record, SLG::CWorld& world);
    void AddOpponentReward(const CBattleRecord& rewarded, const CBattleRecord& opponent);
    void CollectItems(const CBattleRecord& defeated, SLG::CWorld& world);
    void ApplyRewardBoosts(CUnitStatus& status);
    // True when the level rose.
    bool GrantRewards(SLG::CUnit& unit, SLG::CWorld& world);
    void ShowUnit(SLG::CUnit& unit, SLG::CWorld& world);

    int GetExperience() const { return experience_; }
    int GetMoney() const { return money_; }
    int GetPoints() const { return points_; }
    const std::vector<int>& GetObtainedItems() const { return obtainedItems_; }

private:
    // The rewarded record, null when the player's unit fell (nothing to show).
    const CBattleRecord* SettlePlayerAttack(SLG::CWorld& world);
    const CBattleRecord* SettleOtherAttack(SLG::CWorld& world);
    void Close();
    void ShowGains(SLG::CWorld& world);
    void ShowItemNames();
    void ShowLevel(int level, bool raised);

    template <typename Node>
    Node* Child(int key)
    {
        return dynamic_cast<Node*>(FindChild(key));
    }

    int experience_ = 0;
    int money_ = 0;
    int points_ = 0;
    std::vector<int> obtainedItems_;
    std::string_view levelUpSound_;
    // The music is resumed only when this opening paused it: resuming music
    // it did not pause would cut a running fade to full volume.
    bool pausedMusic_ = false;
};

} // namespace QLN::Battle
