# IBM Z, big-endian: the simulation's tests alone (tests/cross).
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(gravdemo_triple s390x-linux-gnu)
set(gravdemo_qemu s390x)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
