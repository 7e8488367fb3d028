// A battle for effect tests: units with a status, side and state, the side
// in turn, the acting unit, and scripted random draws that fail the test
// when an effect draws more than the script holds.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>

#include "database/battle_view.h"

namespace QLN::Test {

class FakeUnit : public CBattleUnitView {
public:
    const CUnitStatus& GetStatus() const override { return status; }
    int GetSide() const override { return side; }
    int GetState() const override { return state; }

    CUnitStatus status;
    int side = 0;
    int state = 0;
};

class FakeBattle : public CBattleView {
public:
    int GetSideInTurn() const override { return sideInTurn; }
    int GetActingUnitId() const override { return actingUnitId; }
    const CBattleUnitView* FindUnit(int unitId) const override
    {
        const auto found = units.find(unitId);
        return found == units.end() ? nullptr : &found->second;
    }
    uint32_t DrawRandom() override
    {
        ++drawCount;
        if (draws.empty()) {
            ADD_FAILURE() << "an effect drew more random numbers than the test scripted";
            return 0;
        }
        const uint32_t draw = draws.front();
        draws.pop_front();
        return draw;
    }

    int sideInTurn = 0;
    int actingUnitId = -1;
    std::map<int, FakeUnit> units;
    std::deque<uint32_t> draws;
    int drawCount = 0;
};

} // namespace QLN::Test
