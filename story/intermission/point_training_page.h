// The training page that spends campaign points on the six fund values: ten
// points a point of gain, no value past 400.
#pragma once

#include "framework/node.h"
#include "story/intermission/purchase_page.h"

namespace QLN {

// The fund values' names in their getters' order.
extern const char* const StatNames[6];

// One fund value: current value, value after training, gain and its cost.
class CFundTrainingRow : public CNodeList {
public:
    enum State { StateIdle = 0, StateMinus = 1, StatePlus = 2 };
    enum Key { KeyLabel = 0, KeyCurrent = 1, KeyAfter = 3, KeyGain = 6, KeyMinus = 8, KeyPlus = 9, KeyCost = 10 };
    static constexpr int PointsPerGain = 10;
    static constexpr int Ceiling = 400;

    explicit CFundTrainingRow(int row) : row_(row) {}

    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    // Re-reads the member's value and drops the gain.
    void Reset(CSceneContext& context) override;
    void Adjust(int delta);

    int GetGain();
    int GetCost();

private:
    int row_;
};

class CPointTrainingPage : public CPurchasePage {
public:
    enum State { StateConfirm = 1, StateReset = 2 };
    enum Key { KeyFirstRow = 3, KeyTotal = 11, KeyRemaining = 13, KeyResetButton = 14, KeyConfirmButton = 16 };
    static constexpr int RowCount = 6;

    CPointTrainingPage() : CPurchasePage({StateConfirm, StateReset}, 10) {}
    void OnInit(CSceneContext& context) override;

    CFundTrainingRow& GetRow(int row);

protected:
    int64_t TotalCost() override;
    int& Purse(CSceneContext& context) override;
    void Apply(CPartyMember& member) override;
    void RefreshDisplays(CSceneContext& context) override;
};

} // namespace QLN
