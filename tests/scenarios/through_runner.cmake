# The regression suite through another build's runner (WebAssembly under node, Windows under
# Wine): the scenario checker is a native program, from the native build named with
# -DBRICKFALL_NATIVE_BUILD=DIR, and starts RUNNER, a script that runs this build's brickfall-run
# with the same arguments, files and exit status. The tests are scenario-KIND.NAME.
set(BRICKFALL_NATIVE_BUILD "" CACHE PATH "A native build tree whose scenario checker runs the suite here")

function(brickfall_scenarios_through kind runner)
  if(NOT BRICKFALL_NATIVE_BUILD)
    message(STATUS "The regression suite through ${kind} needs -DBRICKFALL_NATIVE_BUILD=DIR (a native build)")
    return()
  endif()
  file(GLOB scenario_scripts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/scenarios/*.script)
  foreach(script ${scenario_scripts})
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME scenario-${kind}.${name}
             COMMAND ${BRICKFALL_NATIVE_BUILD}/tests/scenarios/scenario-check ${runner} ${script})
    set_tests_properties(scenario-${kind}.${name} PROPERTIES LABELS scenario)
  endforeach()
endfunction()
