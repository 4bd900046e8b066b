# CMake generated Testfile for 
# Source directory: /work/wt/app
# Build directory: /work/wt/app/build
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
subdirs("src")
subdirs("cli")
subdirs("tests")
subdirs("bench")
