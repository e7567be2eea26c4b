# tavrik_component(<name> <STATIC|SHARED|MODULE|EXECUTABLE>
#                  [DIRS <sub-folders...>] [LIBS <targets...>] [TEST_LIBS <targets...>]
#                  [TEST_DEPENDS <targets...>] [TEST_SUPPORT <files...>])
#
# One component of the suite: its sources are the *.cpp files of the current
# folder (and of the sub-folders named in DIRS), its unit tests the *.cpp files
# of its tests/ folder, built into one test program <name>_tests. Plug-ins
# (MODULE) are named without the "lib" prefix ("tracelib.so"), since programs
# load them by file name from their own folder. A plug-in cannot be linked:
# its sources are compiled once into the static library <name>_code, which
# the plug-in takes whole and its tests and benchmarks link. TEST_DEPENDS
# names what the test program loads at run time (plug-ins, programs), built
# before it. TEST_SUPPORT names files of the tests/ folder that other
# components' tests share: they form the static library <name>_test_support,
# which the component's own tests link too.
function(tavrik_component name kind)
  cmake_parse_arguments(C "" "" "DIRS;LIBS;TEST_LIBS;TEST_DEPENDS;TEST_SUPPORT" ${ARGN})
  set(patterns ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(dir ${C_DIRS})
    list(APPEND patterns ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
  endforeach()
  file(GLOB sources CONFIGURE_DEPENDS ${patterns})

  if(kind STREQUAL "MODULE")
    add_library(${name}_code STATIC ${sources})
    set_target_properties(${name}_code PROPERTIES POSITION_INDEPENDENT_CODE ON CXX_VISIBILITY_PRESET default)
    target_include_directories(${name}_code PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name}_code PUBLIC ${C_LIBS})
    add_library(${name} MODULE ${TAVRIK_VERSION_RECORD_SOURCE})   # every binary carries its version
    set_target_properties(${name} PROPERTIES PREFIX "" LINKER_LANGUAGE CXX AUTOMOC OFF)
    target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_code>")
  else()
    if(NOT kind STREQUAL "STATIC")
      list(APPEND sources ${TAVRIK_VERSION_RECORD_SOURCE})   # every binary carries its version
    endif()
    if(kind STREQUAL "EXECUTABLE")
      add_executable(${name} ${sources})
    else()
      add_library(${name} ${kind} ${sources})
    endif()
    if(kind STREQUAL "SHARED")
      set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET default)
    endif()
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${C_LIBS})
  endif()

  if(TAVRIK_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    set(under_test ${name})
    if(kind STREQUAL "MODULE")
      set(under_test ${name}_code)   # a plug-in's code is also linked; the plug-in is loaded
    elseif(kind STREQUAL "EXECUTABLE")
      set(under_test "")   # programs are tested through what they run
    endif()
    if(C_TEST_SUPPORT)
      list(TRANSFORM C_TEST_SUPPORT PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
      list(REMOVE_ITEM tests ${C_TEST_SUPPORT})
      add_library(${name}_test_support STATIC ${C_TEST_SUPPORT})
      target_include_directories(${name}_test_support PUBLIC ${CMAKE_SOURCE_DIR})
      target_link_libraries(${name}_test_support PUBLIC ${under_test})
      list(APPEND under_test ${name}_test_support)
    endif()
    if(tests)
      tavrik_add_test(${name}_tests SOURCES ${tests} LIBS ${under_test} ${C_TEST_LIBS})
      target_include_directories(${name}_tests PRIVATE ${CMAKE_SOURCE_DIR})
      if(C_TEST_DEPENDS)
        add_dependencies(${name}_tests ${C_TEST_DEPENDS})
      endif()
    endif()
  endif()
endfunction()
