// SPDX-License-Identifier: GPL-3.0-or-later
// CGrowArray: exact growth, null new slots, and removal over the whole capacity.
#include "core/growarray.h"

#include <gtest/gtest.h>

namespace {

// Exercises an array of pointers whose At returns the address of a slot, so callers read and
// assign through it. Touching a slot past the end grows the array to that index plus one, fills
// the new slots with null and keeps the old pointers. RemoveAt closes the gap without changing the
// capacity. The array does not own what its slots point to, so the caller must keep the elements
// alive and delete them.
TEST(GrowArray, NewArrayHasNullSlotsAndDoesNotGrowForSlotZero)
{
    CGrowArray<int> array(1);
    EXPECT_EQ(*array.At(0), nullptr);
    EXPECT_EQ(array.Capacity(), 1u);
}

TEST(GrowArray, TouchingBeyondTheEndGrowsToExactlyThatSlot)
{
    int a = 1;
    CGrowArray<int> array(1);
    *array.At(0) = &a;
    // The call is made for its side effect alone: touching index 5 grows the array to 6 slots.
    array.At(5);
    EXPECT_EQ(array.Capacity(), 6u);
    EXPECT_EQ(*array.At(0), &a);
    for (unsigned i = 1; i < 6; ++i)
        EXPECT_EQ(*array.At(i), nullptr) << i;

    // A capacity of zero is allowed, and even slot 0 then has to be grown into.
    CGrowArray<int> empty(0);
    EXPECT_EQ(empty.Capacity(), 0u);
    EXPECT_EQ(*empty.At(0), nullptr);
    EXPECT_EQ(empty.Capacity(), 1u);
}

TEST(GrowArray, AppendingKeepsEveryPointerAcrossManyGrowths)
{
    static int values[5000];
    CGrowArray<int> array(1);
    for (int i = 0; i < 5000; ++i) {
        *array.At(static_cast<unsigned>(i)) = &values[i];
        // The array starts with one slot, so index 0 fits; after that each new index adds exactly
        // one slot, and the pointers must survive thousands of growths.
        EXPECT_EQ(array.Capacity(), static_cast<unsigned>(i < 1 ? 1 : i + 1));
    }
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(*array.At(static_cast<unsigned>(i)), &values[i]);
}

// Slots after the removed one move one to the left and the last becomes null: removing index 1
// from a, b, c, d leaves a, c, d, null.
TEST(GrowArray, RemoveAtShiftsTheWholeCapacity)
{
    int a = 0, b = 1, c = 2, d = 3;
    struct Case {
        unsigned index;
        int* expected[4];
    } cases[] = {
        {1, {&a, &c, &d, nullptr}},
        {3, {&a, &b, &c, nullptr}},
        {0, {&b, &c, &d, nullptr}},
    };
    for (const Case& testCase : cases) {
        CGrowArray<int> array(4);
        *array.At(0) = &a;
        *array.At(1) = &b;
        *array.At(2) = &c;
        *array.At(3) = &d;
        array.RemoveAt(testCase.index);
        EXPECT_EQ(array.Capacity(), 4u);
        for (unsigned i = 0; i < 4; ++i)
            EXPECT_EQ(*array.At(i), testCase.expected[i]) << "remove " << testCase.index << " slot " << i;
    }
}

TEST(GrowArray, DestroyingDeletesNoElement)
{
    int* element = new int(42);
    {
        // The inner block ends the array's life before the element is read again.
        CGrowArray<int> array(1);
        *array.At(0) = element;
    }
    EXPECT_EQ(*element, 42);  // still alive; under ASan a double free or use would show
    delete element;
}

}  // namespace
