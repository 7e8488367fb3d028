// Turns a sheet into files: paints every row, packs the images, and writes
// the image list, the plane names, the sprite definitions and, for a layout,
// the GUI file, each where the configuration table puts its key.
#pragma once

#include "framework/config_table.h"
#include "tools/mkdemo/demo_tree.h"
#include "tools/mkdemo/sheet.h"

namespace QLN::DemoMaker {

// Throws std::runtime_error naming the sheet line on a fault.
void BuildSheet(const Sheet& sheet, const CConfigTable& config, CDemoTree& tree);

} // namespace QLN::DemoMaker
