// SPDX-License-Identifier: GPL-3.0-or-later
// CDynString: equality, substrings, growth, in-place replacement and numbers.
#include "core/dynstring.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include <string>

namespace {

// Pins down the behaviour of CDynString that callers can observe: its text, its length, its
// capacity and whether it is absent. Absent and empty compare equal, yet they are different
// states, and several tests check which of the two an operation leaves behind. Capacity counts the
// terminating zero, so the expected numbers also fix when a buffer is kept, how far it grows and
// when it is sized exactly. Tables with named rows cover equality, substrings and replacement;
// plain tests cover the rest.
struct EqualityCase {
    const char* name;
    const char* left;   // nullptr = absent
    const char* right;  // nullptr = absent
    int equal;
};

// Found by gtest through the argument's namespace, so a failing case is shown by its name and not
// as raw bytes.
void PrintTo(const EqualityCase& c, std::ostream* out) { *out << c.name; }

class DynStringEquality : public testing::TestWithParam<EqualityCase> { };

TEST_P(DynStringEquality, ComparesBytesAndTreatsAbsentAsEmpty)
{
    const EqualityCase& c = GetParam();
    const CDynString left(c.left);
    const CDynString right(c.right);
    EXPECT_EQ(left == right, c.equal);
    // Compares with the plain pointer as well, which is null in the absent rows, so both forms
    // must agree.
    EXPECT_EQ(left == c.right, c.equal);
    EXPECT_EQ(left != c.right, !c.equal);
}

INSTANTIATE_TEST_SUITE_P(Cases, DynStringEquality,
                         testing::Values(EqualityCase{"absent_absent", nullptr, nullptr, 1},
                                         EqualityCase{"absent_empty", nullptr, "", 1},
                                         EqualityCase{"empty_absent", "", nullptr, 1},
                                         EqualityCase{"same", "abc", "abc", 1}, EqualityCase{"case", "abc", "ABC", 0},
                                         EqualityCase{"prefix", "ab", "abc", 0}, EqualityCase{"longer", "abc", "ab", 0},
                                         EqualityCase{"absent_text", nullptr, "a", 0},
                                         EqualityCase{"text_absent", "a", nullptr, 0}),
                         [](const testing::TestParamInfo<EqualityCase>& info) { return std::string(info.param.name); });

struct SubstringCase {
    const char* name;
    int first;
    int last;
    const char* expected;  // nullptr = absent
    // Includes the terminating zero: "bcd" needs 4, an empty string 1, and an absent one has 0.
    int capacity;
};

void PrintTo(const SubstringCase& c, std::ostream* out) { *out << c.name; }

class DynStringSubstring : public testing::TestWithParam<SubstringCase> { };

TEST_P(DynStringSubstring, CutsInclusiveRanges)
{
    const SubstringCase& c = GetParam();
    const CDynString text("abcdef");
    const CDynString part = text.Substring(c.first, c.last);
    if (c.expected == nullptr) {
        EXPECT_TRUE(part.IsAbsent());
    } else {
        // Stops here if the part is absent, since its text is read next.
        ASSERT_FALSE(part.IsAbsent());
        EXPECT_STREQ(part.TextAt(0), c.expected);
    }
    EXPECT_EQ(part.Capacity(), c.capacity);
}

// Both ends are inclusive, so 1 to 3 gives three characters and a last one below the first gives
// an empty string. A last index past the end is cut back, as 2 to 100 gives "cdef". A first index
// that is negative or not below the length of 6 gives an absent string, not an empty one.
INSTANTIATE_TEST_SUITE_P(
    Cases, DynStringSubstring,
    testing::Values(SubstringCase{"middle", 1, 3, "bcd", 4}, SubstringCase{"last_beyond_end", 2, 100, "cdef", 5},
                    SubstringCase{"empty_range", 3, 2, "", 1}, SubstringCase{"empty_at_start", 0, -1, "", 1},
                    SubstringCase{"first_at_length", 6, 8, nullptr, 0},
                    SubstringCase{"first_beyond", 10, 12, nullptr, 0},
                    SubstringCase{"negative_first", -1, 3, nullptr, 0}, SubstringCase{"whole", 0, 5, "abcdef", 7}),
    [](const testing::TestParamInfo<SubstringCase>& info) { return std::string(info.param.name); });

TEST(DynString, ConstructionCapacities)
{
    const CDynString absent(static_cast<const char*>(nullptr));
    EXPECT_TRUE(absent.IsAbsent());
    EXPECT_EQ(absent.Capacity(), 0);
    EXPECT_EQ(absent.Length(), 0);

    const CDynString hello("hello");
    EXPECT_EQ(hello.Capacity(), 6);
    EXPECT_EQ(hello.Length(), 5);

    // A number reserves room, terminator included; the string is empty but not absent.
    const CDynString room(20);
    EXPECT_EQ(room.Capacity(), 20);
    EXPECT_EQ(room.Length(), 0);
    EXPECT_STREQ(room.TextAt(0), "");

    CDynString big(20);
    big.Append("hello world, this");  // 17 chars
    const CDynString copy(big);
    // The copy takes over the capacity of 20, though 18 would hold the text, and has a buffer of
    // its own.
    EXPECT_EQ(copy.Capacity(), 20);
    EXPECT_STREQ(copy.TextAt(0), "hello world, this");
    EXPECT_NE(copy.TextAt(0), big.TextAt(0));
    EXPECT_TRUE(CDynString(absent).IsAbsent());
}

TEST(DynString, AppendGrowsToAtLeastThreeTimes)
{
    CDynString text(10);
    text.Append("123456789");
    ASSERT_EQ(text.Length(), 9);
    // Nine characters and the terminator fill the 10 exactly. Three more need 13, which is less
    // than three times 10, so the capacity becomes 30.
    text.Append("xyz");
    EXPECT_EQ(text.Capacity(), 30);
    EXPECT_STREQ(text.TextAt(0), "123456789xyz");

    CDynString fromAbsent;
    fromAbsent.Append("x");
    // Three times nothing is still nothing, so the need decides: one character and the terminator.
    EXPECT_EQ(fromAbsent.Capacity(), 2);
    EXPECT_STREQ(fromAbsent.TextAt(0), "x");

    // A large append takes exactly what it needs when that is more than threefold.
    CDynString small("ab");  // capacity 3
    // The need is 2 + 10 + 1 = 13, above three times 3.
    small.Append("0123456789");
    EXPECT_EQ(small.Capacity(), 13);

    CDynString unchanged("abc");
    // Appending nothing, in any of these three forms, must not make the buffer grow.
    unchanged.Append(CDynString());
    unchanged.Append(static_cast<const char*>(nullptr));
    unchanged.AppendChars('-', 0);
    EXPECT_EQ(unchanged.Capacity(), 4);
    EXPECT_STREQ(unchanged.TextAt(0), "abc");

    unchanged.AppendChars('-', 3);
    EXPECT_STREQ(unchanged.TextAt(0), "abc---");
    // Seven would do, but three times 4 is more.
    EXPECT_EQ(unchanged.Capacity(), 12);

    CDynString twice("ab");
    // Source and target are the same string, and the 5 bytes needed exceed its capacity of 3, so
    // the old text has to survive the growth until it has been copied.
    twice.Append(twice);
    EXPECT_STREQ(twice.TextAt(0), "abab");
}

TEST(DynString, AssignmentReusesALargeEnoughBuffer)
{
    const CDynString hello("hello");
    CDynString large(20);
    large = hello;
    // The buffer stays as it is when the text fits, so assigning a short text does not shrink it.
    EXPECT_EQ(large.Capacity(), 20);
    EXPECT_STREQ(large.TextAt(0), "hello");

    CDynString small(3);
    small = hello;
    // Unlike Append, assignment takes just what is needed: 6, not three times 3.
    EXPECT_EQ(small.Capacity(), 6);
    EXPECT_STREQ(small.TextAt(0), "hello");

    CDynString cleared("abc");
    cleared = CDynString();
    // Absence is not carried over to a string that has a buffer; it only becomes empty. Code that
    // needs an absent string cannot get one this way.
    EXPECT_FALSE(cleared.IsAbsent());
    EXPECT_EQ(cleared.Length(), 0);
    EXPECT_STREQ(cleared.TextAt(0), "");

    CDynString absent;
    absent = CDynString();
    // With no buffer to keep, the target stays absent.
    EXPECT_TRUE(absent.IsAbsent());

    CDynString self("self");
    const CDynString& alias = self;
    // Source and target share one buffer here, and the text must come through intact.
    self = alias;
    EXPECT_STREQ(self.TextAt(0), "self");
}

struct ReplaceCase {
    const char* name;
    const char* text;
    const char* pattern;
    const char* replacement;
    const char* expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* out) { *out << c.name; }

class DynStringReplaceAll : public testing::TestWithParam<ReplaceCase> { };

TEST_P(DynStringReplaceAll, ReplacesWithoutRescanning)
{
    const ReplaceCase& c = GetParam();
    CDynString text(c.text);
    // Plain pointers first, then the same replacement through CDynString arguments below.
    text.ReplaceAll(c.pattern, c.replacement);
    EXPECT_STREQ(text.TextAt(0), c.expected);
    EXPECT_EQ(text.Length(), static_cast<int>(std::string(c.expected).size()));
    CDynString viaStrings(c.text);
    viaStrings.ReplaceAll(CDynString(c.pattern), CDynString(c.replacement));
    EXPECT_STREQ(viaStrings.TextAt(0), c.expected);
}

// The search goes on behind the inserted text. In "aba" each a becomes aa, giving "aabaa"; looking
// at the new letters again would find a match each time and never end. Matches do not overlap
// either, so "aaaa" holds "aa" twice.
INSTANTIATE_TEST_SUITE_P(Cases, DynStringReplaceAll,
                         testing::Values(ReplaceCase{"shrink", "aaaa", "aa", "b", "bb"},
                                         ReplaceCase{"grow_no_loop", "aba", "a", "aa", "aabaa"},
                                         ReplaceCase{"same_text", "xyx", "x", "x", "xyx"},
                                         ReplaceCase{"remove_line_feeds", "a\nb\n", "\n", "", "ab"},
                                         ReplaceCase{"no_match", "abc", "z", "zz", "abc"},
                                         ReplaceCase{"whole", "abc", "abc", "", ""},
                                         ReplaceCase{"longer_replacement", "x.y.z", ".", "<->", "x<->y<->z"}),
                         [](const testing::TestParamInfo<ReplaceCase>& info) { return std::string(info.param.name); });

TEST(DynString, ReplaceAllGrowsByTheExactDifference)
{
    CDynString text("aba");  // capacity 4
    text.ReplaceAll("b", "bb");
    // One more character takes 4 to 5; replacement does not use the threefold growth of Append.
    EXPECT_EQ(text.Capacity(), 5);
    CDynString absent;
    absent.ReplaceAll("a", "b");
    EXPECT_TRUE(absent.IsAbsent());
}

TEST(DynString, Numbers)
{
    EXPECT_EQ(CDynString("12abc").ToInt(), 12);
    EXPECT_EQ(CDynString(" -3").ToInt(), -3);
    EXPECT_EQ(CDynString("").ToInt(), 0);
    EXPECT_EQ(CDynString().ToInt(), 0);
    // Reading skips leading spaces, accepts a sign and stops at the first character that is no
    // digit, here the bar.
    EXPECT_EQ(CDynString("+7|12").ToInt(), 7);
    EXPECT_STREQ(FromInt(-45).TextAt(0), "-45");
    EXPECT_STREQ(FromInt(0).TextAt(0), "0");
    // Written as a difference because 2147483648 does not fit an int, so its negation would not be
    // an int constant.
    EXPECT_STREQ(FromInt(-2147483647 - 1).TextAt(0), "-2147483648");
}

// Digits beyond the range of int saturate at its ends, as atoi does where long
// has 32 bits; they never wrap around into a small number.
TEST(DynString, NumbersBeyondIntSaturate)
{
    // Kept to 32 bits, 4294967297 and -4294967295 would both turn into 1. The row of twenty nines
    // exceeds 64 bits too, so a wider integer alone would not be enough. The long row of zeros
    // shows that the value counts and not the number of digits.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"4294967297", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"-4294967295", INT_MIN},
        {" +99999999999999999999x", INT_MAX},
        {"000000000000000000003", 3},
        {"-0", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDynString(c.text).ToInt(), c.value) << c.text;
}

TEST(DynString, SharedAbsentStringIsAbsent)
{
    EXPECT_TRUE(CDynString::absent.IsAbsent());
    EXPECT_TRUE(CDynString::absent == "");
    // Even the absent string gives a readable empty text here, not a null pointer.
    EXPECT_STREQ(CDynString::absent.CStr(), "");
}

}  // namespace
