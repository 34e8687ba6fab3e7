#include <gtest/gtest.h>

#include <vector>

#include "game/characters/FoodPlaceCustomerBehavior.h"

namespace {

using Brightwell::DuoInt;
using Brightwell::HarborFalcon::FoodPlaceCustomerBehavior;

// How many dishes a seated guest orders, from the dishes on the chef bar and on its table.
TEST(FoodPlaceOrder, AGuestOrdersAfterTheBarAndItsTable) {
    struct Case {
        bool rush;
        int bar;
        int table;
        int order;
    };
    const DuoInt bounds(2, 5);
    const std::vector<Case> cases{
        {false, 6, 1, 3},   // half the bar
        {false, 12, 1, 5},  // no more than the bar's bound
        {false, 0, 0, 2},   // no fewer than its bound
        {false, 1, 4, 4},   // what its table already holds
        {false, 7, 0, 3},   // half of an odd bar, truncated
        {true, 0, 3, 0},    // a rush with an empty bar: it eats nothing and leaves
        {true, 12, 0, 12},  // a rush takes the whole bar, unbounded
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoodPlaceCustomerBehavior::FoodRequirementFor(c.rush, c.bar, c.table, bounds), c.order)
            << "rush " << c.rush << " bar " << c.bar << " table " << c.table;
}

}  // namespace
