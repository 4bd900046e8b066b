# CMake generated Testfile for 
# Source directory: /work/wt/students/tests
# Build directory: /work/wt/students/build/tests
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
include("/work/wt/students/build/tests/test_core[1]_include.cmake")
include("/work/wt/students/build/tests/test_students[1]_include.cmake")
subdirs("platform")
subdirs("cli")
