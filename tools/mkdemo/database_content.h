// The demo's database files that are made rather than written by hand: the
// growth file from the profiles of data/growth.txt, and from data/faces.txt
// the face map, a face file per face and each face's portraits.
#pragma once

#include <filesystem>

#include "framework/config_table.h"
#include "tools/mkdemo/demo_tree.h"

namespace QLN::DemoMaker {

// Reads both sources from the `source` folder and writes every file where
// `config` puts its key. Throws std::runtime_error naming the row on a fault.
void BuildDatabaseContent(const std::filesystem::path& source, const CConfigTable& config, CDemoTree& tree);

} // namespace QLN::DemoMaker
