# The version record that every binary carries, made from the project version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/TavrikVersion.h.in
               ${CMAKE_BINARY_DIR}/generated/TavrikVersion.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated)
