# The simulation's tests on the other 64-bit Debian ports of cmake/ports.txt,
# under qemu. Each port is built in this build tree's ports/PORT by its
# fixture, scripts/test-ports --build, which installs nothing; the port's
# own ctest is the test. On x86-64 only, and not for a sanitized build,
# which would build the same ports again.
if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64" OR GRAVDEMO_SANITIZE)
  return()
endif()
include(${PROJECT_SOURCE_DIR}/cmake/ports.cmake)
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
foreach(port IN LISTS gravdemo_ports)
  tests_need(found "the ${port} port's tests"
             PROGRAMS ${gravdemo_${port}_triple}-g++ qemu-${gravdemo_${port}_cpu}-static)
  if(NOT found)
    continue()
  endif()
  set(dir ${PROJECT_BINARY_DIR}/ports/${port})
  add_test(NAME ports.${port}.build COMMAND ${PROJECT_SOURCE_DIR}/scripts/test-ports --build ${port} ${dir})
  add_test(NAME ports.${port}
           COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${dir} --output-on-failure -j ${cores})
  set_tests_properties(ports.${port}.build PROPERTIES
    FIXTURES_SETUP port_${port} LABELS ports TIMEOUT 1200)
  set_tests_properties(ports.${port} PROPERTIES
    FIXTURES_REQUIRED port_${port} LABELS ports TIMEOUT 1200)
endforeach()
