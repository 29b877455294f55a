/*
 * Checks two small rules for saved chips: how coordinates are shortened and how the list of
 * component names is built.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/SavedChip.h"

namespace chipsmith {
namespace {

TEST(SavedComponentChip, CoordinatesAreTruncatedTowardZeroToFourPlaces) {
    struct Case {
        float world;
        double written;
    };
    // 0.7f is stored slightly below 0.7, so cutting gives 0.6999 where rounding would give 0.7.
    // Likewise 123456.78f is really 123456.78125.
    const Case cases[] = {{1.23456f, 1.2345}, {-2.00009f, -2.0}, {0.7f, 0.6999}, {-0.7f, -0.6999},
                          {3.5f, 3.5},        {0.f, 0.0},        {-0.00001f, 0.0}, {123456.78f, 123456.7812}};
    for (const Case& c : cases) EXPECT_EQ(SavedComponentChip::TruncatedCoordinate(c.world), c.written) << c.world;
}

TEST(SavedChip, ComponentNameListKeepsFirstAppearances) {
    std::vector<SavedComponentChip> components(6);
    // Repeats are dropped, and the remaining names keep the order of their first use.
    const char* names[] = {"SIGNAL IN", "SIGNAL IN", "SIGNAL OUT", "AND", "AND", "NOT"};
    for (size_t i = 0; i < components.size(); ++i) components[i].chipName = names[i];

    EXPECT_EQ(SavedChip::DistinctChipNames(components),
              (std::vector<std::string>{"SIGNAL IN", "SIGNAL OUT", "AND", "NOT"}));
    EXPECT_TRUE(SavedChip::DistinctChipNames({}).empty());
}

}  // namespace
}  // namespace chipsmith
