# The WebAssembly build (emcmake cmake): emcc's environment, and node for the programs of the
# build tree. The SDL host, the unit tests and the fuzzers have no place there.
set(BRICKFALL_SDL OFF)
set(BRICKFALL_TESTS OFF)
set(BRICKFALL_FUZZ OFF)

# A plain configure makes the page as players get it: optimised (a third of the bytes to fetch,
# the first frame three times sooner).
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "The build type: Release unless told" FORCE)
endif()

# emcc builds its system libraries once into this build tree: Debian's own cache is read-only, and
# a build must not rest on what another one left. Its tools run on Debian's node modules (acorn),
# which a node from elsewhere does not find by itself.
set(BRICKFALL_EM_CACHE ${CMAKE_BINARY_DIR}/emscripten-cache)
find_path(BRICKFALL_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
set(emcc_environment EM_CACHE=${BRICKFALL_EM_CACHE} EM_FROZEN_CACHE=)
if(BRICKFALL_NODE_MODULES)
  list(APPEND emcc_environment NODE_PATH=${BRICKFALL_NODE_MODULES})
endif()
set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env ${emcc_environment})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env ${emcc_environment})

# The programs of the build tree (the content generator, brickfall-run) run under node. This
# emscripten's output fetches its .wasm with node's fetch where there is one, which fails on a file.
find_program(BRICKFALL_NODE NAMES node nodejs REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(BRICKFALL_NODE_COMMAND ${BRICKFALL_NODE} --no-experimental-fetch)
set(CMAKE_CROSSCOMPILING_EMULATOR ${BRICKFALL_NODE_COMMAND})

# Every program in these folders runs under node on the real file system, and exits with the
# status its main returns, as the native one does.
function(brickfall_run_under_node)
  foreach(folder ${ARGN})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "EXECUTABLE")
        target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                            -sALLOW_MEMORY_GROWTH=1)
      endif()
    endforeach()
  endforeach()
endfunction()
