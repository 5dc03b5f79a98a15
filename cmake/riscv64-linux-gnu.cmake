# 64-bit RISC-V, whose float and double conversions give the canonical NaN:
# the simulation's tests alone (tests/cross), as bookworm has no riscv64
# libraries to build the program against.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(gravdemo_triple riscv64-linux-gnu)
set(gravdemo_qemu riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
