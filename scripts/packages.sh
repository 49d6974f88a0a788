# The Debian packages brickfall needs: to build and play, and in addition to run every test
# (clang and its runtime for the fuzz targets; Xvfb, xdotool, Xlib and XDamage for the tests and
# the CPU benchmark of the window; the desktop entry's, AppStream's and the manual page's checkers,
# and cpack's tools for the Debian package, for the install test; Google Benchmark and SDL2_image,
# the peer of the PCX benchmarks, to build the benchmarks), and to run the benchmarks (Pillow, the
# other peer). Remaking the committed test fixtures also takes python3 and imagemagick.
BUILD_PACKAGES=(g++ cmake ninja-build libsdl2-dev libpng-dev)
TEST_PACKAGES=(libgtest-dev clang libclang-rt-dev xvfb xdotool libx11-dev libxdamage-dev
  desktop-file-utils appstream groff-base dpkg-dev file libbenchmark-dev libsdl2-image-dev)
BENCH_PACKAGES=(python3-pil)
