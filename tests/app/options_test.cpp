#include "app/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace QLN {
namespace {

bool Parse(std::vector<const char*> words, CommandLine& options)
{
    words.insert(words.begin(), "quelmarin");
    std::string error;
    return ParseCommandLine(static_cast<int>(words.size()), words.data(), options, error);
}

TEST(CommandLine, ReadsEveryOption)
{
    CommandLine options;
    ASSERT_TRUE(Parse({"--data", "d", "--user-dir", "u", "--windowed", "--headless", "--frames", "90", "--input",
                       "in.txt", "--seed", "7", "--screenshot", "3:a.png", "--screenshot", "9:b:c.png"},
                      options));
    EXPECT_EQ(options.dataFolder, "d");
    EXPECT_EQ(options.userFolder, "u");
    EXPECT_TRUE(options.windowed);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(options.frames, 90);
    EXPECT_EQ(options.inputFile, "in.txt");
    EXPECT_EQ(options.seed, 7u);
    ASSERT_EQ(options.screenshots.size(), 2u);
    EXPECT_EQ(options.screenshots[1].frame, 9);
    EXPECT_EQ(options.screenshots[1].path, "b:c.png");
}

TEST(CommandLine, RefusesBadValues)
{
    const std::vector<std::vector<const char*>> cases = {
        {"--frames"}, {"--frames", "0"}, {"--frames", "x"}, {"--seed", "-1"}, {"--screenshot", "a.png"},
        {"--screenshot", "0:a.png"}, {"--unknown"}, {"stray"},
    };
    for (const auto& words : cases) {
        CommandLine options;
        EXPECT_FALSE(Parse(words, options)) << words[0];
    }
}

} // namespace
} // namespace QLN
