/*
 * Pins down how a Variant takes its kind from the value it is built with, and how that kind
 * decides conversion, arithmetic and comparison. The conversion and arithmetic rows check the kind
 * beside the number, because a Whole 2 and a Real 2 give the same num(). The operators in the
 * arithmetic table run while it is being filled, so its loop only compares results.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "common/variant.h"

using K = Variant::Kind;

TEST(Variant, KindsAndConversions) {
    struct Case {
        Variant v;
        K kind;
        // True counts as -1. A text gives its leading number with blanks skipped, so " 1 2" reads
        // as 12, and a text without a number gives 0.
        double num;
        std::string text;
    } cases[] = {
        {Variant(), K::Empty, 0, ""},
        {Variant(3), K::Whole, 3, "3"},
        {Variant(-4LL), K::Whole, -4, "-4"},
        {Variant(0.5), K::Real, 0.5, "0.5"},
        {Variant(-1.25), K::Real, -1.25, "-1.25"},
        {Variant(1e20), K::Real, 1e20, "1E+20"},
        {Variant(true), K::Boolean, -1, "True"},
        {Variant(false), K::Boolean, 0, "False"},
        {Variant("12.5 mm"), K::Text, 12.5, "12.5 mm"},
        {Variant(std::string(" 1 2")), K::Text, 12, " 1 2"},
        {Variant("abc"), K::Text, 0, "abc"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.v.kind(), c.kind) << c.text;
        EXPECT_EQ(c.v.num(), c.num) << c.text;
        EXPECT_EQ(c.v.text(), c.text);
    }
    // Halves go to the even neighbour, for numbers and texts alike: 2.5 becomes 2 but "3.5"
    // becomes 4.
    EXPECT_EQ(Variant(2.5).whole(), 2);
    EXPECT_EQ(Variant(true).whole(), -1);
    EXPECT_EQ(Variant("3.5").whole(), 4);
    Variant v = 7;
    EXPECT_TRUE(v.truthy());
    v.clear();
    EXPECT_TRUE(v.isEmpty());
    EXPECT_FALSE(v.truthy());
}

TEST(Variant, ArithmeticKeepsWholeUnlessRealOrText) {
    struct Case {
        Variant got;
        // Division gives Real even when it comes out exact, as 6 / 3 does. Empty joins in as Whole
        // 0 and True as Whole -1, so True + 1 is 0. The largest long long plus 1 goes over to Real
        // 2^63 instead of wrapping.
        K kind;
        double value;
    } cases[] = {
        {Variant(2) + Variant(3), K::Whole, 5},
        {Variant(2) * Variant(3), K::Whole, 6},
        {Variant(2) - Variant(5), K::Whole, -3},
        {Variant(2) + Variant(0.5), K::Real, 2.5},
        {Variant(1) / Variant(4), K::Real, 0.25},
        {Variant(6) / Variant(3), K::Real, 2},
        {Variant() + Variant(), K::Whole, 0},
        {Variant() + Variant(4), K::Whole, 4},
        {Variant() * Variant(1.5), K::Real, 0},
        {Variant(true) + Variant(1), K::Whole, 0},
        {Variant("1.5") + Variant(1), K::Real, 2.5},
        {Variant("1") + Variant("2"), K::Real, 3}, // numbers, not joined texts
        {Variant("x") * Variant(3), K::Real, 0},
        {-Variant(4), K::Whole, -4},
        {-Variant(0.5), K::Real, -0.5},
        {Variant(std::numeric_limits<long long>::max()) + Variant(1), K::Real,
         9223372036854775808.0},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.got.kind(), c.kind) << c.value;
        EXPECT_DOUBLE_EQ(c.got.num(), c.value);
    }
    // Starts Empty, so the first += must already yield a Whole for the running total 1, 3, 6, 10
    // to stay one.
    Variant acc;
    for (int i = 1; i <= 4; ++i)
        acc += i;
    EXPECT_EQ(acc.kind(), K::Whole);
    EXPECT_EQ(acc.num(), 10);
}

TEST(Variant, DivisionByZeroThrows) {
    // What counts is the divisor's number: Empty and "abc" both read as 0, and a zero numerator
    // makes no exception.
    EXPECT_THROW(Variant(1) / Variant(0), std::domain_error);
    EXPECT_THROW(Variant(1.5) / Variant(), std::domain_error);
    EXPECT_THROW(Variant(0) / Variant("abc"), std::domain_error);
}

TEST(Variant, Comparisons) {
    struct Case {
        Variant a, b;
        bool equal, less;
    } cases[] = {
        {Variant(1), Variant(1.0), true, false},
        {Variant(), Variant(0), true, false},
        {Variant(), Variant(0.5), false, true},
        {Variant(true), Variant(-1), true, false},
        {Variant("10"), Variant("9"), false, true}, // texts compare as texts
        {Variant("10"), Variant(9), false, false},  // text against number: by its number
        {Variant(" 5"), Variant(5), true, false},
        {Variant(), Variant(""), true, false}, // empty against a text: the empty text
        {Variant(), Variant("0"), false, true},
        {Variant("abc"), Variant("abd"), false, true},
        {Variant("a"), Variant("a"), true, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.text() << " vs " << c.b.text();
        EXPECT_EQ(c.a < c.b, c.less) << c.a.text() << " vs " << c.b.text();
        EXPECT_EQ(c.a != c.b, !c.equal);
        EXPECT_EQ(c.a >= c.b, !c.less);
    }
}
