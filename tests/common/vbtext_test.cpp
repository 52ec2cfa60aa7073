/*
 * Fixes the exact results of the Basic-style number and text helpers: reading a number from text,
 * writing one in several forms, rounding, cutting and trimming, and fixed-length text. Str and Val
 * are tested apart by tables and then against each other, since a value written and read back must
 * give the same text again. The fixed-length texts are checked through Trim and Val as well,
 * because their NUL filling has to pass through both unharmed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "common/decimals_text.h"
#include "common/fixed_text.h"
#include "common/vbtext.h"

TEST(Val, ReadsTheLeadingNumber) {
    struct Case {
        std::string text;
        // Blanks, tabs and line ends are skipped even inside a number, so "\t4\n2" is 42, and D
        // marks an exponent as E does. An exponent without digits is dropped, leaving 1 for "1E+".
        // Four hex digits are read as a signed 16-bit value, so &HFFFF is 65535 - 65536 = -1,
        // while &H10000 stays 65536. Numbers outside the range of a double give 0 in both
        // directions.
        double expected;
    } cases[] = {
        {"1 2", 12},
        {"  -3.5abc", -3.5},
        {"1.5E3", 1500},
        {"2e-2", 0.02},
        {"1D2", 100},
        {"1.5 E 3", 1500},
        {"abc", 0},
        {"", 0},
        {".5", 0.5},
        {"-.25", -0.25},
        {"+7", 7},
        {"- 3", -3},
        {"--3", 0},
        {"1E", 1},
        {"1E+", 1},
        {"1.2.3", 1.2},
        {"12,5", 12},
        {"\t4\n2", 42},
        {"\r\n5\r\n", 5},
        {"&H1F", 31},
        {"&hff", 255},
        {"&HFFFF", -1},
        {"&H10000", 65536},
        {"&O17", 15},
        {"&Hxyz", 0},
        {".", 0},
        {"-", 0},
        {"1e400", 0},
        {"1e-400", 0},
        {std::string(5, '\0'), 0},
        {"7\0"
         "8",
         7},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(Val(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Str, ClassicNumberForms) {
    struct Case {
        // Str keeps a leading blank where a minus sign would stand, NumText leaves it out, and
        // PlainText also puts a 0 before a bare point. Negative zero loses its sign. Up to 15
        // digits are written out in full; 1e15 needs a 16th and takes the exponent form, as does
        // 0.00001, while 0.0001 is still written out.
        double x;
        const char *str;   // Str
        const char *num;   // NumText
        const char *plain; // PlainText
    } cases[] = {
        {0, " 0", "0", "0"},
        {-0.0, " 0", "0", "0"},
        {0.3, " .3", ".3", "0.3"},
        {-0.1, "-.1", "-.1", "-0.1"},
        {12, " 12", "12", "12"},
        {-12, "-12", "-12", "-12"},
        {1.5, " 1.5", "1.5", "1.5"},
        {0.04, " .04", ".04", "0.04"},
        {0.0001, " .0001", ".0001", "0.0001"},
        {0.00001, " 1E-05", "1E-05", "1E-05"},
        {1.5e-7, " 1.5E-07", "1.5E-07", "1.5E-07"},
        {1.0 / 3, " .333333333333333", ".333333333333333", "0.333333333333333"},
        {2.0 / 3, " .666666666666667", ".666666666666667", "0.666666666666667"},
        {0.1 + 0.2, " .3", ".3", "0.3"},
        {500 / (50.0 / 6), " 60", "60", "60"}, // 59.99999999999999 rounds at 15 digits
        {100, " 100", "100", "100"},
        {123456.789, " 123456.789", "123456.789", "123456.789"},
        {999999999999999, " 999999999999999", "999999999999999", "999999999999999"},
        {1e15, " 1E+15", "1E+15", "1E+15"},
        {1e20, " 1E+20", "1E+20", "1E+20"},
        {-2.5e20, "-2.5E+20", "-2.5E+20", "-2.5E+20"},
        {1.23456789012345678e17, " 1.23456789012346E+17", "1.23456789012346E+17",
         "1.23456789012346E+17"},
        {1e-300, " 1E-300", "1E-300", "1E-300"},
        {9.9999999999999999e14, " 1E+15", "1E+15", "1E+15"}, // rounding moves the exponent
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Str(c.x), c.str) << c.x;
        EXPECT_EQ(NumText(c.x), c.num) << c.x;
        EXPECT_EQ(PlainText(c.x), c.plain) << c.x;
    }
}

TEST(Str, RoundTripsThroughVal) {
    // 15 significant digits: within half a unit of the 15th digit (5E-15 of
    // the value at most) and the double's own rounding, or one step of the
    // smallest doubles; and the text of the value read back is the same.
    const auto check = [](double x) {
        const double back = Val(Str(x));
        // For the smallest doubles the product underflows to 0, which would demand an exact match,
        // so one subnormal step is the floor.
        const double tolerance = std::max(std::fabs(x) * 5.5e-15, DBL_TRUE_MIN);
        EXPECT_NEAR(back, x, tolerance) << Str(x);
        EXPECT_EQ(Str(back), Str(x));
    };
    // DBL_MAX is the hard case: rounded to 15 digits it is 1.79769313486232E+308, more than a
    // double can hold, yet the round trip must come back finite and within the tolerance.
    for (double x : {0.3, -0.1, 12.0, 1.0 / 7, 1e20, 1.5e-7, 25.4, 14.50377, -3.28084, DBL_MAX,
                     -DBL_MAX, std::nextafter(DBL_MAX, 0.0), 1.79e308, -1.797693134862315e308,
                     DBL_MIN, DBL_TRUE_MIN, -DBL_TRUE_MIN, 2.5e-320})
        check(x);
    // Parsing the decimal text gives the nearest double directly, without the error that repeated
    // multiplication by ten would add. The lowest decades are subnormals, which carry fewer than
    // 15 digits.
    for (int e = -323; e <= 307; ++e) // every decade, seven digits that round both ways
        check(std::strtod(("1.23456789876543e" + std::to_string(e)).c_str(), nullptr));
}

TEST(Str, IgnoresTheProcessLocale) {
    const char *names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
    const char *found = nullptr;
    // A locale that is not installed makes setlocale return null and changes nothing, so the next
    // spelling can be tried; a successful call has already switched the whole process.
    for (const char *n : names)
        if (std::setlocale(LC_ALL, n)) {
            found = n;
            break;
        }
    if (!found)
        GTEST_SKIP() << "no comma-decimal locale installed";
    // Both results are taken while the comma locale is active and checked after "C" is back, so
    // the later tests do not run under the comma locale.
    std::string s = Str(1.5);
    double v = Val("2.25");
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(s, " 1.5");
    EXPECT_EQ(v, 2.25);
}

TEST(Rounding, IntFixCInt) {
    struct Case {
        double x;
        // Int goes down and Fix goes towards zero, so they part only below zero: -2.5 gives -3 and
        // -2.
        double intPart, fixPart;
        // CInt takes the nearest whole number, and the even one on a tie: 1.5 and 2.5 both give 2.
        long long cint;
    } cases[] = {
        {0.5, 0, 0, 0},
        {1.5, 1, 1, 2},
        {2.5, 2, 2, 2},
        {3.5, 3, 3, 4},
        {-2.5, -3, -2, -2},
        {-1.5, -2, -1, -2},
        {-0.5, -1, 0, 0},
        {2.4999, 2, 2, 2},
        {2.5001, 2, 2, 3},
        {17.5, 17, 17, 18},
        {-7.2, -8, -7, -7},
        {7, 7, 7, 7},
        {59.99999999999999, 59, 59, 60},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Int(c.x), c.intPart) << c.x;
        EXPECT_EQ(Fix(c.x), c.fixPart) << c.x;
        EXPECT_EQ(CInt(c.x), c.cint) << c.x;
    }
    // Converting a NaN to an integer is undefined in C++, so this case needs an answer of its own.
    EXPECT_EQ(CInt(std::nan("")), 0);
}

TEST(DecimalsText, PadsOrRoundsToTheCount) {
    struct Case {
        double x;
        // At most 15 decimals are written, so asking for 20 gives 15. A count of 0 drops the point
        // too, and a number as large as 1e20 keeps its exponent form whatever the count.
        int decimals;
        const char *expected;
    } cases[] = {
        {0.2, 3, "0.200"},
        {0.2034, 3, "0.203"},
        {0.20351, 3, "0.204"},
        {0.0004, 3, "0.000"},
        {1.9999, 3, "2.000"},
        {12, 1, "12.0"},
        {12.34, 0, "12"},
        {-0.25, 1, "-0.2"},
        {5.07, 2, "5.07"},
        {1e20, 3, "1E+20"},
        {0.203, 20, "0.203000000000000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DecimalsText(c.x, c.decimals), c.expected) << c.x << " " << c.decimals;
}

TEST(Texts, MidLeftRightAtTheEdges) {
    const std::string t = "abcdef";
    struct Case {
        // Positions count from 1, and a start of 0 acts like 1 without shortening the result.
        // Starts past the end and negative lengths give an empty text. UCase changes ASCII letters
        // only, so the byte \xe9 stays.
        std::string got, expected;
    } cases[] = {
        {Mid(t, 1, 2), "ab"},  {Mid(t, 5), "ef"},   {Mid(t, 6, 9), "f"},
        {Mid(t, 7, 1), ""},    {Mid(t, 99), ""},    {Mid(t, 3, 0), ""},
        {Mid(t, 0, 2), "ab"},  {Mid("", 1, 1), ""}, {Left(t, 0), ""},
        {Left(t, 3), "abc"},   {Left(t, 10), t},    {Left(t, -1), ""},
        {Right(t, 2), "ef"},   {Right(t, 10), t},   {Right(t, 0), ""},
        {Space(3), "   "},     {Space(-2), ""},     {UCase("aZ1\xe9"), "AZ1\xe9"},
        {LCase("aZ1"), "az1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, c.expected);
}

TEST(Texts, TrimRemovesBlanksOnly) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(LTrim("  a "), "a ");
    EXPECT_EQ(RTrim("  a "), "  a");
    EXPECT_EQ(Trim("    "), "");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
    // NULs are not blanks: a text made only of them keeps its full length, and only the spaces
    // around it go.
    const std::string nuls(4, '\0');
    EXPECT_EQ(Trim(nuls), nuls);
    EXPECT_EQ(Trim(" " + nuls + " "), nuls);
}

TEST(FixedText, PadsCutsAndStartsNulFilled) {
    FixedText<5> f;
    EXPECT_TRUE(f.isUntouched());
    EXPECT_EQ(f.str(), std::string(5, '\0'));
    EXPECT_NE(Trim(f.str()), ""); // trimming keeps the NULs
    EXPECT_FALSE(f == "");
    EXPECT_EQ(Val(f.str()), 0);

    f = "ab";
    EXPECT_EQ(f.str(), "ab   ");
    EXPECT_EQ(Trim(f.str()), "ab");
    EXPECT_FALSE(f.isUntouched());
    f = "abcdefgh";
    EXPECT_EQ(f.str(), "abcde");
    // An assigned empty text is five blanks, which trim away to nothing, unlike the NULs of a
    // field never written to. Only reset() below brings that first state back.
    f = "";
    EXPECT_EQ(f.str(), "     ");
    EXPECT_EQ(Trim(f.str()), "");
    f.reset();
    EXPECT_TRUE(f.isUntouched());

    FixedText<3> g(Str(1.5)); // " 1.5" cut to three
    EXPECT_EQ(g.str(), " 1.");
    // Both sides are padded to "x  " when built, so trailing blanks make no difference.
    EXPECT_TRUE(FixedText<3>("x") == FixedText<3>("x  "));
}
