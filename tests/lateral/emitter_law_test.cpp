/*
 * Holds the emitter flow formulas and nozzle tables to fixed numbers, then checks how setUpProduct
 * turns a chosen product into the constants a lateral is computed with. Each set-up test fills a
 * SharedState and a LateralBoxes first and then calls setUpProduct. The call writes the emitter
 * law, bore and insertion loss back into the SharedState, and returns a status with the nozzle
 * text and pipe size. A product whose nozzle box is read as a flow ends with ProductCode 0,
 * exponent 0 and that flow as its coefficient. Products with neither a law nor such a flow must
 * come back with a refusing status.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/shared_state.h"
#include "lateral/emitter_law.h"
#include "lateral/lateral_inputs.h"

TEST(EmitterLaw, OrificeAndEquivalentNozzle) {
    // The bore areas add, so the diameters combine as a root of squares: sqrt(4 * 4 + 3 * 3) = 5.
    EXPECT_DOUBLE_EQ(equivalentNozzleDiameter(4, 3), 5);
    EXPECT_DOUBLE_EQ(equivalentNozzleDiameter(4, 0), 4); // a blank second box
    EXPECT_NEAR(orificeFlow(5, 30).value(), 1595.24, 0.005);
    EXPECT_FALSE(orificeFlow(5, -1));
    // The law is k * h^x: 20^0.5134 is about 4.656, times 16.2087 gives 75.46.
    EXPECT_NEAR(powerLawFlow(16.20871575, 0.5134313007, 20).value(), 75.4637, 5e-4);
    EXPECT_FALSE(powerLawFlow(2, 0.5, -1)); // a negative head has no fractional power
    // With exponent 0 the flow is k at any head, even a negative one, which is how a nominal-flow
    // product keeps its flow.
    EXPECT_EQ(powerLawFlow(2, 0, -1).value(), 2);
}

TEST(EmitterLaw, TablesMatchOnExactNozzleValues) {
    EXPECT_FALSE(microSprinklerLaw(1.7)); // the micro table has no 1.7
    EXPECT_EQ(microSprinklerLaw(1.4)->x, microSprinklerLaw(1.5)->x);
    EXPECT_DOUBLE_EQ(microSprinklerLaw(2.3)->k, 50.7792);
    EXPECT_DOUBLE_EQ(miniSprinklerLaw(2.2)->k, 46.875);
    EXPECT_FALSE(miniSprinklerLaw(1.2));
    EXPECT_DOUBLE_EQ(familyLaw("Belkor", 2.8)->x, 0.496787295);
    // This exponent differs from the 2.8 mm one only by 6e-10, yet EXPECT_DOUBLE_EQ allows just 4
    // units in the last place, so the two rows cannot share one value.
    EXPECT_DOUBLE_EQ(familyLaw("Belkor", 1.7)->x, 0.4967872956);
    EXPECT_DOUBLE_EQ(familyLaw("Daventa", 9.9)->k, 72.22620016); // one law for every nozzle
    EXPECT_FALSE(familyLaw("Garnoli", 1.6));
    EXPECT_FALSE(familyLaw("garnoli", 1.5)); // family names are case-sensitive
    EXPECT_DOUBLE_EQ(model659Diameter(4).value(), 2.4722);
    EXPECT_FALSE(model659Diameter(5));
    EXPECT_FALSE(model659Diameter(7));
}

// The product set-up on its own: what it leaves for each kind of product.
TEST(ProductSetup, ConstantsByProduct) {
    // Rows fill these by position, so the order of the fields matters. A k of 0 means the
    // coefficient is not checked, as in the two model 659 rows.
    struct Expect {
        double code, category, k, x, D, c, m, e;
        const char *nozzleText;
    };
    struct Case {
        const char *what;
        std::function<void(SharedState &, LateralBoxes &)> configure;
        Expect want;
    };
    // Starts from a non-zero loss coefficient, exponent and length term, so that the rows can tell
    // a value left alone (25 mm) from one replaced (20 mm) or cleared (32 mm, coefficient only).
    const auto buttonDripper = [](const char *pipe) {
        return [pipe](SharedState &s, LateralBoxes &b) {
            s.SelectedModel = "Tavik Vek 2 lh";
            s.ProductCode = 0;
            s.SelectedPipeID = pipe;
            s.InsertionLossCoefficient = 5e-6;
            s.InsertionLossExponent = 1.2;
            s.SpacingLengthCorrection = 0.02;
            b.Text11 = "2";
            b.txtd = "16";
        };
    };
    // The box repeats the nozzle, 1.2, and lies below the table's 2.3, so it is read as a nozzle
    // and the law comes from the 1.2 row. Cases that need something else overwrite these fields
    // afterwards.
    const auto micro = [](const char *pipe) {
        return [pipe](SharedState &s, LateralBoxes &b) {
            s.ProductCode = 3970;
            s.ModelCode = "39702";
            s.Nozzle1 = "1.2";
            s.SelectedPipeID = pipe;
            s.NozzleTable(3, 1) = "2.3";
            b.Text11 = "1.2";
        };
    };
    const Case cases[] = {
        {"button dripper on 25 mm keeps its insertion loss",
         buttonDripper("25"),
         {0, 0, 2, 0, 25, 5e-6, 1.2, 0.02, "0"}},
        {"button dripper on 20 mm", buttonDripper("20"), {0, 0, 2, 0, 20, 1e-07, 1.4, 0.07, "0"}},
        {"button dripper on 32 mm loses c only",
         buttonDripper("32"),
         {0, 0, 2, 0, 32, 0, 1.2, 0.02, "0"}},
        {"micro-sprinkler on a 13 mm pipe",
         micro("13"),
         {3970, 3, 16.20871575, 0.5134313007, 12.9, 0, 0, 0, "1.2"}},
        {"micro-sprinkler on a 10 mm pipe",
         micro("10"),
         {3970, 3, 16.20871575, 0.5134313007, 10, 1.444e-05, 1.371, 0, "1.2"}},
        {"model 659 nozzle number 4",
         [](SharedState &s, LateralBoxes &b) {
             s.ProductCode = 33;
             s.SelectedModel = "659";
             s.SelectedPipeID = "56.4";
             s.NozzleTable(3, 1) = "25";
             b.Text11 = "4";
         },
         {33, 3, 0, 0, 56.4, 0, 0, 0, "2.4722"}},
        {"model 659 nozzle number 5 is kept",
         [](SharedState &s, LateralBoxes &b) {
             // Number 5 has no diameter in model659Diameter, so the nozzle text comes out as "0",
             // while the product code stays 33 instead of turning into a nominal flow.
             s.ProductCode = 33;
             s.SelectedModel = "659";
             s.SelectedPipeID = "56.4";
             s.NozzleTable(3, 1) = "25";
             b.Text11 = "5";
         },
         {33, 3, 0, 0, 56.4, 0, 0, 0, "0"}},
        {"nozzle box above the catalogue's nozzles is a flow",
         [micro](SharedState &s, LateralBoxes &b) {
             // The base set-up must run first, since it would put the box back to 1.2. 40 is above
             // the table's 2.3, so it becomes k = 40 with exponent 0.
             micro("20.8")(s, b);
             b.Text11 = "40";
         },
         {0, 3, 40, 0, 20.8, 0, 0, 0, "40"}},
        {"Belkor nozzle box above 5 is a flow",
         [](SharedState &s, LateralBoxes &b) {
             s.ProductCode = 681;
             s.ModelCode = "Belkor";
             s.Nozzle1 = "2";
             s.SelectedPipeID = "20.8";
             // The box's 20 is below this 25, so the comparison with the table alone would not
             // make it a flow; the family's own limit of 5 does.
             s.NozzleTable(3, 1) = "25";
             b.Text11 = "20";
         },
         {0, 3, 20, 0, 20.8, 1.444e-05, 1.371, 0, "2"}},
        {"micro-sprinkler without a table row but with a flow",
         [micro](SharedState &s, LateralBoxes &b) {
             micro("20.8")(s, b);
             s.Nozzle1 = "1.7";
             // The table value is raised to 10 so that the box's 6 does not pass for a flow by
             // exceeding it; the missing 1.7 row is what leads to the nominal flow here.
             s.NozzleTable(3, 1) = "10";
             b.Text11 = "6";
         },
         {0, 3, 6, 0, 20.8, 0, 0, 0, "1.7"}},
    };
    for (const Case &c : cases) {
        // A fresh state for each case, because setUpProduct writes its results into it and
        // leftovers would leak into the next row.
        SharedState s;
        s.DistributionFileName = "zradus";
        LateralBoxes b;
        c.configure(s, b);
        const ProductSetup out = setUpProduct(s, b);
        SCOPED_TRACE(c.what);
        EXPECT_EQ(out.status, ProductSetupStatus::Ready);
        EXPECT_EQ(s.ProductCode.num(), c.want.code);
        EXPECT_EQ(s.CategoryOrLayout.num(), c.want.category);
        if (c.want.k != 0) {
            EXPECT_DOUBLE_EQ(s.EmitterK.num(), c.want.k);
        }
        EXPECT_DOUBLE_EQ(s.EmitterX.num(), c.want.x);
        EXPECT_DOUBLE_EQ(s.LateralInnerDiameter.num(), c.want.D);
        EXPECT_DOUBLE_EQ(s.InsertionLossCoefficient.num(), c.want.c);
        EXPECT_DOUBLE_EQ(s.InsertionLossExponent.num(), c.want.m);
        EXPECT_DOUBLE_EQ(s.SpacingLengthCorrection.num(), c.want.e);
        EXPECT_EQ(out.nozzleDiameterText, c.want.nozzleText);
        if (c.want.code == 0) {
            // A nominal-flow product starts from its nominal flow, however the
            // code turned 0.
            EXPECT_DOUBLE_EQ(s.EmitterFlow.num(), c.want.k);
            EXPECT_DOUBLE_EQ(s.SelectedDischarge.num(), c.want.k);
            EXPECT_EQ(s.TargetPercent.num(), 1);
        }
    }
}

TEST(ProductSetup, NominalFlowInUsUnitsIsGallonsPerHour) {
    SharedState s;
    s.UnitSystem = 1.5;
    s.ProductCode = 3970;
    // The box's 10 exceeds this 2.3, so the sprinkler turns into a nominal-flow product before the
    // units matter.
    s.NozzleTable(3, 1) = "2.3";
    s.SelectedPipeID = "23.5";
    LateralBoxes b;
    b.Text11 = "10";
    setUpProduct(s, b);
    EXPECT_EQ(s.ProductCode.num(), 0);
    // 10 gallons per hour at 264 gallons to 1000 litres is about 37.88 l/h.
    EXPECT_EQ(s.EmitterK.num(), 10.0 * 1000 / 264);
    // The reference discharge is that flow in l/h too, not the box's gph.
    EXPECT_EQ(s.SelectedDischarge.num(), 10.0 * 1000 / 264);
}

TEST(ProductSetup, EmptyNominalFlowDefaultsTo2Point2) {
    SharedState s;
    s.ProductCode = 0;
    s.CategoryOrLayout = 0;
    LateralBoxes b;
    // Text11 is not filled in here, so the 2.2 comes from the set-up itself; with txtd blank as
    // well, the pipe size is expected to be 20.
    b.Option8 = true;
    b.txtd = "";
    const ProductSetup out = setUpProduct(s, b);
    EXPECT_EQ(s.EmitterK.num(), 2.2);
    EXPECT_EQ(s.EmitterFlow.num(), 2.2);
    EXPECT_EQ(out.pipeSizeNumber, 20);
}

// Products whose set-up finds no law would start over without end.
TEST(ProductSetup, ProductsWithoutALawAreRefused) {
    {
        SharedState s; // micro-sprinkler nozzle 1.7 has no row and the box holds no flow
        s.ProductCode = 3970;
        s.ModelCode = "39702";
        s.Nozzle1 = "1.7";
        s.SelectedPipeID = "20.8";
        s.NozzleTable(3, 1) = "2.3";
        LateralBoxes b;
        // Unlike the 6 in the accepted case above, 1.7 is not taken as a flow, so nothing is left
        // to compute with.
        b.Text11 = "1.7";
        EXPECT_EQ(setUpProduct(s, b).status, ProductSetupStatus::NoMicroSprinklerLaw);
    }
    {
        SharedState s; // agricultural sprinkler in the archive without a family
        s.DistributionFileName = "piszov";
        s.ProductCode = 33;
        s.ModelCode = "178";
        LateralBoxes b;
        b.Text11 = "4";
        EXPECT_EQ(setUpProduct(s, b).status, ProductSetupStatus::NoArchiveSprinklerLaw);
    }
}
