/*
 * Pins down the start values, sizes and lifetime of the one state object that shared() returns.
 * The fixture resets it around each test, so a test may write into its fields without the next one
 * noticing. The earlier tests take the kinds of storage in turn: fixed-length texts, variants and
 * bounded arrays. The last one writes into samples of each, resets, and expects the same object
 * back with its start values. The references the tests hold therefore rely on the reset working in
 * place.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/shared_state.h"
#include "common/vbtext.h"

namespace {

class SharedStateTest : public ::testing::Test {
protected:
    // Reset on both sides: the object outlives a test, so values left by whatever ran earlier in
    // the process would otherwise reach the first check here, and values written here would leak
    // onwards.
    void SetUp() override { resetSharedState(); }
    void TearDown() override { resetSharedState(); }
};

// An untouched fixed text holds N NULs, which Trim keeps, so it is not the
// empty text; written once with "" it becomes N blanks and trims to "".
TEST_F(SharedStateTest, FixedTextsStartNulFilled) {
    SharedState &s = shared();
    struct Case {
        const char *name;
        // Brace initialisation keeps whatever this binds to alive as long as the table, so the
        // reference holds throughout the loop.
        const std::string &value;
        std::size_t size;
    };
    const Case cases[] = {
        {"DistributionFileName", s.DistributionFileName, 50},
        {"SelectedModel", s.SelectedModel, 20},
        {"Nozzle1", s.Nozzle1, 5},
        {"SelectedDischargeText", s.SelectedDischargeText, 6},
        {"ProductTitle", s.ProductTitle, 100},
        {"SelectedPipeID", s.SelectedPipeID, 6},
        {"ReturnTag", s.ReturnTag, 10},
        {"MediaFlag", s.MediaFlag, 6},
        {"TabItem", s.TabItem, 365},
        {"FeaturesFileName", s.FeaturesFileName, 9},
        {"DistributionRecord", s.DistributionRecord, 730},
        {"ArchiveRecordBuffer", s.ArchiveRecordBuffer, 500},
        {"PatternCellText", s.PatternCellText, 4},
        {"WallDistanceText", s.WallDistanceText, 8},
        {"ScratchText", s.ScratchText, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The comparison covers the length as well as the content, so a field declared one
        // character longer or shorter than the table says fails here.
        EXPECT_EQ(c.value, std::string(c.size, '\0'));
        EXPECT_EQ(Trim(c.value), std::string(c.size, '\0'));
        // The consequence for callers: comparing a trimmed text with "" does not recognise a field
        // that was never written.
        EXPECT_NE(Trim(c.value), "");
    }

    // Has to come after the loop, which needs ReturnTag still unwritten.
    s.ReturnTag = "";
    EXPECT_EQ(Trim(s.ReturnTag.str()), "");
}

TEST_F(SharedStateTest, LongValueIsCutToTheFixedLength) {
    // Sixteen characters go into a field of fifteen, so only the final "a" is lost, and no error
    // is raised.
    shared().SelectedPipeStandard = "P.V.C Linha Fixa";
    EXPECT_EQ(shared().SelectedPipeStandard.str(), "P.V.C Linha Fix");
}

// Variants start empty and read as 0: an untouched UnitSystem selects metric.
TEST_F(SharedStateTest, VariantsStartEmpty) {
    const SharedState &s = shared();
    for (const Variant *v : {&s.ProductCode, &s.EmitterK, &s.LateralInnerDiameter, &s.UnitSystem,
                             &s.HelpLevel, &s.OfferDischarge, &s.PageNumber, &s.ToggleCount}) {
        // Both checks are needed: a stored 0 would also read as 0.0, but it would no longer be
        // empty.
        EXPECT_TRUE(v->isEmpty());
        EXPECT_EQ(v->num(), 0.0);
    }
    EXPECT_FALSE(s.UnitSystem > Variant(0));
}

TEST_F(SharedStateTest, ArraysHaveTheirBoundsAndStartEmpty) {
    // upper() is the last valid index, not the count: 11 for HelpSavedVisibility means twelve
    // slots, 0 to 11.
    SharedState &s = shared();

    // One-dimensional arrays: last index in, one past it and -1 throw.
    EXPECT_EQ(s.ProfileElevationText.upper(), 3000);
    EXPECT_EQ(s.ProfileSegmentLength.upper(), 15);
    EXPECT_EQ(s.SegmentElevationText.upper(), 65);
    EXPECT_EQ(s.HelpSavedVisibility.upper(), 11);
    EXPECT_EQ(s.CellValueList.upper(), 3600);
    EXPECT_EQ(s.CellValueList2.upper(), 900);
    EXPECT_EQ(s.TreeSettings.upper(), 20);
    EXPECT_EQ(s.RadialProfile.upper(), 100);
    EXPECT_EQ(s.ColorClassCounts.upper(), 8);
    EXPECT_EQ(s.PrintRowTexts.upper(), 9);
    EXPECT_EQ(s.HelpSavedVisibility.lower(), 0);
    EXPECT_TRUE(s.ProfileElevationText(3000).empty());
    EXPECT_TRUE(s.HelpSavedVisibility(11).isEmpty());
    EXPECT_THROW(s.ProfileElevationText(3001), std::out_of_range);
    EXPECT_THROW(s.HelpSavedVisibility(12), std::out_of_range);
    EXPECT_THROW(s.RadialProfile(-1), std::out_of_range);

    // Two-dimensional arrays: the far corner is in, one past either bound throws.
    struct Case2 {
        const char *name;
        // Each "past" probe oversteps one bound and leaves the other index at 0, so a failure
        // tells which dimension is wrong. For NozzleTable, (3, 51) is in, while (4, 0) and (0, 52)
        // are out.
        bool inCorner, pastFirst, pastSecond;
    };
    using NT = decltype(s.NozzleTable);
    using PCL = decltype(s.PipeClassList);
    using RT = decltype(s.RequirementsTable);
    using WG = decltype(s.WorkGridA);
    using ML = decltype(s.MainLineValues);
    const Case2 cases[] = {
        {"NozzleTable", NT::inBounds(3, 51), NT::inBounds(4, 0), NT::inBounds(0, 52)},
        {"PipeClassList", PCL::inBounds(51, 3), PCL::inBounds(52, 0), PCL::inBounds(0, 4)},
        {"RequirementsTable", RT::inBounds(21, 2), RT::inBounds(22, 0), RT::inBounds(0, 3)},
        {"WorkGridA", WG::inBounds(60, 60), WG::inBounds(61, 0), WG::inBounds(0, 61)},
        {"MainLineValues", ML::inBounds(18, 201), ML::inBounds(19, 0), ML::inBounds(0, 202)},
    };
    for (const Case2 &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.inCorner);
        EXPECT_FALSE(c.pastFirst);
        EXPECT_FALSE(c.pastSecond);
    }
    // inBounds only answers a question; from here on the elements themselves are reached,
    // including arrays that the table leaves out, such as ZonesGrid.
    EXPECT_TRUE(s.NozzleTable(3, 51).empty());
    EXPECT_TRUE(s.PipeClassList(51, 3).empty());
    EXPECT_TRUE(s.MainLineTexts(18, 201).empty());
    EXPECT_TRUE(s.ZonesGrid(60, 60).isEmpty());
    EXPECT_THROW(s.PipeClassList(52, 1), std::out_of_range);
    EXPECT_THROW(s.NozzleTable(1, 52), std::out_of_range);
    EXPECT_THROW(s.OverlapGrid(-1, 0), std::out_of_range);
    EXPECT_THROW(s.MainLineValues(0, 202), std::out_of_range);
}

TEST_F(SharedStateTest, ValuesCarryOverUntilResetRestoresStartValues) {
    SharedState &s = shared();
    s.UnitSystem = 1.5;
    s.SelectedPipeOD = "32 mm";
    s.HelpSavedVisibility(10) = 1;
    s.NozzleTable(3, 1) = "2.3";
    // The far corner is used so that a reset which stopped short of the last element would show.
    s.WorkGridF(60, 60) = 7;
    s.MainLineTexts(0, 0) = "x";

    // The one instance: a second call sees the same values.
    EXPECT_EQ(&shared(), &s);
    EXPECT_EQ(shared().UnitSystem.num(), 1.5);

    resetSharedState();
    EXPECT_EQ(&shared(), &s);
    EXPECT_TRUE(s.UnitSystem.isEmpty());
    // The text must be back to never written, not merely blank, since Trim tells the two apart.
    EXPECT_TRUE(s.SelectedPipeOD.isUntouched());
    EXPECT_TRUE(s.HelpSavedVisibility(10).isEmpty());
    EXPECT_TRUE(s.NozzleTable(3, 1).empty());
    EXPECT_TRUE(s.WorkGridF(60, 60).isEmpty());
    EXPECT_TRUE(s.MainLineTexts(0, 0).empty());
    // The array keeps its full extent after the reset.
    EXPECT_TRUE(s.HelpSavedVisibility(11).isEmpty());
}

} // namespace
