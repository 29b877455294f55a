/*
 * Checks ChipSaver::TruncatedPosition by exact comparison, so a result one rounding step away from
 * the written decimal fails.
 */
#include <gtest/gtest.h>

#include "editor/projects/ChipSaver.h"

namespace chipsmith {
namespace {

TEST(ChipSaverPosition, CoordinatesAreTruncatedTowardZeroToFourPlaces) {
    struct Case {
        float world;
        double written;
    };
    // 0.7f lies just below 0.7, so it is written 0.6999.
    const Case cases[] = {{1.23456f, 1.2345}, {-2.00009f, -2.0}, {0.7f, 0.6999}, {-0.7f, -0.6999},
                          {3.5f, 3.5},        {0.f, 0.0},        {-0.00001f, 0.0}, {123456.78f, 123456.7812}};
    // 123456.78f is stored as 123456.78125, which is cut to 123456.7812.
    for (const Case& c : cases) EXPECT_EQ(ChipSaver::TruncatedPosition(c.world), c.written) << c.world;
}

}  // namespace
}  // namespace chipsmith
