// The radial test record: byte layout, field texts, the list pressure rule and
// the can data and unit conversions of loading and saving a test.
#include <gtest/gtest.h>

#include "common/vbtext.h"
#include "distribution/archive_profile.h"
#include "distribution/radial_record.h"

using namespace radial;

namespace {

RadialTestRecord sampleRecord() {
    RadialTestRecord r;
    r.set(TestTypeName, "842");
    r.set(TestDate, "12/03/98");
    r.set(TestNozzle, "4.0x2.5");
    r.set(TestPressure, "30");
    r.set(TestCanArea, "117");
    r.set(TestCanSpacingX10, "10");
    r.set(TestExtraText, "field test");
    r.set(TestNotes, "wind 1 m/s\r\nsecond line");
    r.set(TestShortNote, "R=14");
    r.set(TestDurationMinutes, "60");
    r.set(TestDischarge, "1.02");
    for (int k = 0; k < kCatchSlots; ++k)
        r.setCatch(k, k < 14 ? std::to_string(100 - 7 * k) : "");
    return r;
}

} // namespace

TEST(RadialRecord, RoundTripsByteExactlyAndKeepsFieldsAtTheirPositions) {
    const RadialTestRecord r = sampleRecord();
    const std::string &b = r.bytes();
    ASSERT_EQ(b.size(), 730u);
    EXPECT_EQ(RadialTestRecord::fromBytes(b), r);
    EXPECT_EQ(RadialTestRecord::fromBytes(b).bytes(), b);

    EXPECT_EQ(b.substr(0, 20), std::string(20, ' ')); // 1-20 unused by a short-type record
    EXPECT_EQ(b.substr(20, 9), "842      ");
    EXPECT_EQ(b.substr(29, 8), "12/03/98");
    EXPECT_EQ(b.substr(37, 14), "4.0x2.5       ");
    EXPECT_EQ(b.substr(51, 4), "30  ");
    EXPECT_EQ(b.substr(141, 5), "117  ");
    EXPECT_EQ(b.substr(151, 5), "10   ");
    EXPECT_EQ(b.substr(171, 24), "wind 1 m/s\r\nsecond line ");
    EXPECT_EQ(b.substr(255, 8), "R=14    ");
    EXPECT_EQ(b.substr(263, 5), "60   ");
    EXPECT_EQ(b.substr(299, 5), "1.02 ");
    EXPECT_EQ(b.substr(365, 10), "100  93   ");
    EXPECT_EQ(b.substr(725, 5), "     "); // slot 72
    EXPECT_EQ(r.header(), b.substr(0, 365));
    EXPECT_EQ(r.catchHalf(), b.substr(365));

    // The long type of the archive shares positions 21-29 with the short type.
    RadialTestRecord a;
    a.set(TestLongTypeName, "Garnoli_Small Swivel");
    EXPECT_EQ(a.typeName(TypeField::Long), "Garnoli_Small Swivel");
    EXPECT_EQ(a.typeName(TypeField::Short), "ll Swivel");
}

TEST(RadialRecord, CutsLongTextsToTheirFieldsAndReadsSlotsBeyondTheRecordAsZero) {
    RadialTestRecord r;
    r.set(TestTypeName, "LongTypeName12");
    r.set(TestDate, "2024-05-31");
    r.setCatch(0, "12.345");
    r.setCatch(1, "  12");
    r.setCatch(2, "abc");
    r.setCatch(80, "99"); // no such slot: ignored
    EXPECT_EQ(r.get(TestTypeName), "LongTypeN");
    EXPECT_EQ(r.get(TestDate), "2024-05-");
    EXPECT_EQ(r.catchText(0), "12.34");
    EXPECT_DOUBLE_EQ(r.catchValue(1), 12);
    EXPECT_DOUBLE_EQ(r.catchValue(2), 0);
    EXPECT_DOUBLE_EQ(r.catchValue(73), 0);
    EXPECT_DOUBLE_EQ(r.catchValue(100), 0);
    EXPECT_EQ(RadialTestRecord::fromBytes("short").bytes().size(), 730u);
}

