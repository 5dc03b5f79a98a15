# The Windows program and the simulation's tests for Windows (label
# windows), built by fixtures under this build tree with Debian's mingw-w64
# and run under Wine in a prefix made once here. The tests that run Wine
# take turns on the prefix. On x86-64 only, and not for a sanitized build.
if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64" OR GRAVDEMO_SANITIZE)
  return()
endif()
tests_need(found "the Windows build's tests" TARGETS window_tool
           PROGRAMS x86_64-w64-mingw32-g++-win32 x86_64-w64-mingw32-windres
                    x86_64-w64-mingw32-objdump wine wineboot wineserver wineconsole winepath
                    convert zip faketime Xvfb i3 i3-msg xdotool xwd)
if(NOT found)
  return()
endif()
set(win ${PROJECT_BINARY_DIR}/windows)
set(here ${CMAKE_CURRENT_SOURCE_DIR}/windows)
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)

add_test(NAME windows.build COMMAND ${PROJECT_SOURCE_DIR}/scripts/windows --no-deps ${win}/program)
add_test(NAME windows.tests.build
         COMMAND sh -c "cmake -S '${PROJECT_SOURCE_DIR}/tests/cross' -B '${win}/tests' --toolchain '${PROJECT_SOURCE_DIR}/cmake/x86_64-w64-mingw32.cmake' -DGRAVDEMO_RUN_FRAMES=10000 >/dev/null && cmake --build '${win}/tests' -j ${cores}")
add_test(NAME windows.prefix COMMAND bash ${here}/prefix.sh ${win}/wine)
set_tests_properties(windows.build PROPERTIES FIXTURES_SETUP windows_exe)
set_tests_properties(windows.tests.build PROPERTIES FIXTURES_SETUP windows_tests)
set_tests_properties(windows.prefix PROPERTIES FIXTURES_SETUP windows_prefix)

add_test(NAME windows.simulation
         COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${win}/tests --output-on-failure -j ${cores})
set_tests_properties(windows.simulation PROPERTIES FIXTURES_REQUIRED "windows_tests;windows_prefix")
add_test(NAME windows.exe COMMAND bash ${here}/exe.sh ${win}/program/gravdemo.exe ${PROJECT_VERSION})
set_tests_properties(windows.exe PROPERTIES FIXTURES_REQUIRED windows_exe)
foreach(t window console failure pace)
  add_test(NAME windows.${t} COMMAND bash ${here}/${t}.sh)
  set_tests_properties(windows.${t} PROPERTIES FIXTURES_REQUIRED "windows_exe;windows_prefix")
endforeach()
set_tests_properties(windows.simulation windows.window windows.console windows.failure
                     windows.pace PROPERTIES
  ENVIRONMENT "WINEPREFIX=${win}/wine;GRAVDEMO_EXE=${win}/program/gravdemo.exe;GRAVDEMO=$<TARGET_FILE:gravdemo>;WINDOW_TOOL=$<TARGET_FILE:window_tool>;ICONS=${PROJECT_SOURCE_DIR}/dist/icons"
  RESOURCE_LOCK wine_prefix)
# Its figures are shares of a core: nothing else runs beside it.
set_tests_properties(windows.pace PROPERTIES RUN_SERIAL ON)
add_test(NAME windows.reproducible
         COMMAND bash ${here}/reproducible.sh ${PROJECT_SOURCE_DIR} ${win}/reproducible)
get_property(all DIRECTORY PROPERTY TESTS)
list(FILTER all INCLUDE REGEX "^windows\\.")
set_tests_properties(${all} PROPERTIES LABELS windows TIMEOUT 600)
