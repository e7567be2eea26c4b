# tavrik_pictures(<name> <maker sources...>)
#
# A picture library made at build time: the picture maker <name>_pictures,
# built from the sources with the shared picture_maker (compo/resmod/pictures),
# writes the pictures and their resource list <name>.qrc into the current
# binary folder, and rcc compiles them into one source file, whose path the
# caller finds in <name>_PICTURES_SOURCE.
function(tavrik_pictures name)
  add_executable(${name}_pictures ${ARGN})
  target_link_libraries(${name}_pictures PRIVATE picture_maker)

  set(qrc ${CMAKE_CURRENT_BINARY_DIR}/${name}.qrc)
  set(source ${CMAKE_CURRENT_BINARY_DIR}/qrc_${name}.cpp)
  add_custom_command(OUTPUT ${qrc}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:${name}_pictures> ${CMAKE_CURRENT_BINARY_DIR}
    DEPENDS ${name}_pictures
    COMMENT "Making the pictures of ${name}")
  add_custom_command(OUTPUT ${source}
    COMMAND Qt6::rcc -name ${name} ${qrc} -o ${source}
    DEPENDS ${qrc})
  set(${name}_PICTURES_SOURCE ${source} PARENT_SCOPE)
endfunction()
