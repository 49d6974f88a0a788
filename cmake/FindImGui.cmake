# Dear ImGui as Debian's libimgui-dev ships it: headers in include/imgui (the back-ends' under
# backends/), one static library with the core and some back-ends (the SDL2 platform one among
# them) that needs libstb, and the sources of the other back-ends among the examples, where the
# SDL renderer's is. Gives ImGui::ImGui, and ImGui::SDLRenderer compiled from that source; both
# need SDL2 besides.
find_path(ImGui_INCLUDE_DIR imgui.h PATH_SUFFIXES imgui)
find_path(ImGui_BACKEND_INCLUDE_DIR imgui_impl_sdlrenderer.h HINTS ${ImGui_INCLUDE_DIR} PATH_SUFFIXES backends)
find_library(ImGui_LIBRARY imgui)
find_library(ImGui_STB_LIBRARY stb)
find_file(ImGui_SDLRENDERER_SOURCE imgui_impl_sdlrenderer.cpp
          PATHS ${ImGui_INCLUDE_DIR}/backends /usr/share/doc/libimgui-dev/examples/backends NO_DEFAULT_PATH)

if(ImGui_INCLUDE_DIR AND EXISTS ${ImGui_INCLUDE_DIR}/imgui.h)
  file(STRINGS ${ImGui_INCLUDE_DIR}/imgui.h version_line REGEX "^#define IMGUI_VERSION +\"")
  string(REGEX REPLACE "^#define IMGUI_VERSION +\"([^\"]*)\".*" "\\1" ImGui_VERSION "${version_line}")
endif()

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(ImGui
  REQUIRED_VARS ImGui_LIBRARY ImGui_STB_LIBRARY ImGui_INCLUDE_DIR ImGui_BACKEND_INCLUDE_DIR ImGui_SDLRENDERER_SOURCE
  VERSION_VAR ImGui_VERSION)

if(ImGui_FOUND AND NOT TARGET ImGui::ImGui)
  add_library(ImGui::ImGui STATIC IMPORTED)
  set_target_properties(ImGui::ImGui PROPERTIES
    IMPORTED_LOCATION ${ImGui_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES "${ImGui_INCLUDE_DIR};${ImGui_BACKEND_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES ${ImGui_STB_LIBRARY})
  # Someone else's code: built without this project's warnings.
  add_library(imgui_sdlrenderer STATIC ${ImGui_SDLRENDERER_SOURCE})
  find_package(SDL2 REQUIRED)
  target_link_libraries(imgui_sdlrenderer PUBLIC ImGui::ImGui SDL2::SDL2)
  target_compile_options(imgui_sdlrenderer PRIVATE -w)
  add_library(ImGui::SDLRenderer ALIAS imgui_sdlrenderer)
endif()
mark_as_advanced(ImGui_INCLUDE_DIR ImGui_BACKEND_INCLUDE_DIR ImGui_LIBRARY ImGui_STB_LIBRARY ImGui_SDLRENDERER_SOURCE)
