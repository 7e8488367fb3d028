// A temporary folder for one GoogleTest test, named after it. It is removed
// when the test ends, unless the test failed and QLN_KEEP_TEMP is set: then
// it stays and its path is printed.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/temp_folder.h"

namespace QLN::Testing {

class CTestFolder : public CTempFolder {
public:
    CTestFolder() : CTempFolder(CurrentTestName()) {}
    ~CTestFolder()
    {
        if (!::testing::Test::HasFailure() || std::getenv("QLN_KEEP_TEMP") == nullptr) return;
        Keep();
        std::fprintf(stderr, "kept the test's folder %s\n", Path().c_str());
    }

private:
    static std::string CurrentTestName()
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        if (test == nullptr) return "test";
        std::string name = std::string(test->test_suite_name()) + "-" + test->name();
        // Parameterised names carry '/'; keep the folder name one component.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        return name;
    }
};

} // namespace QLN::Testing
