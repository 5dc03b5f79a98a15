# Building GRAVDEMO.COM, a DOS program for a 386 with an x87, with Debian's
# i386 cross compiler (g++-i686-linux-gnu) and no C library: GCC's -m16
# makes 386 code that runs in real mode, platform/dos/link.ld lays it out
# as one .COM segment, and platform/dos/ holds what a C library would give.
#   cmake -S . -B build/dos --toolchain cmake/dos.cmake
# (scripts/dos does that and copies the program to build/dos/GRAVDEMO.COM).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
# Nothing can be linked without the DOS build's own start and library.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

include(${CMAKE_CURRENT_LIST_DIR}/x87.cmake)
# Besides the x87's flags: no exceptions, run-time types, unwind tables or
# stack checks, which need a library; no thread-safe statics; each function
# in its own section, so the link keeps only what is called; and no loop
# turned into a call of memset, which would recurse in memset itself.
set(dos_flags ${gravdemo_x87_flags} -m16 -fno-exceptions -fno-rtti
    -fno-asynchronous-unwind-tables -fno-stack-protector -fno-threadsafe-statics
    -ffunction-sections -fdata-sections -fno-tree-loop-distribute-patterns)
list(JOIN dos_flags " " CMAKE_CXX_FLAGS_INIT)
# The optimisation is -Os, the x87's, in every build type.
set(CMAKE_CXX_FLAGS_RELEASE "-DNDEBUG" CACHE STRING "")
set(GRAVDEMO_PLATFORM dos CACHE STRING "")