TEST(RadialRecord, ListPressureRule) {
    struct Case {
        const char *field;
        const char *shown;
    } cases[] = {{"3", "3.0"},   {"8", "8.0"},    {"9", ".9"},    {"10", "1"},
                 {"25", "2.5"},  {"30", "3"},     {"2.5", "2.5"}, {"", ".0"},
                 {"    ", ".0"}, {" 3  ", "3.0"}, {"abc", "abc"}};
    for (const Case &c : cases)
        EXPECT_EQ(listPressureText(c.field), c.shown) << "field \"" << c.field << "\"";
}

TEST(RadialRecord, CanDataOfALoadedTest) {
    RadialTestRecord r = sampleRecord();
    r.set(TestCanSpacingX10, "15");
    const CanData metric = readCanData(r, 0);
    EXPECT_DOUBLE_EQ(metric.canSpacingTimes10, 15);
    EXPECT_EQ(metric.spacingText, " 1.5");
    EXPECT_EQ(metric.diameterText, " 12.2"); // 117 cm2
    EXPECT_EQ(metric.durationText, "60   ");
    EXPECT_DOUBLE_EQ(metric.shortNoteValue, 0); // "R=14" is no number

    const CanData us = readCanData(r, 2);
    EXPECT_NEAR(us.canSpacingTimes10, 49.2126, 1e-9);
    EXPECT_EQ(us.spacingText, " 4.92");
}

