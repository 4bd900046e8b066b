# CMake generated Testfile for 
# Source directory: /work/wt/students
# Build directory: /work/wt/students/build
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("src")
subdirs("cli")
subdirs("tests")
