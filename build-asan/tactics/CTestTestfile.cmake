# CMake generated Testfile for 
# Source directory: /work/wt/sound/tactics
# Build directory: /work/wt/sound/build-asan/tactics
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
