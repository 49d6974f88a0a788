# The Debian packages brickfall needs: to build and play, and in addition to run every test
# (clang and its runtime for the fuzz targets; Xvfb, xdotool and Xlib for the end-to-end test of
# the window; the desktop entry's, AppStream's and the manual page's checkers, and cpack's tools
# for the Debian package, for the install test). Remaking the committed test fixtures also takes
# python3 and imagemagick.
BUILD_PACKAGES=(g++ cmake ninja-build libsdl2-dev libpng-dev)
TEST_PACKAGES=(libgtest-dev clang libclang-rt-dev xvfb xdotool libx11-dev
  desktop-file-utils appstream groff-base dpkg-dev file)
