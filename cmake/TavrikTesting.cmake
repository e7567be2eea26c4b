include(GoogleTest)

# The main of every test program (tests/support/TestMain.cpp): the program makes
# its own temporary HOME, XDG and TMPDIR folders and removes them at its end, so
# it runs on its own as under CTest, and leaks that Qt keeps for the life of the
# process are suppressed (scripts/lsan.supp).
add_library(tavrik_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
target_link_libraries(tavrik_test_main PUBLIC GTest::gmock GTest::gtest PRIVATE platform)
target_include_directories(tavrik_test_main PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_definitions(tavrik_test_main PRIVATE
  TAVRIK_LSAN_SUPPRESSIONS="${CMAKE_SOURCE_DIR}/scripts/lsan.supp")

# Seconds a test may take before CTest stops it and fails it by its name, so a
# hung test costs that test alone; a program whose cases need more names its
# own TIMEOUT.
set(TAVRIK_TEST_TIMEOUT 180)

# Linked into every test program, for its Qt application if it makes one: a
# message box that no step of a test answers fails that test with its text and
# is answered (tests/support/UnexpectedBoxes.h); the font configuration is read
# at the start (tests/support/FontsAtStart.cpp); the addresses the program hands
# to the desktop are caught instead of opened (tests/support/UrlCatcher.h).
add_library(tavrik_test_application OBJECT ${CMAKE_SOURCE_DIR}/tests/support/UnexpectedBoxes.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/FontsAtStart.cpp ${CMAKE_SOURCE_DIR}/tests/support/UrlCatcher.cpp)
set_target_properties(tavrik_test_application PROPERTIES AUTOMOC ON)
target_include_directories(tavrik_test_application PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(tavrik_test_application PUBLIC Qt6::Widgets GTest::gtest)

# tavrik_add_test(<name> SOURCES <files...> [LIBS <targets...>] [ENV <VAR=value...>]
#                 [TIMEOUT <seconds>])
#
# Builds one GoogleTest program from a component's tests/ folder and registers
# each of its test cases with CTest as "<name>.<Suite>.<Case>", so that
# "ctest -R" picks one case or every case of a program. Each case runs as a
# process of its own, in a temporary home folder of its own, with the offscreen
# Qt platform; cases of one program run in parallel under "ctest -j".
function(tavrik_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT ${TAVRIK_TEST_TIMEOUT})
  endif()
  add_executable(${name} ${T_SOURCES} ${TAVRIK_VERSION_RECORD_SOURCE})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tavrik_test_main tavrik_test_application)
  # The program starts once per case. Linked at its fixed address it applies
  # no relocations at start: in a sanitized program they touch every page of
  # the sanitizers' data, a quarter of the page faults of a short case. The
  # programs and libraries under test stay position independent.
  target_link_options(${name} PRIVATE -no-pie)
  gtest_discover_tests(${name}
    TEST_PREFIX ${name}.
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${name} TIMEOUT ${T_TIMEOUT} ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${T_ENV}")
endfunction()
