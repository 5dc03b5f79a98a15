# 64-bit ARM, against Debian's multiarch arm64 libraries (libsdl2-dev:arm64,
# libgtest-dev:arm64): the whole program and its simulation's tests.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(gravdemo_triple aarch64-linux-gnu)
set(gravdemo_qemu aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
