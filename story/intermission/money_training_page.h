// The training page that spends campaign money on the training levels of HP,
// EN, quickness and toughness; a bought level is never lowered here.
#pragma once

#include "database/fund_stats.h"
#include "database/stat_level_cost.h"
#include "framework/node.h"
#include "story/intermission/level_bar.h"
#include "story/intermission/purchase_page.h"

namespace QLN {

// One value: its level bar, the current value, the value at the prepared
// level (highlighted when higher) and the price of the prepared levels.
class CStatLevelRow : public CNodeList {
public:
    enum State { StateIdle = 0, StateMinus = 1, StatePlus = 2 };
    enum Key { KeyBar = 2, KeyMinus = 3, KeyPlus = 4, KeyCurrent = 5, KeyPreview = 7, KeyPrice = 8 };

    explicit CStatLevelRow(StatLevelRow row) : row_(row) {}

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    // Re-reads the member's level and value and drops what was prepared.
    void Reset(CSceneContext& context) override;
    void SetLevel(int level, int value);
    void Adjust(int delta);

    int GetPreviewLevel() const { return bar_->preview; }
    int GetPrice();

private:
    StatLevelRow row_;
    CLevelBar* bar_ = nullptr;   // owned as the child under KeyBar
    int base_ = 0;
};

class CMoneyTrainingPage : public CPurchasePage {
public:
    enum State { StateReset = 1, StateConfirm = 2 };
    enum Key { KeyFirstRow = 2, KeyTotal = 7, KeyRemaining = 9, KeyResetButton = 10, KeyConfirmButton = 12 };

    CMoneyTrainingPage() : CPurchasePage({StateConfirm, StateReset}, 6) {}
    void OnInit(CSceneContext& context) override;

    CStatLevelRow& GetRow(StatLevelRow row);

protected:
    int64_t TotalCost() override;
    int& Purse(CSceneContext& context) override;
    void Apply(CPartyMember& member) override;
    void RefreshDisplays(CSceneContext& context) override;
};

// The member's training level of a row's value.
int& StatTrainingLevel(CBattleStats& levels, StatLevelRow row);

} // namespace QLN
