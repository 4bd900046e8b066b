# CMake generated Testfile for 
# Source directory: /work/wt/app/bench
# Build directory: /work/wt/app/build/bench
# 
# This file includes the relevant testing commands required for 
# testing this directory and lists subdirectories to be tested as well.
