# The simulation's tests for Windows, run under Wine: once as the program
# starts (mingw-w64's usual start file, which sets the x87's precision),
# and once with CRT_fp8.o, the start file that leaves 53-bit precision, so
# that the program's own setting (platform/win32/x87.cpp) is what the run
# from seed 1 is checked with. Discovered when ctest runs, as the build
# runs no Wine.
set(x87 ${gravdemo_root}/platform/win32/x87.cpp)
target_sources(unit_tests PRIVATE ${x87} ${CMAKE_CURRENT_LIST_DIR}/../x87_test.cpp)
target_compile_definitions(unit_tests PRIVATE GRAVDEMO_START_FILE="default")

execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=CRT_fp8.o
                OUTPUT_VARIABLE crt_fp8 OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT EXISTS ${crt_fp8})
  message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no CRT_fp8.o")
endif()
add_executable(unit_tests_fp8 ${gravdemo_simulation_tests} ${gravdemo_simulation_sources}
               ${gravdemo_plot_sources} ${gravdemo_root}/platform/screen.cpp ${x87} ${CMAKE_CURRENT_LIST_DIR}/../x87_test.cpp)
target_compile_definitions(unit_tests_fp8 PRIVATE GRAVDEMO_RUN_FRAMES=${GRAVDEMO_RUN_FRAMES}
                           GRAVDEMO_START_FILE="CRT_fp8.o")
target_link_libraries(unit_tests_fp8 PRIVATE ${crt_fp8} gtest_main)

gtest_discover_tests(unit_tests NO_PRETTY_VALUES DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
gtest_discover_tests(unit_tests_fp8 TEST_PREFIX "crt_fp8." NO_PRETTY_VALUES
                     DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
