// The five battle backgrounds, made by id from the exchange's background id:
// 0 training field, 1 harbour alley, 2 park, 3 castle walls, 4 throne hall.
#pragma once

#include <memory>

#include "battle/backgrounds/battle_back.h"

namespace QLN::Battle {

// A new background for 0..4, owned by the caller; null for any other id.
std::unique_ptr<CBattleBack> CreateBattleBack(int id);

class CBackTest final : public CBattleBack {
    friend std::unique_ptr<CBattleBack> CreateBattleBack(int id);
    CBackTest();
};

class CBackRoji final : public CBattleBack {
    friend std::unique_ptr<CBattleBack> CreateBattleBack(int id);
    CBackRoji();
};

class CBackPark final : public CBattleBack {
    friend std::unique_ptr<CBattleBack> CreateBattleBack(int id);
    CBackPark();
};

class CBackKohjoOut final : public CBattleBack {
    friend std::unique_ptr<CBattleBack> CreateBattleBack(int id);
    CBackKohjoOut();
};

class CBackKohjoIn final : public CBattleBack {
    friend std::unique_ptr<CBattleBack> CreateBattleBack(int id);
    CBackKohjoIn();
};

} // namespace QLN::Battle
