#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "common/input_check.h"

TEST(WholeNumber, TakesOnlyATextThatIsOneNumber) {
    struct Case {
        std::string text;
        std::optional<double> expected;
    } cases[] = {
        {"1.5", 1.5},
        {"  .5 ", 0.5},
        {"-2", -2},
        {"+7", 7},
        {"3.", 3},
        {"1E3", 1000},
        {"2e-2", 0.02},
        {"1D2", 100},
        {"1e-300", 1e-300},
        {"1e308", 1e308},
        {std::string("4\0\0", 3), 4}, // a fixed text's NUL padding
        {"1\r\n", 1},                 // a spreadsheet cell copied with Ctrl+C
        {"2.5\t \n", 2.5},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1,5", std::nullopt},
        {"1 2", std::nullopt},
        {"2\t5", std::nullopt}, // two cells of a row
        {"10\n8\n5", std::nullopt},
        {"\t5", 5}, // a paste that brings a tab or a line end before its value
        {"\r\n5", 5},
        {"\n \t5\t", 5},
        {"12abc", std::nullopt},
        {"&H10", std::nullopt},
        {"1E", std::nullopt},
        {"--3", std::nullopt},
        {"1e400", std::nullopt},
        {std::string(10000, '9'), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        EXPECT_EQ(wholeNumber(c.text), c.expected);
    }
}

// A number too large or too small for a double is told apart from a text
// that is no number at all, so that its refusal can give the range.
TEST(BeyondDouble, TellsANumberPastTheDoubleFromNoNumber) {
    struct Case {
        std::string text;
        bool beyond;
    } cases[] = {
        {"1e309", true},  {"-1e309", true},    {"1e-400", true}, {std::string(400, '9'), true},
        {"1e308", false}, {"1e-300", false},   {"", false},      {"1e309x", false},
        {"1,5", false},   {"2\t1e400", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        EXPECT_EQ(beyondDouble(c.text), c.beyond);
    }
}

TEST(CheckNumber, RefusesWhatIsNotANumberOrOutsideTheRange) {
    const NumberRule pressure{"Pressure (bar.)", 0.01, 100};
    const NumberRule share{"SC share (%)", 0, 100, true};
    const NumberRule nozzle{"Nozzle", 0.5, 50, true, true};
    struct Case {
        std::string text;
        const NumberRule *rule;
        NumberProblem problem;
        double value;
    } cases[] = {
        {" 2.5", &pressure, NumberProblem::None, 2.5},
        {"100", &pressure, NumberProblem::None, 100},
        {".01", &pressure, NumberProblem::None, 0.01},
        {"", &pressure, NumberProblem::Empty, 0},
        {"1,5", &pressure, NumberProblem::NotANumber, 0},
        {"0", &pressure, NumberProblem::OutOfRange, 0},
        {"1e-300", &pressure, NumberProblem::OutOfRange, 1e-300},
        {"99999999999", &pressure, NumberProblem::OutOfRange, 99999999999},
        {"-1e308", &pressure, NumberProblem::OutOfRange, -1e308},
        {"1e400", &pressure, NumberProblem::OutOfRange, 0},
        {"", &share, NumberProblem::None, 0},
        {"0", &share, NumberProblem::None, 0},
        {"-", &share, NumberProblem::NotANumber, 0},
        {"0", &nozzle, NumberProblem::None, 0},
        {"", &nozzle, NumberProblem::None, 0},
        {"0.2", &nozzle, NumberProblem::OutOfRange, 0.2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text + " " + c.rule->name);
        const CheckedNumber r = checkNumber(c.text, *c.rule);
        EXPECT_EQ(r.problem, c.problem);
        EXPECT_EQ(r.value, c.value);
        EXPECT_EQ(r.ok(), r.error.empty());
    }
}

TEST(CheckNumber, ItsLineNamesTheBoxAndWhatItTakes) {
    const NumberRule pressure{"Pressure (bar.)", 0.01, 100};
    EXPECT_EQ(checkNumber("", pressure).error, "Pressure (bar.) is empty.");
    EXPECT_EQ(checkNumber("1,5", pressure).error, "Pressure (bar.): \"1,5\" is not a number.");
    EXPECT_EQ(checkNumber("1e308", pressure).error, "Pressure (bar.) must be from .01 to 100.");
    EXPECT_EQ(checkNumber(std::string(10000, 'x'), pressure).error,
              "Pressure (bar.): \"xxxxxxxxxxxxxxxx...\" is not a number.");
    const NumberRule nozzle{"Nozzle", 0.5, 50, true, true};
    EXPECT_EQ(checkNumber("99", nozzle).error, "Nozzle must be 0 or from .5 to 50.");
}

// A box that answers a decimal comma names the number with a point; what it
// accepts is what every box accepts, and a comma that may separate
// thousands, or that makes no number with a point, gets no hint.
TEST(CheckNumber, ADecimalCommaIsAnsweredWithAPoint) {
    NumberRule velocity{"Poor velocity (cm/s)", 1, 1000};
    velocity.commaHint = true;
    const struct Case {
        const char *text;
        const char *error;
    } cases[] = {
        {"1,5", "Poor velocity (cm/s): \"1,5\" is not a number; type a point: 1.5."},
        {" 46,25\t", "Poor velocity (cm/s): \"46,25\" is not a number; type a point: 46.25."},
        {"1,500", "Poor velocity (cm/s): \"1,500\" is not a number."},
        {"1,5,2", "Poor velocity (cm/s): \"1,5,2\" is not a number."},
        {"1,5x", "Poor velocity (cm/s): \"1,5x\" is not a number."},
        {"0,5", "Poor velocity (cm/s): \"0,5\" is not a number; type a point: 0.5."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const CheckedNumber r = checkNumber(c.text, velocity);
        EXPECT_EQ(r.problem, NumberProblem::NotANumber);
        EXPECT_EQ(r.error, c.error);
    }
    EXPECT_TRUE(checkNumber("1.5", velocity).ok());
    velocity.commaHint = false;
    EXPECT_EQ(checkNumber("1,5", velocity).error, "Poor velocity (cm/s): \"1,5\" is not a number.");
}

// A bound that only means "above 0" is said in those words, never as the
// smallest double; the range itself takes every number above 0.
TEST(CheckNumber, ABoundAboveZeroIsSaidInPlainWords) {
    const NumberRule spacing{"Distance Between Lines", 0, 1e6, false, false, true};
    for (const char *text : {"0", "-0", "-1", "1e308", "1000000.5"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(checkNumber(text, spacing).error,
                  "Distance Between Lines must be above 0 and at most 1000000.");
    }
    for (const char *text : {"1e-300", "0.001", "1000000"})
        EXPECT_TRUE(checkNumber(text, spacing).ok()) << text;
}

// The line quotes what was typed, in any script, character by character:
// digits of other scripts, a no-break space, a combining accent are quoted
// as they are (the window names the ones that show nothing by their code).
TEST(CheckNumber, ItsLineQuotesTheTextAsTyped) {
    const NumberRule id{"Line 1, I.D   (mm.)", 0.1, 10000};
    struct Case {
        std::string text;  // UTF-8
        std::string quote; // UTF-8
    } cases[] = {
        {"\u0661\u0662", "\"\u0661\u0662\""}, // Arabic-Indic 12
        {"\uFF11\uFF12", "\"\uFF11\uFF12\""}, // full-width 12
        {" \u00A010", "\"\u00A010\""},        // a no-break space first
        {"5\u0301", "\"5\u0301\""},           // a combining accent
        {"\U0001F600", "\"\U0001F600\""},     // four bytes, one character
        {std::string(20, 'x') + "\u0661", "\"" + std::string(16, 'x') + "...\""},
        {"\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u0660\u0661\u0662\u0663\u0664"
         "\u0665\u0666\u0667",
         "\"\u0661\u0662\u0663\u0664\u0665\u0666\u0667\u0668\u0669\u0660\u0661\u0662\u0663\u0664"
         "\u0665\u0666...\""},
        {"1\xB5", "\"1\u00B5\""}, // a Windows-1252 byte, read as its character
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.quote);
        EXPECT_EQ(checkNumber(c.text, id).error,
                  "Line 1, I.D   (mm.): " + c.quote + " is not a number.");
    }
}

TEST(CheckNumber, PastedCellsRunTogetherAreRefusedWithoutAControlCharacterInTheLine) {
    const NumberRule pressure{"Pressure (bar)", 0.01, 100};
    struct Case {
        std::string text;
        bool several;
        std::string error; // "" when accepted
    } cases[] = {
        {"1\r\n", false, ""},
        {"1\n\n\t ", false, ""},
        {"2\t5", true,
         "Pressure (bar): \"2 5\" holds a line break or tab between values; enter one value."},
        {"10\r\n8\r\n5\r\n", true,
         "Pressure (bar): \"10  8  5\" holds a line break or tab between values; enter one value."},
        {"\t1", false, ""},
        {"\r\n1\r\n", false, ""},
        {"\t2\t5", true,
         "Pressure (bar): \"2 5\" holds a line break or tab between values; enter one value."},
        {std::string("1\0x", 3), false, "Pressure (bar): \"1 x\" is not a number."},
        {"1\x01", false, "Pressure (bar): \"1<U+0001>\" is not a number."},
        {std::string(1, '\x1F') + "1\x7F", false,
         "Pressure (bar): \"<U+001F>1<U+007F>\" is not a number."},
        // A half of a UTF-16 pair typed alone, in the bytes its code takes.
        {"5\xED\xA0\xBD", false, "Pressure (bar): \"5<U+D83D>\" is not a number."},
        {"\xED\xBF\xBF"
         "1",
         false, "Pressure (bar): \"<U+DFFF>1\" is not a number."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(holdsSeveralCells(c.text), c.several);
        const CheckedNumber r = checkNumber(c.text, pressure);
        EXPECT_EQ(r.error, c.error);
        if (r.ok())
            EXPECT_EQ(r.value, 1);
        for (char ch : r.error)
            EXPECT_GE(static_cast<unsigned char>(ch), 32);
    }
}

// A line that shows the value taken shows it without the tab or line break
// pasted with it; cells run together are left whole.
TEST(WithoutCellEnds, DropsOnlyWhatAPastedCellBringsAroundItsValue) {
    struct Case {
        std::string text, value;
    } cases[] = {
        {"\t5", "5"},
        {"\r\n5", "5"},
        {"5\r\n", "5"},
        {" \t5 \n", " 5 "},
        {" 5", " 5"},
        {"2\t5", "2\t5"},
        {"10\r\n8\r\n", "10\r\n8\r\n"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(withoutCellEnds(c.text), c.value);
}
