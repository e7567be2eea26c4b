# The version record that every binary carries, made from the project version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/TavrikVersion.h.in
               ${CMAKE_BINARY_DIR}/generated/TavrikVersion.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated)

# The same record as data of each program, library and plug-in, in the section
# "tavrik_version", so the version of any of our files can be read from the file
# itself (commonlib's ReadFileVersionInfo).
if(NOT PROJECT_VERSION_TWEAK)
  set(PROJECT_VERSION_TWEAK 0)
endif()
set(TAVRIK_VERSION_RECORD_SOURCE ${CMAKE_BINARY_DIR}/generated/TavrikVersionRecord.c)
configure_file(${CMAKE_CURRENT_LIST_DIR}/TavrikVersionRecord.c.in
               ${TAVRIK_VERSION_RECORD_SOURCE} @ONLY)
