// The mickey counter keeps the fractions of motion, as a DOS driver does.
#include <gtest/gtest.h>

#include "platform/host/mickey_counter.h"

using host::DriverStep;
using host::MickeyCounter;

TEST(MickeyCounter, CountsOneUnitAcrossAndHalfAUnitDownPerMickey)
{
    MickeyCounter counter;
    EXPECT_EQ(counter.add(40, 40), (DriverStep{40, 20}));
    EXPECT_EQ(counter.add(-7, -3), (DriverStep{-7, -1}));
    EXPECT_EQ(counter.add(0, -1), (DriverStep{0, -1}));  // the half unit kept from before
}

TEST(MickeyCounter, SlowMotionAddsUpInsteadOfBeingLost)
{
    MickeyCounter counter(0.25);
    int total = 0;
    for (int i = 0; i < 10; ++i)
        total += counter.add(1, 0).dx;
    EXPECT_EQ(total, 2);  // 2.5 units, the half kept
    EXPECT_EQ(counter.add(2, 0).dx, 1);
}

TEST(MickeyCounter, BackAndForthComesBackToTheStart)
{
    MickeyCounter counter(1.5);
    int total = 0;
    for (int i = 0; i < 7; ++i)
        total += counter.add(3, 0).dx;
    for (int i = 0; i < 7; ++i)
        total += counter.add(-3, 0).dx;
    EXPECT_EQ(total, 0);
}

TEST(MickeyCounter, ClearForgetsTheFractions)
{
    MickeyCounter counter(0.5);
    EXPECT_EQ(counter.add(1, 0).dx, 0);
    counter.clear();
    EXPECT_EQ(counter.add(1, 0).dx, 0);
    EXPECT_EQ(counter.add(1, 0).dx, 1);
}
