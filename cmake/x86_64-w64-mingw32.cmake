# 64-bit Windows, with Debian's mingw-w64 (the win32 threads variant, which
# needs no threads DLL) and resources compiled by its windres. What is built
# runs under Wine here: ctest, and GoogleTest's discovery, start it there.
#   cmake -S . -B build/windows --toolchain cmake/x86_64-w64-mingw32.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(gravdemo_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${gravdemo_triple}-gcc-win32)
set(CMAKE_CXX_COMPILER ${gravdemo_triple}-g++-win32)
set(CMAKE_RC_COMPILER ${gravdemo_triple}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${gravdemo_triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# One file: the C++ runtime and GCC's own linked in, so only Windows' DLLs
# are imported.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_CROSSCOMPILING_EMULATOR wine)
