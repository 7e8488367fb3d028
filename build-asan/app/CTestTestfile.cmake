# CMake generated Testfile for 
# Source directory: /work/wt/sound/app
# Build directory: /work/wt/sound/build-asan/app
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
