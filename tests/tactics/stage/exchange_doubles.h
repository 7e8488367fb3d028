// Stand-ins for the modes of the exchange that later work builds (forecast,
// animation, apply, removal, experience, end of action) and a driver that
// runs one side's computer units as the AI phase will. They resolve one
// strike of record 0 on record 1 with a damage the test sets, so the
// tactics scenarios do not depend on the battle formulas.
#pragma once

#include <memory>

#include "framework/node.h"
#include "tests/tactics/stage/test_stage.h"

namespace QLN::SLG::Testing {

struct ExchangeScript {
    // The damage of the strike; negative: the weapon's attack value.
    int damage = -1;
    // The forecast is cancelled this many times before it confirms.
    int forecastCancels = 0;
    int forecasts = 0;
    int endActions = 0;
};

// Registers the stand-ins for 16 to 20 and 32 on the stage.
void AddExchangeDoubles(CTestStage& stage, CWorld& world, ExchangeScript& script);

// Decides, moves and attacks with each unit of the side in list order, and
// clears the ranges after each, then returns.
class CSidePhaseDriver : public CCompositeNode {
public:
    explicit CSidePhaseDriver(int side) : side_(side) {}
    void OnInit(CSceneContext& context) override;
    void Update(CSceneContext& context) override;
    int OnResume(int returnedType, CSceneContext& context) override;

    int actions = 0;

private:
    enum State { StateNextUnit = 0, StateAttack = 1, StateWaiting = 2 };
    void ActWithNextUnit(CWorld& world);

    int side_;
    std::size_t next_ = 0;
};

} // namespace QLN::SLG::Testing
