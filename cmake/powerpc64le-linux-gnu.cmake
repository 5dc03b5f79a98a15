# 64-bit POWER, little-endian, whose long double is a pair of doubles: the
# simulation's tests alone (tests/cross).
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(gravdemo_triple powerpc64le-linux-gnu)
set(gravdemo_qemu ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
