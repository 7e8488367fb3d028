// Hands the game database's display-name tables to the framework's labels.
#pragma once

namespace QLN {

void HandNameTablesToLabels();

} // namespace QLN
