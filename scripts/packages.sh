# The Debian packages brickfall needs: to build and play, and in addition to run every test.
BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libsdl2-dev libpng-dev)
TEST_PACKAGES=(googletest libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev
               xvfb xauth xdotool x11-utils imagemagick python3 python3-pil)
