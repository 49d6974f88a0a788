/*
 * Checks that Image::inRange accepts its upper bound and rejects -1 below zero.
 */
#include <gtest/gtest.h>
#include "gfx/image.h"
TEST(Smoke, InRange) { EXPECT_TRUE(Image::inRange(5, 0, 5)); EXPECT_FALSE(Image::inRange(-1, 0, 5)); }
