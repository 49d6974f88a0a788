# The Debian packages brickfall needs: to build and play (Dear ImGui for the level editor's
# window), and in addition to run every test (clang and its runtime for the fuzz targets; Xvfb,
# xdotool, Xlib and XDamage for the tests and the CPU benchmark of the window, and ImageMagick to
# compare the level editor's pictures; the desktop entry's, AppStream's and the manual pages'
# checkers, cpack's tools for the Debian package and lintian to judge it, for the install test;
# Google Benchmark and SDL2_image, the peer of the PCX benchmarks, to build the benchmarks;
# emscripten for the web build and chromium for its page's tests; MinGW-w64 for the Windows build,
# Wine and unzip to try it and its package), and to run the benchmarks (Pillow, the other peer).
# Remaking the committed test fixtures also takes python3 and imagemagick.
BUILD_PACKAGES=(g++ cmake ninja-build libsdl2-dev libpng-dev libimgui-dev)
TEST_PACKAGES=(libgtest-dev clang libclang-rt-dev xvfb xdotool libx11-dev libxdamage-dev
  desktop-file-utils appstream groff-base dpkg-dev file lintian libbenchmark-dev libsdl2-image-dev
  emscripten chromium imagemagick g++-mingw-w64-x86-64-posix wine wine64 unzip)
# The page's tests install their browser driver with npm. A Node.js that brings its own npm
# (NodeSource's, which conflicts with Debian's npm package) needs no other.
command -v npm >/dev/null 2>&1 || TEST_PACKAGES+=(npm)
# The web page alone (scripts/serve-web): emscripten builds it, python3 serves it.
WEB_PACKAGES=(cmake ninja-build emscripten python3)
BENCH_PACKAGES=(python3-pil stress-ng)
