# CMake generated Testfile for 
# Source directory: /work/wt/sound/tools
# Build directory: /work/wt/sound/build-asan/tools
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
