// The recorded first battle of the demo (seed 1), tests/fixtures/input/
// demo_first_battle.txt, from the title's "はじめから" on: the first hero, Ctrl
// through the opening adventure, the battle won by the battle bot's presses.
// The chapter's next adventure opens at frame NextAdventure; the frames the
// tests give after the battle count from it. When the recording is made
// again (QLN_UPDATE_GOLDEN=1), NextAdventure is the frame of the scene log's
// first adventure (6) after the battle (7).
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace QLN::Testing {

constexpr int NextAdventure = 3111;

inline std::filesystem::path FirstBattleRecording()
{
    return std::filesystem::path(QLN_FIXTURES) / "input" / "demo_first_battle.txt";
}

inline std::string FirstBattleInput()
{
    std::ifstream in(FirstBattleRecording(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The frame `offset` after the next adventure opened, as the input and the
// logs write it.
inline std::string AfterBattle(int offset) { return std::to_string(NextAdventure + offset); }

} // namespace QLN::Testing
