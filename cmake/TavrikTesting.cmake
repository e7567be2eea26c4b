# tavrik_add_test(<name> SOURCES <files...> [LIBS <targets...>] [ENV <VAR=value...>])
#
# Builds one GoogleTest program from a component's tests/ folder and registers
# it with CTest. Every test runs with its own temporary HOME, XDG and TMPDIR
# folders (cmake/RunTest.cmake), so settings, data and temporary files are never
# the developer's own nor those of another test program running at the same time, and with the
# offscreen Qt platform. Leaks that Qt keeps for the life of the process are
# suppressed (scripts/lsan.supp).
function(tavrik_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES} ${TAVRIK_VERSION_RECORD_SOURCE})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main)
  set(home ${CMAKE_BINARY_DIR}/testhome/${name})
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -E env
             HOME=${home}
             XDG_CONFIG_HOME=${home}/.config
             XDG_DATA_HOME=${home}/.local/share
             XDG_CACHE_HOME=${home}/.cache
             XDG_RUNTIME_DIR=${home}/run
             QT_QPA_PLATFORM=offscreen
             LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp
             ${T_ENV}
             ${CMAKE_COMMAND} -DHOME=${home} -DTEST=$<TARGET_FILE:${name}>
               -P ${CMAKE_SOURCE_DIR}/cmake/RunTest.cmake
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
