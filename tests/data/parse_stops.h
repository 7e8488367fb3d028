// What the data-file loaders log, with QLN_LOG set, about parses that stopped
// before the end of their file: the lint expects none.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace QLN::DemoData {

// Runs a load with the log on; the log's lines that contain `marker`.
template <typename Load>
std::string LogLines(Load load, const std::string& marker)
{
    setenv("QLN_LOG", "1", 1);
    testing::internal::CaptureStderr();
    load();
    std::istringstream log(testing::internal::GetCapturedStderr());
    unsetenv("QLN_LOG");
    std::string lines;
    for (std::string line; std::getline(log, line);)
        if (line.find(marker) != std::string::npos) lines += line + "\n";
    return lines;
}

// The log's lines about parses that stopped early, empty when every file
// read parsed to its end.
template <typename Load>
std::string ParseStops(Load load)
{
    return LogLines(load, "parse stopped");
}

} // namespace QLN::DemoData
