/*
 * Checks how a unit-system value is classified, how choosing a product group may change it, and
 * which conversion factors the calculations rest on. The value travels in a Variant: the
 * predicates and the help file name read it, while refineUnitSystem changes it in place. The
 * factor tests first compare the constants with their literals, then carry some of them through
 * Int and Str to the figures they produce. Each test builds its own values, so none depends on
 * another having run.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/units.h"
#include "common/vbtext.h"

TEST(Units, TestsOfTheUnitSystemValues) {
    // One row per unit value with the answer expected from each predicate. An empty value must
    // behave exactly like 0. Feet spacing holds for 1.5 and 2 but not for 1, and gpm for 2 alone,
    // so neither can be replaced by isUS.
    struct Case {
        Variant u;
        bool metric, us, dripline, micro, sprinkler, feetSpacing, gpm;
        const char *extension;
    } cases[] = {
        {Variant(), true, false, false, false, false, false, false, ".txt"},
        {Variant(0), true, false, false, false, false, false, false, ".txt"},
        {Variant(1), false, true, true, false, false, false, false, ".usa"},
        {Variant(1.5), false, true, false, true, false, true, false, ".usa"},
        {Variant(2), false, true, false, false, true, true, true, ".usa"},
    };
    for (const auto &c : cases) {
        // Names the unit value in a failure message, since all rows share the same checks below.
        SCOPED_TRACE(c.u.text());
        EXPECT_EQ(isMetric(c.u), c.metric);
        EXPECT_EQ(isUS(c.u), c.us);
        EXPECT_EQ(isUSDripline(c.u), c.dripline);
        EXPECT_EQ(isUSMicro(c.u), c.micro);
        EXPECT_EQ(isUSSprinkler(c.u), c.sprinkler);
        EXPECT_EQ(spacingInFeet(c.u), c.feetSpacing);
        EXPECT_EQ(flowInGpm(c.u), c.gpm);
        EXPECT_EQ(helpTextFileName("hydrulic", c.u), std::string("hydrulic") + c.extension);
    }
}

TEST(Units, OnlyTheMenuLeavesOrEntersMetric) {
    Variant u; // program start: empty, metric
    // The groups are applied in turn to the same variable, so a single one that wrote to it would
    // make the emptiness check fail.
    for (double group : {1.5, 1.0, 2.0})
        refineUnitSystem(u, group);
    EXPECT_TRUE(u.isEmpty());

    u = 0; // metric ribbon
    refineUnitSystem(u, 2);
    EXPECT_EQ(u.num(), 0);

    // From here the calls build on each other: u goes 1, 1.5, 1, 2, each step starting from the
    // value the last one left.
    u = 1; // US ribbon, then micro-sprinklers, driplines, lawn
    refineUnitSystem(u, kUSMicro);
    EXPECT_EQ(u.kind(), Variant::Kind::Real);
    EXPECT_EQ(u.num(), 1.5);
    refineUnitSystem(u, kUSDripline);
    // The kind is checked besides the number: going back from 1.5 must store a whole 1, not a real
    // 1.0.
    EXPECT_EQ(u.kind(), Variant::Kind::Whole);
    EXPECT_EQ(u.num(), 1);
    refineUnitSystem(u, kUSSprinkler);
    EXPECT_EQ(u.num(), 2);
    // u still holds 2 from the step above, hence the US extension.
    EXPECT_EQ(helpTextFileName("prodrang", u), "prodrang.usa");
}

TEST(Units, ConversionConstantsAsGiven) {
    struct Case {
        double constant, given;
        const char *name;
    } cases[] = {
        {kHeadMetresPerBar, 10, "head per bar"},
        {kPsiPerBar, 14.50377, "psi per bar"},
        {kPsiPerMetreHead, 1.450377, "psi per m head"},
        {kPsiPerBarTimes10, 145.0377, "psi per bar x 10"},
        {kFeetPerMetre, 3.28084, "ft per m"},
        {kFeetPerMetreTimes10, 32.8084, "ft per m x 10"},
        {kFeetPerMetreColourModels, 3.28, "ft per m, colour models"},
        {kFeetPerMetreTables, 3.281, "ft per m, tables"},
        {kFeetPerMetreDriplineLength, 3.280084, "ft per m, dripline length"},
        {kFeetPerMetreAgriculturalDiameter2, 3.28082, "ft per m, second diameter"},
        {kFeetPerMetreMainline, 3.280844, "ft per m, mains"},
        {kMetresPerFoot, 0.3048, "m per ft"},
        {kMetresPerFootLateral, 0.30479999, "m per ft, lateral"},
        {kCentimetresPerFoot, 30.48, "cm per ft"},
        {kMetresPerInch, 0.0254, "m per in"},
        {kInchesPerMetre, 39.37, "in per m"},
        {kMillimetresPerInch, 25.4, "mm per in"},
        {kLitresPerGallon, 3.785412, "l per gal"},
        {kLitresPerCubicMetre, 1000, "l per m3"},
        {kGallonsPerCubicMetreShort, 264, "gal per m3, short"},
        {kGallonsPerCubicMetre, 264.172, "gal per m3"},
        {kGallonsPerCubicMetreTimes10, 2641.72, "gal per m3 x 10"},
        {kGallonsPerCubicMetreDiv10, 26.4172, "gal per m3 / 10"},
        {kGallonsPerCubicMetreDiv100, 2.64172, "gal per m3 / 100"},
        {kGphPerLphTimes100, 26.41721, "gph per l/h x 100"},
        {kGallonsPerLitreTimes10, 2.64, "gal per l x 10"},
        {kGallonsPerCubicMetreTimes10Short, 2640, "gal per m3 x 10, short"},
        {kGallonsPerLitreFlushing, 0.2642, "gal per l, flushing"},
        {kGallonsPerLitreTimes100Flushing, 26.42, "gal per l x 100, flushing"},
        {kGallonsPerCubicMetreTables, 264.2, "gal per m3, tables"},
        {kGallonsPerLitreTables, 0.264, "gal per l, tables"},
        {kLitresPerGallonMiniTables, 3.78788, "l per gal, mini tables"},
        {kInchesPerHourPerGphPerSqFt, 1.6041621, "in/h per gph/ft2"},
        {kInchesPerHourPerGphPerSqFtGph, 1.604162, "in/h per gph/ft2, gph"},
        {kMinutesPerHour, 60, "minutes per hour"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.constant, c.given) << c.name;
}

// Near values of one factor stay apart, and the windows' shown results follow
// from their own value.
TEST(Units, NearValuesGiveTheirOwnResults) {
    EXPECT_NE(kMetresPerFoot, kMetresPerFootLateral);
    EXPECT_NE(kFeetPerMetre, kFeetPerMetreAgriculturalDiameter2);
    EXPECT_NE(kFeetPerMetre, kFeetPerMetreMainline);
    // These two differ only in the seventh decimal, 1.6041621 against 1.604162.
    EXPECT_NE(kInchesPerHourPerGphPerSqFt, kInchesPerHourPerGphPerSqFtGph);

    // A 1000 m lateral in feet to one decimal (lateral result) and the
    // lateral-length tables' whole feet.
    EXPECT_EQ(Str(Int(1000 * kFeetPerMetreTimes10 + 0.5) / 10), " 3280.8");
    // No half is added here, so Int just cuts: 1000 * 3.281 gives 3281, while 3.28084 would give
    // 3280. The leading blank is the sign position Str keeps for numbers that are not negative.
    EXPECT_EQ(Str(Int(1000 * kFeetPerMetreTables)), " 3281");
    // A 41 m recommended dripline length and a 73 m second wetted diameter
    // land on the other side of a half foot than the common factor would.
    EXPECT_EQ(Int(0.5 + kFeetPerMetreDriplineLength * 41), 134);
    // 41 * 3.28084 is 134.514, plus 0.5 gives 135.014 and so 135; with 3.280084 the sum is only
    // 134.983, which Int cuts to 134.
    EXPECT_EQ(Int(41 * kFeetPerMetre + 0.5), 135);
    // 73 * 3.28082 is 239.49986, so adding 0.5 stays just under 240; the common factor gives
    // 240.00132 in the next check.
    EXPECT_EQ(Int(73 * kFeetPerMetreAgriculturalDiameter2 + 0.5), 239);
    EXPECT_EQ(Int(73 * kFeetPerMetre + 0.5), 240);
    // 100 ft of emitter spacing in the lateral solver is not 30.48 m exactly.
    EXPECT_EQ(Str(100 * kMetresPerFootLateral), " 30.479999");
    // The two products lie 0.000001 m apart, which Str still shows, so swapping the constants
    // would change printed digits.
    EXPECT_EQ(Str(100 * kMetresPerFoot), " 30.48");
    // The short litres per gallon, in the windows' order of operations.
    EXPECT_EQ(Str(2 * kLitresPerCubicMetre / kGallonsPerCubicMetreShort), " 7.57575757575758");
}
