# The simulation's tests: run with the build's extended type on every
# machine gravdemo builds for, on x86-64 once more with the software type,
# and on the ports that build nothing else (tests/cross).
set(gravdemo_simulation_tests
  direction_test.cpp
  gravity_test.cpp
  library_test.cpp
  motion_test.cpp
  nan_test.cpp
  rounding_test.cpp
  run_test.cpp
  square_test.cpp
  start_test.cpp)
list(TRANSFORM gravdemo_simulation_tests PREPEND ${CMAKE_CURRENT_LIST_DIR}/../tests/)
