# CMake generated Testfile for 
# Source directory: /work/wt/sound/tests
# Build directory: /work/wt/sound/build-asan/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/sound/build-asan/tests/qln_platform_tests[1]_include.cmake")
