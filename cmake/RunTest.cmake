# Runs one test program in a fresh, empty home folder, with a temporary folder
# of its own. The temporary folder stays short (local socket paths are limited
# to 108 bytes) and unique, so test programs of several build trees can run at
# the same time.
file(REMOVE_RECURSE ${HOME})
file(MAKE_DIRECTORY ${HOME}/.config ${HOME}/.local/share ${HOME}/.cache ${HOME}/run)
file(CHMOD ${HOME}/run DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
get_filename_component(name ${TEST} NAME)
string(RANDOM LENGTH 8 ALPHABET abcdefghijklmnopqrstuvwxyz0123456789 tag)
set(tmp /tmp/tavrik-${name}-${tag})
file(MAKE_DIRECTORY ${tmp})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${tmp} ${TEST} RESULT_VARIABLE rc)
file(REMOVE_RECURSE ${tmp})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${TEST} failed: ${rc}")
endif()
