// Diagnostics for people who write data: with QLN_LOG set, lines on
// standard error about files the game read but could not use whole.
#pragma once

#include <string>

namespace QLN {

bool IsLogEnabled();
// "qln: " and the line, when the log is on.
void LogLine(const std::string& line);

} // namespace QLN