TEST(RadialRecord, CanDiameterFromItsArea) {
    // Worked by hand: 20 x sqrt(A / 3.14) + 0.5, whole part, tenths.
    struct Case {
        double area;
        double diameter;
    } cases[] = {{113, 12}, {117, 12.2}, {3.14, 2}, {0, 0}, {-5, 0}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(canDiameterCm(c.area), c.diameter) << "area " << c.area;
}

TEST(RadialRecord, OwnTestIsSavedInMetricUnitsAndShownInTheWindowsUnits) {
    OwnTestEntry e;
    e.type = " My rotor ";
    e.nozzle = "3.5 ";
    e.pressure = "40";   // psi
    e.discharge = "4.4"; // gpm
    e.canSpacing = "3";  // ft
    e.notes = "own";
    e.date = "01/02/24";
    e.catches = {"12 ", " 15", "9", "0"};
    const RadialTestRecord us = buildOwnTestRecord(e, 2);
    EXPECT_EQ(us.get(TestTypeName), "My rotor ");
    EXPECT_EQ(Trim(us.get(TestPressure)), "2.76"); // bar
    EXPECT_EQ(Trim(us.get(TestDischarge)), "1");   // m3/h
    EXPECT_EQ(Trim(us.get(TestCanSpacingX10)), "9.143");
    EXPECT_EQ(us.catchText(1), "15   ");
    EXPECT_EQ(displayPressureText(us, 2), "40");
    EXPECT_EQ(displayDischargeText(us, 2), "4.4");
    // At UnitSystem 1 the window captions gpm, as at 2.
    EXPECT_EQ(displayDischargeText(us, 1), "4.4");
    EXPECT_EQ(Trim(buildOwnTestRecord(e, 1).get(TestDischarge)), "1");
    EXPECT_EQ(readCanData(us, 2).spacingText, " 3");

    e.pressure = "2.5";
    e.discharge = ".45";
    e.canSpacing = "0.5";
    const RadialTestRecord metric = buildOwnTestRecord(e, 0);
    EXPECT_EQ(Trim(metric.get(TestPressure)), "2.5");
    EXPECT_EQ(Trim(metric.get(TestDischarge)), ".45");
    EXPECT_EQ(Trim(metric.get(TestCanSpacingX10)), "5");
    EXPECT_EQ(displayPressureText(metric, 0), "2.5");

    EXPECT_EQ(encodeNumber(0.01893, 5), ".0189");
}

TEST(RadialRecord, ImportedAndSavedPressuresReadBackAsThemselves) {
    // An archive pressure (hundredths of a bar) goes into the test in hand and
    // into the pressure box; the box is what an own test saves. Both fields
    // read back, in the window and in the lists, as the archive's pressure.
    struct Case {
        const char *archiveField;
        double bar;
        const char *stored;
    } cases[] = {{"250", 2.5, "2.5"},   {"300", 3, "3"},    {"800", 8, "8"},
                 {"827", 8.27, "82.7"}, {"900", 9, "90"},   {"1000", 10, "100"},
                 {"1250", 12.5, "125"}, {"2500", 25, "250"}};
    for (const Case &c : cases) {
        ArchiveProfileRecord a;
        a.set(ArchiveModel, "P");
        a.set(ArchivePressureX100, c.archiveField);
        a.set(ArchiveCanRunLength, "12");
        a.set(ArchiveCanCount, "8");
        const ArchiveImport im = importArchiveTest(a);
        ASSERT_TRUE(im.ok);
        OwnTestEntry e;
        e.pressure = im.pressureText;
        const RadialTestRecord saved = buildOwnTestRecord(e, 0);
        for (const RadialTestRecord *r : {&im.record, &saved}) {
            const std::string field = Trim(r->get(TestPressure));
            EXPECT_EQ(field, c.stored) << c.archiveField;
            EXPECT_DOUBLE_EQ(storedPressureBar(field), c.bar) << c.archiveField;
            EXPECT_DOUBLE_EQ(Val(listPressureText(field)), c.bar) << c.archiveField;
        }
    }
}

// A catch a save would store as another number is told from one that only
// loses decimals to its slot; what fits is stored reading as typed, cut to
// the decimals the slot has room for. Zeros before the number take no room.
TEST(RadialRecord, ACatchFitsItsSlotWhenOnlyDecimalsAreCut) {
    struct Case {
        const char *typed;
        bool fits;
        double stored; // the slot's value when it fits
    } cases[] = {
        {"99999", true, 99999},      {"12.345", true, 12.34}, {" 12.345 ", true, 12.34},
        {"12345.6", true, 12345},    {"0.0001", true, 0},     {"1 2.345", true, 12.3},
        {"12.3456mm", true, 12.34},  {"1.5e1", true, 15},     {"12.34e", true, 12.34},
        {"12.345\r\n", true, 12.34}, {"123456", false, 0},    {"100000", false, 0},
        {"-12345.6", false, 0},      {"1.5e10", false, 0},    {"1e-300", false, 0},
        {"12.34E5", false, 0},       {"1.234d-2", false, 0},  {"123456.5", false, 0},
        {"00012.5", true, 12.5},     {"-00012", true, -12},   {"0000123456", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(keepsNumberInField(c.typed, kCatchWidth), c.fits);
        if (!c.fits)
            continue;
        OwnTestEntry e;
        e.catches = {c.typed};
        EXPECT_DOUBLE_EQ(buildOwnTestRecord(e, 0).catchValue(0), c.stored);
    }
}

// The pressure and the discharge are stored as typed in metric units, where
// their fields' cut may turn them into other numbers, and converted to a
// number that fits in US units; "?" (no discharge) is stored as none.
TEST(RadialRecord, APressureOrDischargeKeepsItsNumberInItsField) {
    struct Case {
        double units;
        const char *pressure, *discharge;
        const char *storedPressure, *storedDischarge; // trimmed fields
        bool pressureKept, dischargeKept;
    } cases[] = {
        {0, "2.5", "1.2", "2.5", "1.2", true, true},
        {0, "2.756", "1.23456", "2.75", "1.234", true, true}, // decimals cut
        {0, "12.345", "0.5", "123", "0.5", true, true},       // tenths of a bar, to fit
        {0, "0.5e1", "1.25e1", "0.5e", "1.25e", false, false},
        {0, "5", "123456", "5", "12345", true, false},
        {0, "", "?", "", "", true, true},
        {2, "0.5e1", "1.25e1", ".345", "2.841", true, true}, // 5 psi, 12.5 gpm converted
        {2, "40", "?", "2.76", "", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.pressure) + " / " + c.discharge);
        const std::string p = pressureFieldText(c.pressure, c.units);
        const std::string d = dischargeFieldText(c.discharge, c.units);
        EXPECT_EQ(keepsNumberInField(p, TestPressure.width), c.pressureKept);
        EXPECT_EQ(keepsNumberInField(d, TestDischarge.width), c.dischargeKept);
        OwnTestEntry e;
        e.pressure = c.pressure;
        e.discharge = c.discharge;
        const RadialTestRecord saved = buildOwnTestRecord(e, c.units);
        EXPECT_EQ(Trim(saved.get(TestPressure)), c.storedPressure);
        EXPECT_EQ(Trim(saved.get(TestDischarge)), c.storedDischarge);
    }
}

// An own test shows its numbers in texts that a save stores as the same
// numbers again, in the unit it was saved in and in the other: a sweep of
// typed can spacings and pressures, each saved, shown and saved again, with
// the numbers of both records read back field by field.
TEST(RadialRecord, AnOwnTestShowsNumbersThatSaveBackAsThemselves) {
    const auto entry = [](const std::string &pressure, const std::string &spacing,
                          const std::string &discharge = "1.2") {
        OwnTestEntry e;
        e.type = "T";
        e.pressure = pressure;
        e.discharge = discharge;
        e.canSpacing = spacing;
        return e;
    };
    int checked = 0;
    for (double savedIn : {0.0, 2.0}) {
        for (int k = 1; k <= 3000; ++k) {
            // 0.01 to 30 ft or m, and 0.1 to 300 psi or 0.01 to 30 bar.
            const std::string typedSpacing = NumText(k / 100.0);
            const std::string typedPressure = NumText(savedIn > 0 ? k / 10.0 : k / 100.0);
            const RadialTestRecord saved =
                buildOwnTestRecord(entry(typedPressure, typedSpacing), savedIn);
            for (double shownIn : {0.0, 2.0}) {
                const std::string spacing = displayCanSpacingText(saved, shownIn);
                const std::string pressure = displayPressureText(saved, shownIn);
                const RadialTestRecord again = buildOwnTestRecord(
                    entry(pressure, spacing, displayDischargeText(saved, shownIn)), shownIn);
                ASSERT_EQ(again.value(TestCanSpacingX10), saved.value(TestCanSpacingX10))
                    << typedSpacing << " saved in " << savedIn << ", shown " << spacing;
                ASSERT_EQ(storedPressureBar(again.get(TestPressure)),
                          storedPressureBar(saved.get(TestPressure)))
                    << typedPressure << " saved in " << savedIn << ", shown " << pressure;
                ASSERT_EQ(again.value(TestDischarge), saved.value(TestDischarge));
                // Shown in the unit it was typed in, a number stays within the
                // field's cut of what was typed.
                if (shownIn == savedIn)
                    ASSERT_NEAR(Val(spacing), k / 100.0, 0.0005 * k / 100.0 + 1e-9) << typedSpacing;
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 12000);

    struct Case {
        double savedIn;
        const char *pressure, *spacing;
        double shownIn;
        const char *pressureShown, *spacingShown;
    } cases[] = {
        {0, "3", "1.255", 0, "3", "1.255"},    // stored 12.55, not shown 1.25
        {2, "46", "5", 2, "46", "5"},          // stored 15.23, not shown 4.99
        {0, "3.0", "1.5", 2, "43.5", "4.922"}, // 15 tenths of a metre
        {2, "46", "1.5", 0, "3.17", ".4571"},  // 4.571 tenths of a metre
        {0, "8.27", "1", 0, "8.27", "1"},      // stored "82.7", in tenths of a bar
        {0, "", "1", 0, "", "1"},
    };
    for (const Case &c : cases) {
        const RadialTestRecord r = buildOwnTestRecord(entry(c.pressure, c.spacing), c.savedIn);
        EXPECT_EQ(displayPressureText(r, c.shownIn), c.pressureShown) << c.pressure;
        EXPECT_EQ(displayCanSpacingText(r, c.shownIn), c.spacingShown) << c.spacing;
    }
}
