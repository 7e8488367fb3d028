// The battle maps from data/maps.txt (map files and their tile sprite set)
// and a figure symbol file for every character of data/faces.txt.
#pragma once

#include <filesystem>

#include "framework/config_table.h"
#include "tools/mkdemo/demo_tree.h"

namespace QLN::DemoMaker {

// Throws std::runtime_error naming the fault.
void BuildMapContent(const std::filesystem::path& source, const CConfigTable& config, CDemoTree& tree);

} // namespace QLN::DemoMaker
