// The dripline tables: the catalogue's worked values, the pressure rules by
// model text, the cell forms, the guards that keep a march from running away,
// and each march against a reference that rebuilds the lateral from scratch.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "catalogue/dripline_models.h"
#include "catalogue/dripline_tables.h"

namespace {

const DriplineModel &model(const char *picture) {
    const DriplineModel *m = driplineModelOf(picture);
    EXPECT_NE(m, nullptr) << picture;
    return *m;
}

TEST(DriplineTables, RegularSixteenOneMetricAsTheCatalogueShowsIt) {
    const DriplineModel &m = model("Image2");
    const RegularTables t = regularTables(m.emitterK, m.emitterX, m.pipe(), "16/1", false);
    const char *pressures[] = {"0.5", "1", "1.5", "2", "2.5", "3", "3.5", "4"};
    const char *discharges[] = {"0.7", "1.0", "1.2", "1.4", "1.6", "1.7", "1.9", "2.0"};
    const char *spacings[] = {"20", "30", "40", "50", "60", "75", "100", "125"};
    const char *lengths[] = {"88", "114", "138", "160", "180", "208", "252", "291"};
    for (int i = 0; i < kDriplineTableRows; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(t.discharge[i].left, pressures[i]);
        EXPECT_EQ(t.discharge[i].right, discharges[i]);
        EXPECT_EQ(t.length[i].left, spacings[i]);
        EXPECT_EQ(t.length[i].right, lengths[i]);
    }
}

TEST(DriplineTables, RegularSixteenOneUsRunsFromTwentyMetresInFeet) {
    const DriplineModel &m = model("Image2");
    const RegularTables t = regularTables(m.emitterK, m.emitterX, m.pipe(), "16/.3", true);
    EXPECT_EQ(t.length[3].left, "30");
    EXPECT_EQ(t.length[3].right, "708");
    EXPECT_EQ(t.discharge[0].left, "10");
    EXPECT_EQ(t.discharge[7].left, "45");
}

TEST(DriplineTables, CompensatedSixteenOnePointSixMetric) {
    const DriplineModel &m = model("Image8");
    const DriplineTable t = compensatedTable(compensatedFlow("16/1.6", 0), m.pipe(), false);
    const char *spacings[] = {" 20", " 30", " 40", " 50", " 60", " 80", " 100", " 120"};
    const char *lengths[] = {"78", "113", "145", "176", "205", "259", "309", "356"};
    for (int i = 0; i < kDriplineTableRows; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(t[i].left, spacings[i]);
        EXPECT_EQ(t[i].right, lengths[i]);
    }
    EXPECT_EQ(compensatedSpacingText(1, true), " 12");
    EXPECT_EQ(compensatedSpacingText(8, true), " 54");
}

TEST(DriplineTables, PressuresFollowTheWallClassAndTheZubFamily) {
    struct Case {
        const char *model;
        bool us;
        double first, last;
    };
    const Case cases[] = {
        {"16/1", false, 0.5, 4},         {"Drav/10", false, 0.5, 4}, // "/1" is no class
        {"Huv/35", false, 0.4, 2.5},     {"Nuv 35/3.0", false, 0.4, 2.5},
        {"Bix 10/3.0", false, 0.4, 1.1}, {"Bix 25/1.7", false, 0.6, 2},
        {"Zub 10/1.7", false, 0.4, 3.2}, {"Zub 10/1.7", true, 7, 14},
        {"16/.3", true, 10, 45},         {"Bix 25/1.7", true, 6, 27},
        {"Huv/35", true, 8, 36},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + (c.us ? " US" : " metric"));
        EXPECT_NEAR(driplinePressure(1, c.model, c.us), c.first, 1e-12);
        EXPECT_NEAR(driplinePressure(8, c.model, c.us), c.last, 1e-12);
    }
    // The steps in between as shown: "Nuv 35/3.0" in metric units.
    const char *nuv[] = {"0.4", "0.7", "1", "1.3", "1.6", "1.9", "2.2", "2.5"};
    const RegularTables t = regularTables(1, 0.5, {13.8, 0, 0, 0}, "Nuv 35/3.0", false);
    for (int i = 0; i < kDriplineTableRows; ++i)
        EXPECT_EQ(t.discharge[i].left, nuv[i]);
}

TEST(DriplineTables, DischargeCellForms) {
    struct Case {
        double k;
        bool us;
        const char *text;
    };
    // x = 0 makes the discharge K itself (metric) or 26.41721 * K / 100 (US).
    const Case cases[] = {
        {0.8, false, "0.8"},  {2, false, "2.0"},     {12, false, "12"},
        {0.84, false, "0.8"}, {0.86, false, "0.9"},  // nearest tenth
        {1.553, true, ".41"}, {1.5895, true, ".41"}, // 41.99: cut, not rounded
        {4, true, "1.05"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.k);
        EXPECT_EQ(driplineDischargeText(c.k, 0, 1, c.us), c.text);
    }
}

