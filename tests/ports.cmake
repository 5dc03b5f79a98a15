# The simulation's tests on the other 64-bit Debian ports, under qemu. Each
# port is built in build/PORT by its fixture, scripts/test-ports --build,
# and its own ctest is the test. On x86-64 only, and not for a sanitized
# build, which would build the same ports again.
if(NOT CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64" OR GRAVDEMO_SANITIZE)
  return()
endif()
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
# Each port: its name, its compiler's triple and the emulator it runs under.
set(ports
  "aarch64 aarch64-linux-gnu aarch64"
  "riscv64 riscv64-linux-gnu riscv64"
  "s390x s390x-linux-gnu s390x"
  "ppc64el powerpc64le-linux-gnu ppc64le")
foreach(entry IN LISTS ports)
  separate_arguments(entry)
  list(GET entry 0 port)
  list(GET entry 1 triple)
  list(GET entry 2 cpu)
  tests_need(found "the ${port} port's tests" PROGRAMS ${triple}-g++ qemu-${cpu}-static)
  if(NOT found)
    continue()
  endif()
  add_test(NAME ports.${port}.build COMMAND ${PROJECT_SOURCE_DIR}/scripts/test-ports --build ${port})
  add_test(NAME ports.${port}
           COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${PROJECT_SOURCE_DIR}/build/${port}
                   --output-on-failure -j ${cores})
  set_tests_properties(ports.${port}.build PROPERTIES
    FIXTURES_SETUP port_${port} LABELS ports TIMEOUT 1200)
  set_tests_properties(ports.${port} PROPERTIES
    FIXTURES_REQUIRED port_${port} LABELS ports TIMEOUT 1200)
endforeach()
