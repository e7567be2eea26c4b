# tavrik_component(<name> <STATIC|SHARED|MODULE|EXECUTABLE>
#                  [DIRS <sub-folders...>] [LIBS <targets...>] [TEST_LIBS <targets...>]
#                  [TEST_DEPENDS <targets...>])
#
# One component of the suite: its sources are the *.cpp files of the current
# folder (and of the sub-folders named in DIRS), its unit tests the *.cpp files
# of its tests/ folder, built into one test program <name>_tests. Plug-ins
# (MODULE) are named without the "lib" prefix ("tracelib.so"), since programs
# load them by file name from their own folder. TEST_DEPENDS names what the
# test program loads at run time (plug-ins, programs), built before it.
function(tavrik_component name kind)
  cmake_parse_arguments(C "" "" "DIRS;LIBS;TEST_LIBS;TEST_DEPENDS" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(dir ${C_DIRS})
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})
  if(NOT kind STREQUAL "STATIC")
    list(APPEND sources ${TAVRIK_VERSION_RECORD_SOURCE})   # every binary carries its version
  endif()

  if(kind STREQUAL "EXECUTABLE")
    add_executable(${name} ${sources})
  else()
    add_library(${name} ${kind} ${sources})
  endif()
  if(kind STREQUAL "MODULE")
    set_target_properties(${name} PROPERTIES PREFIX "")
  endif()
  if(kind STREQUAL "SHARED" OR kind STREQUAL "MODULE")
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET default)
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${C_LIBS})

  if(TAVRIK_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(tests)
      set(under_test ${name})
      if(kind STREQUAL "MODULE" OR kind STREQUAL "EXECUTABLE")
        set(under_test "")   # plug-ins and programs are tested through what they load or run
      endif()
      tavrik_add_test(${name}_tests SOURCES ${tests} LIBS ${under_test} ${C_TEST_LIBS})
      target_include_directories(${name}_tests PRIVATE ${CMAKE_SOURCE_DIR})
      if(C_TEST_DEPENDS)
        add_dependencies(${name}_tests ${C_TEST_DEPENDS})
      endif()
    endif()
  endif()
endfunction()