TEST(DriplineTables, CompensatedFlowFromTheModelText) {
    EXPECT_DOUBLE_EQ(compensatedFlow("16/1.6", 9), 1.6);
    EXPECT_DOUBLE_EQ(compensatedFlow("16/.42", 9), 0.42);
    EXPECT_DOUBLE_EQ(compensatedFlow("16/1.00", 9), 1); // characters "1.0"
    EXPECT_DOUBLE_EQ(compensatedFlow("Tavik Vek 2 lh", 2.3), 2.3);
    EXPECT_DOUBLE_EQ(compensatedFlow("16/", 9), 0);
}

TEST(DriplineTables, MarchesThatCannotEndLeaveBlankCells) {
    const MarchPipe pipe = model("Image2").pipe();
    MarchPipe noBore = pipe;
    noBore.innerDiameter = 0;
    struct Case {
        const char *what;
        std::string cell;
    };
    const Case cases[] = {
        {"K = 0", regularLengthText(0, 0.5, pipe, 20, false)},
        {"K < 0", regularLengthText(-1, 0.5, pipe, 20, false)},
        {"x = 0", regularLengthText(1, 0, pipe, 20, false)},
        {"x < 0", regularLengthText(1, -0.5, pipe, 20, true)},
        {"regular D = 0", regularLengthText(1, 0.5, noBore, 20, false)},
        {"flow 0", compensatedLengthText(0, pipe, 0.2, false)},
        {"flow < 0", compensatedLengthText(-1.6, pipe, 0.2, true)},
        {"compensated D = 0", compensatedLengthText(1.6, noBore, 0.2, false)},
        // A flow so small that the loss would take far beyond the cap.
        {"step cap", compensatedLengthText(1e-9, pipe, 0.2, false)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.cell, "") << c.what;
    // The text of a flow that reads 0 gives a table of blank lengths.
    const DriplineTable t = compensatedTable(compensatedFlow("16/abc", 0), pipe, false);
    for (const DriplineRowCells &row : t)
        EXPECT_EQ(row.right, "");
}

// Reference: for n emitters, lay the lateral out from its far end and work
// every head afresh from the far end, then ask whether the next emitter
// upstream still lies within 10 % of the last one. The march stops at the
// first n that fails; its length is the spacing added once per emitter passed
// (so that 325 spacings of 0.6 m read 194.99999... and show 194, as the
// table's own sum does).
double referenceRegularLength(const DriplineModel &m, double s, bool us) {
    const double c = us ? 0.333 : 0.3333;
    const double head0 = us ? 20 : 10;
    for (int n = 1;; ++n) {
        double head = head0, carried = 0, last = 0;
        for (int j = 1; j <= n; ++j) {
            const double q = m.emitterK * std::pow(head, m.emitterX);
            carried += q;
            if (j == 1)
                last = q;
            head += m.insertionC * std::pow(carried, m.insertionM) +
                    c * std::pow(carried, 1.852) * (s - 0.07 + m.lengthE) /
                        std::pow(m.innerDiameter, 4.872);
        }
        const double next = m.emitterK * std::pow(head, m.emitterX);
        if ((next - last) / next >= 0.1) {
            double length = 0;
            for (int j = 1; j < n; ++j)
                length += s;
            return length;
        }
    }
}

double referenceCompensatedLength(const DriplineModel &m, double flow, double s) {
    // Loss of a lateral of n emitters summed span by span: span j carries j emitters.
    for (int n = 1;; ++n) {
        double loss = 0;
        for (int j = 1; j <= n; ++j)
            loss += m.insertionC * std::pow(j * flow, m.insertionM) +
                    0.333 * std::pow(j * flow, 1.852) * (s - 0.07 + m.lengthE) /
                        std::pow(m.innerDiameter, 4.872);
        if (loss >= 15) {
            double length = 0;
            for (int j = 1; j <= n; ++j)
                length += s;
            return length;
        }
    }
}

TEST(DriplineTables, MarchesAgreeWithALateralRebuiltFromScratch) {
    for (const DriplineModel &m : driplineModels()) {
        SCOPED_TRACE(m.picture);
        for (bool us : {false, true}) {
            for (int i = 1; i <= kDriplineTableRows; ++i) {
                if (m.compensated()) {
                    const double flow = us ? 1.0 : m.emitterK; // gph in US units
                    const double s =
                        us ? (6.0 * i + 6) * 0.0254
                           : std::vector<double>{0.2, 0.3, 0.4, 0.5, 0.6, 0.8, 1, 1.2}[i - 1];
                    const double l =
                        referenceCompensatedLength(m, us ? flow * 1000 / 264 : flow, s);
                    const double shown = us ? std::floor(3.28084 * l + 0.5) : std::floor(l + 0.5);
                    EXPECT_EQ(compensatedLengthText(flow, m.pipe(), s, us),
                              std::to_string(int(shown)));
                } else {
                    const double spacing = regularSpacing(i, us);
                    const double l =
                        referenceRegularLength(m, us ? spacing * 0.0254 : spacing / 100, us);
                    const double shown = us ? std::floor(3.28084 * l + 0.5) : std::floor(l);
                    EXPECT_EQ(regularLengthText(m.emitterK, m.emitterX, m.pipe(), spacing, us),
                              std::to_string(int(shown)));
                }
            }
        }
    }
}

} // namespace
