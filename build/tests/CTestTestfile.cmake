# CMake generated Testfile for 
# Source directory: /work/wt/app/tests
# Build directory: /work/wt/app/build/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/app/build/tests/test_core[1]_include.cmake")
subdirs("platform")
subdirs("cli")
subdirs("app")
