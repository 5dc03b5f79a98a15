# The toolchain file of every port of cmake/ports.txt, the port named by
# GRAVDEMO_PORT: cross-building with Debian's cross compiler (g++-TRIPLE)
# and running what is built under qemu's user-mode emulator.
#   cmake -S . -B build/aarch64 --toolchain "$PWD/cmake/cross.cmake" -DGRAVDEMO_PORT=aarch64
#   cmake -S tests/cross -B build/riscv64 --toolchain "$PWD/cmake/cross.cmake" -DGRAVDEMO_PORT=riscv64
# scripts/test-ports builds each port so, in the folder given for it.
include(${CMAKE_CURRENT_LIST_DIR}/ports.cmake)
if(NOT GRAVDEMO_PORT IN_LIST gravdemo_ports)
  message(FATAL_ERROR "GRAVDEMO_PORT is \"${GRAVDEMO_PORT}\": set it to one of the ports of cmake/ports.txt (${gravdemo_ports})")
endif()
# The checks of the compiler build projects of their own, which read this
# file again: they are handed the port too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GRAVDEMO_PORT)
set(gravdemo_triple ${gravdemo_${GRAVDEMO_PORT}_triple})

set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${gravdemo_${GRAVDEMO_PORT}_cpu})
set(CMAKE_C_COMPILER ${gravdemo_triple}-gcc)
set(CMAKE_CXX_COMPILER ${gravdemo_triple}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${gravdemo_triple})

# Programs are the build machine's; libraries, headers and packages only
# the target's, so that nothing of x86-64 is linked in.
set(CMAKE_FIND_ROOT_PATH /usr/${gravdemo_triple} /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest, and GoogleTest's discovery of the tests, run the built programs
# under qemu with the cross toolchain's C library.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${CMAKE_SYSTEM_PROCESSOR}-static -L /usr/${gravdemo_triple})
