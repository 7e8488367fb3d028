// The game's random numbers: one Mersenne Twister (MT19937) whose raw 32-bit
// draws the callers reduce themselves, so a seed replays a whole game.
#pragma once

#include <cstdint>
#include <random>

namespace QLN {

class CRandomGenerator {
public:
    CRandomGenerator() = default;
    void SetSeed(uint32_t seed) { engine_.seed(seed); }
    uint32_t Get() { return static_cast<uint32_t>(engine_()); }

private:
    std::mt19937 engine_;
};

} // namespace QLN
