// The battle demo's status panel of one side: the forecast's unit panel,
// whose HP and EN gauges run down as a strike lands, and whose role label
// names the unit's part in the exchange.
#pragma once

#include "battle/forecast/forecast_unit_panel.h"
#include "platform/interpolation_counter.h"

namespace QLN {
class CGauge;
}

namespace QLN::Demo {

// The node's state: the running drop (0 none, 1 HP, 2 EN).
class CDemoStatusPanel : public Battle::CForecastUnitPanel {
public:
    enum DropType { NoDrop = 0, HpDrop = 1, EnDrop = 2 };
    static constexpr int DropFrames = 15;

    // The x index is the unit panel's side.
    explicit CDemoStatusPanel(int xIndex) : CForecastUnitPanel(xIndex) {}

    void OnInit(CSceneContext& context) override;
    // The gauge of the type runs down by `amount`, not below 0, replacing a
    // drop that still runs; any other type does nothing more.
    void StartGaugeDrop(int amount, int type);
    void Update(CSceneContext& context) override;
    // Kind 0 attack, 1 counter, 2 support attack, 3 support defence (the
    // exchange's record number); another kind leaves the caption.
    void SetCaption(int kind);

    int GetXIndex() const { return GetSide(); }
    CGauge* GetGauge(int type) const;

private:
    CGauge* hpGauge_ = nullptr;
    CGauge* enGauge_ = nullptr;
    CInterpolationCounter drop_;
};

} // namespace QLN::Demo
