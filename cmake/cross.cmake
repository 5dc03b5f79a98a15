# Cross-building for another 64-bit Debian port with Debian's cross compiler
# (g++-TRIPLE) and running what is built under qemu's user-mode emulator.
# Included by the toolchain file of each port, which names the processor
# and the triple:
#   cmake -S . -B build/aarch64 --toolchain cmake/aarch64-linux-gnu.cmake
#   cmake -S tests/cross -B build/riscv64 --toolchain "$PWD/cmake/riscv64-linux-gnu.cmake"
set(CMAKE_SYSTEM_NAME Linux)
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
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${gravdemo_qemu}-static -L /usr/${gravdemo_triple})
