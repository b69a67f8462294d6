# Runs after each link of tarvex and copies the program's debug information
# into a file of its own: for a Windows program PROGRAM.debug beside it, for
# an ELF program DEBUG_TREE/.build-id/xx/yyyy.debug, named by its build ID,
# which is the layout of /usr/lib/debug where addr2line and gdb look for it.
# The program itself keeps its debug information; packaging strips it.
#   cmake -DOBJCOPY=... -DPROGRAM=... [-DREADELF=... -DDEBUG_TREE=...] -P split_debug.cmake
if(DEBUG_TREE)
  execute_process(COMMAND ${READELF} --notes ${PROGRAM} OUTPUT_VARIABLE notes COMMAND_ERROR_IS_FATAL ANY)
  if(NOT notes MATCHES "Build ID: ([0-9a-f][0-9a-f])([0-9a-f]+)")
    message(FATAL_ERROR "${PROGRAM} has no build ID")
  endif()
  file(REMOVE_RECURSE ${DEBUG_TREE})
  file(MAKE_DIRECTORY ${DEBUG_TREE}/.build-id/${CMAKE_MATCH_1})
  set(output ${DEBUG_TREE}/.build-id/${CMAKE_MATCH_1}/${CMAKE_MATCH_2}.debug)
else()
  set(output ${PROGRAM}.debug)
endif()
execute_process(COMMAND ${OBJCOPY} --only-keep-debug ${PROGRAM} ${output} COMMAND_ERROR_IS_FATAL ANY)
