# CMake generated Testfile for 
# Source directory: /work/wt/sound
# Build directory: /work/wt/sound/build-asan
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("platform")
subdirs("framework")
subdirs("database")
subdirs("tactics")
subdirs("battle")
subdirs("stages")
subdirs("story")
subdirs("app")
subdirs("tools")
subdirs("tests")
