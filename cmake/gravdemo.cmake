# What every build of gravdemo takes from one place: the top project with
# its tests, sanitizers and benchmarks, the fuzz project of scripts/fuzz and
# the ports' project of tests/cross. An option or source that changes what
# the simulation computes goes here, so that all of them follow it. Paths are absolute, so the file can be included
# from any folder.
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH gravdemo_root)

# Standard C++20, no compiler dialect.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

set(gravdemo_warning_flags -Wall -Wextra)

# The arithmetic must be exactly the written one: no fused multiply-add, no
# reassociation, no fast math. Every target built takes these.
set(gravdemo_number_flags -ffp-contract=off -fno-fast-math)

# Extended precision in software on x86-64 as well, where the x87 has it:
# the software type's results and speed beside the hardware's.
option(GRAVDEMO_SOFT_EXTENDED "Compute extended precision in software on x86-64 too" OFF)
if(GRAVDEMO_SOFT_EXTENDED)
  add_compile_definitions(GRAVDEMO_SOFT_EXTENDED)
endif()

# The simulation and the clipped plot it draws through: the code whose
# numbers and plots every test, fuzz input and benchmark pins. The plot
# needs the kernel's putpixel and nothing else of the platform.
set(gravdemo_simulation_sources
  ${gravdemo_root}/simulation/gravity.cpp
  ${gravdemo_root}/simulation/motion.cpp
  ${gravdemo_root}/simulation/random.cpp
  ${gravdemo_root}/simulation/start.cpp)
set(gravdemo_plot_sources ${gravdemo_root}/frame/plot.cpp)
