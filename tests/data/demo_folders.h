// Where the build wrote the demo trees: beside the game's folder, as the
// game itself finds them.
#pragma once

#include <filesystem>
#include <string>

namespace QLN::DemoData {

inline constexpr const char* LooseTree = "demo";
inline constexpr const char* PackedTree = "demo-packed";

inline std::filesystem::path TreeFolder(const std::string& tree)
{
    return std::filesystem::path(QLN_GAME_BINARY).parent_path().parent_path() / tree;
}

} // namespace QLN::DemoData
