# The DOS build's tests (label dos): GRAVDEMO.COM and DOSTEST.COM run in
# DOSBox (dosbox.sh), and the DOS arithmetic proved on i386 Linux
# (tests/i386). Each is built by its fixture under this build tree; the
# i386 proof's own ctest is one test here. On x86-64 only, and not for a
# sanitized build, which would build the same again.
if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64" OR GRAVDEMO_SANITIZE)
  return()
endif()
tests_need(found "the DOS build's tests"
           PROGRAMS i686-linux-gnu-g++ dosbox Xvfb xwd xdotool identify convert)
if(NOT found)
  return()
endif()
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
set(dos_build ${PROJECT_BINARY_DIR}/dos)
set(i386_build ${PROJECT_BINARY_DIR}/i386)

add_test(NAME dos.build COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/dos/build.sh dos ${PROJECT_SOURCE_DIR} ${dos_build})
add_test(NAME dos.i386.build COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/dos/build.sh i386 ${PROJECT_SOURCE_DIR} ${i386_build})
add_test(NAME dos.i386 COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${i386_build} --output-on-failure -j ${cores})
set_tests_properties(dos.build PROPERTIES FIXTURES_SETUP dos_programs LABELS dos TIMEOUT 300)
set_tests_properties(dos.i386.build PROPERTIES FIXTURES_SETUP dos_i386 LABELS dos TIMEOUT 600)
set_tests_properties(dos.i386 PROPERTIES FIXTURES_REQUIRED dos_i386 LABELS dos TIMEOUT 600)

# The run as DOSBox's double x87 computes it, for dos.run to compare with.
add_library(gravdemo_simulation_double STATIC ${gravdemo_simulation_sources})
target_compile_definitions(gravdemo_simulation_double PUBLIC GRAVDEMO_X87_IN_DOUBLE)
target_link_libraries(gravdemo_simulation_double PUBLIC gravdemo_plot)
add_executable(dos_model dos/model.cpp)
target_link_libraries(dos_model PRIVATE gravdemo_simulation_double)

foreach(t no-vga key break bars pace run)
  add_test(NAME dos.${t}
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/dos/dosbox.sh ${t} ${dos_build} ${PROJECT_SOURCE_DIR}
                   $<TARGET_FILE:dos_model>)
  set_tests_properties(dos.${t} PROPERTIES FIXTURES_REQUIRED dos_programs LABELS dos TIMEOUT 180)
endforeach()
# The pace is timed: alone, with no other test taking the cores.
set_tests_properties(dos.pace PROPERTIES RUN_SERIAL ON)
