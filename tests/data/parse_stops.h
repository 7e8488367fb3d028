// What the data-file loaders say about the files they read, with the verbose
// log on: parses that stopped before the end of their file, files that could
// not be read and counts that disagree. The lint expects none; without
// QLN_LOG the loaders say a subset of these lines, so that is silent too.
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

// The loaders' lines, empty when every file read was whole and every count
// agreed.
template <typename Load>
std::string ParseStops(Load load)
{
    return LogLines(load, "qln: ");
}

} // namespace QLN::DemoData
