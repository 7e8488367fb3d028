// How much the data loaders say on standard error: a damaged file (a parse
// that stopped, counts that disagree) always, and with QLN_LOG set also the
// files they could not read, since some files are optional.
#pragma once

#include <cstdlib>

namespace QLN {

inline bool IsVerboseLoadLog() { return std::getenv("QLN_LOG") != nullptr; }

} // namespace QLN
