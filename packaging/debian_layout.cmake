# Run by cpack in its staged install, before the Debian package is packed: the game goes to
# /usr/games and the content to /usr/share/games/brickfall, where Debian puts a game; the package's
# changelog and copyright file go to its documents, with what lintian is told; the programs are stripped as Debian strips them.
cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)
set(usr ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})

file(MAKE_DIRECTORY ${usr}/${CPACK_BRICKFALL_PACKAGE_BIN_DIR})
foreach(program ${CPACK_BRICKFALL_PROGRAMS})
  set(installed ${usr}/${CPACK_BRICKFALL_BIN_DIR}/${program})
  if(NOT EXISTS ${installed})
    continue()  # not built here (no SDL, no Dear ImGui)
  endif()
  # The game goes where Debian puts games; the tools beside it stay on every user's PATH, where
  # scripts and other programs call them by name.
  if(program IN_LIST CPACK_BRICKFALL_GAMES)
    set(packaged ${usr}/${CPACK_BRICKFALL_PACKAGE_BIN_DIR}/${program})
    file(RENAME ${installed} ${packaged})
  else()
    set(packaged ${installed})
  endif()
  execute_process(COMMAND ${CPACK_BRICKFALL_STRIP} --remove-section=.comment --remove-section=.note ${packaged}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(GLOB placed RELATIVE ${usr}/${CPACK_BRICKFALL_BIN_DIR} ${usr}/${CPACK_BRICKFALL_BIN_DIR}/*)
foreach(program ${placed})
  if(NOT program IN_LIST CPACK_BRICKFALL_PROGRAMS)
    message(FATAL_ERROR "A program the Debian package does not place: ${program}")
  endif()
endforeach()

get_filename_component(content_parent ${usr}/${CPACK_BRICKFALL_PACKAGE_CONTENT_DIR} DIRECTORY)
file(MAKE_DIRECTORY ${content_parent})
file(RENAME ${usr}/${CPACK_BRICKFALL_CONTENT_DIR} ${usr}/${CPACK_BRICKFALL_PACKAGE_CONTENT_DIR})

file(COPY ${CPACK_BRICKFALL_DOC_FILES} DESTINATION ${usr}/share/doc/${CPACK_PACKAGE_NAME}
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(MAKE_DIRECTORY ${usr}/share/lintian/overrides)
file(COPY_FILE ${CPACK_BRICKFALL_LINTIAN_OVERRIDES} ${usr}/share/lintian/overrides/${CPACK_PACKAGE_NAME})
