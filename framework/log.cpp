/*
 * Gates diagnostic lines to standard error on QLN_LOG, which is read again on every LogLine call.
 */
#include "framework/log.h"

#include <cstdio>
#include <cstdlib>

namespace QLN {

bool IsLogEnabled() { return std::getenv("QLN_LOG") != nullptr; }

void LogLine(const std::string& line)
{
    if (IsLogEnabled()) std::fprintf(stderr, "qln: %s\n", line.c_str());
}

} // namespace QLN
