# Run by cpack in its staged install, before the Debian package is packed: the programs go to
# /usr/games and the content to /usr/share/games/brickfall, where Debian puts a game; the package's
# changelog and copyright file go to its documents, with what lintian is told; the programs are stripped as Debian strips them.
set(usr ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})

file(MAKE_DIRECTORY ${usr}/${CPACK_BRICKFALL_PACKAGE_BIN_DIR})
foreach(program ${CPACK_BRICKFALL_PROGRAMS})
  if(NOT EXISTS ${usr}/${CPACK_BRICKFALL_BIN_DIR}/${program})
    continue()  # not built here (no SDL, no Dear ImGui)
  endif()
  set(packaged ${usr}/${CPACK_BRICKFALL_PACKAGE_BIN_DIR}/${program})
  file(RENAME ${usr}/${CPACK_BRICKFALL_BIN_DIR}/${program} ${packaged})
  execute_process(COMMAND ${CPACK_BRICKFALL_STRIP} --remove-section=.comment --remove-section=.note ${packaged}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(GLOB left ${usr}/${CPACK_BRICKFALL_BIN_DIR}/*)
if(left)
  message(FATAL_ERROR "Programs the Debian package does not place: ${left}")
endif()
file(REMOVE_RECURSE ${usr}/${CPACK_BRICKFALL_BIN_DIR})

get_filename_component(content_parent ${usr}/${CPACK_BRICKFALL_PACKAGE_CONTENT_DIR} DIRECTORY)
file(MAKE_DIRECTORY ${content_parent})
file(RENAME ${usr}/${CPACK_BRICKFALL_CONTENT_DIR} ${usr}/${CPACK_BRICKFALL_PACKAGE_CONTENT_DIR})

file(COPY ${CPACK_BRICKFALL_DOC_FILES} DESTINATION ${usr}/share/doc/${CPACK_PACKAGE_NAME}
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(MAKE_DIRECTORY ${usr}/share/lintian/overrides)
file(COPY_FILE ${CPACK_BRICKFALL_LINTIAN_OVERRIDES} ${usr}/share/lintian/overrides/${CPACK_PACKAGE_NAME})
