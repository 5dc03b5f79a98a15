# How the i386's code for the x87 is compiled: by the DOS build
# (cmake/dos.cmake) and by the proof of its arithmetic on i386 Linux
# (tests/i386), which must compute alike. A 386's instructions, the x87 for
# every float and double (there is nothing else on a 386), optimised for
# size as a .COM file must be, and no built-in maths: sin, cos, atan2 and
# sqrt are the x87's own (platform/dos/maths.cpp), never folded or inlined
# by GCC.
set(gravdemo_x87_flags -march=i386 -mfpmath=387 -Os -ffreestanding -fno-pic)
