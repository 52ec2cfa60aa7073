// Catalogue data held in the program, compared cell by cell with tables
// transcribed here independently: the constants of the ten regular and
// pressure-compensated driplines, the swivels' test numbers and the 4731 and
// 4732 colour tables. A planted typo in any cell fails here.
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "catalogue/dripline_models.h"
#include "catalogue/micro_models.h"

namespace {

// Each row is looked up by its picture name and its eight values are compared one by one, so a
// failure points to a single cell of a single model.
TEST(TranscribedTables, DriplineConstants) {
    struct Row {
        const char *picture;
        // The rows below are filled by position. These seven are all doubles, so two swapped
        // columns would still compile; keep the order k, x, diameter, c, m, e, productCode.
        double k, x, diameter, c, m, e, productCode;
        const char *featuresCode;
    };
    // Rows with a nonzero x have e 0 and a nonzero product code. Rows with x 0 have e 0.02 and
    // product code 0, as in Image8: k 1.6, x 0, e 0.02, features code "1616".
    const Row rows[] = {
        {"Image2", 0.3199263835, 0.4974062124, 13.9, 1.8113e-07, 1.680409, 0, 16.1, "161"},
        {"Image4", 1.129721, 0.503245216, 13.8, 1.8113e-07, 1.680409, 0, 16.4, "164"},
        {"Image5", 0.657349426774206, 0.483091350290544, 13.8, 1.8113e-07, 1.680409, 0, 16.2,
         "162"},
        {"Image7", 0.497601859723008, 0.528228559794379, 18, 2.5314e-07, 1.458022, 0, 20.2, "202"},
        {"Image8", 1.6, 0, 13.9, 1.53491e-07, 2.07356, 0.02, 0, "1616"},
        {"Image9", 2.1, 0, 13.9, 1.53491e-07, 2.07356, 0.02, 0, "1621"},
        {"Image11", 3.8, 0, 13.9, 1.53491e-07, 2.07356, 0.02, 0, "1638"},
        {"Image12", 1.6, 0, 17.5, 9.780034e-08, 1.916855, 0.02, 0, "2016"},
        {"Image13", 2.2, 0, 18, 9.780034e-08, 1.916855, 0.02, 0, "2022"},
        {"Image14", 3.8, 0, 18, 9.780034e-08, 1.916855, 0.02, 0, "2038"},
    };
    // The loop only looks up the pictures listed here, so a model added to the catalogue without a
    // row would go unnoticed but for this count.
    ASSERT_EQ(std::size(rows), driplineModels().size());
    for (const Row &r : rows) {
        SCOPED_TRACE(r.picture);
        const DriplineModel *m = driplineModelOf(r.picture);
        // A fatal check, because the lines below read through the pointer. It ends the whole test,
        // so the rows after a missing picture are not compared.
        ASSERT_NE(m, nullptr);
        // The doubles are compared exactly. The same decimal literal gives the same double on both
        // sides, while a tolerance could let a typo in a late digit pass, as in 0.657349426774206.
        EXPECT_EQ(m->emitterK, r.k);
        EXPECT_EQ(m->emitterX, r.x);
        EXPECT_EQ(m->innerDiameter, r.diameter);
        EXPECT_EQ(m->insertionC, r.c);
        EXPECT_EQ(m->insertionM, r.m);
        EXPECT_EQ(m->lengthE, r.e);
        EXPECT_EQ(m->productCode, r.productCode);
        // Compares the characters; a plain equality of two char pointers would compare addresses.
        EXPECT_STREQ(m->featuresCode, r.featuresCode);
    }
}

TEST(TranscribedTables, SwivelTestNumbers) {
    using Codes = std::vector<std::pair<int, int>>;
    struct Swivel {
        int picture;
        const char *table;
        const char *model;
        // Listed by ascending grid row, and the order counts, since the test compares entry by
        // entry.
        Codes codes; // (grid row, test number)
    };
    // Test numbers need not be unique or rise with the row: "smallswi" has 346 at rows 28 and 43,
    // and "upswi" goes from 501 at row 60 back to 481 at row 64.
    const Swivel swivels[] = {
        {33,
         "onsiswi",
         "Garnoli_On Sided",
         {{2, 290},
          {3, 291},
          {7, 292},
          {8, 293},
          {12, 296},
          {13, 298},
          {17, 299},
          {18, 301},
          {22, 302},
          {23, 304},
          {27, 305},
          {28, 307},
          {33, 308},
          {38, 309},
          {43, 311},
          {48, 312}}},
        {34,
         "smallswi",
         "Garnoli_Small Swivel",
         {{2, 313},
          {3, 314},
          {7, 315},
          {8, 316},
          {12, 320},
          {13, 321},
          {17, 330},
          {18, 331},
          {22, 340},
          {23, 341},
          {27, 345},
          {28, 346},
          {39, 329},
          {41, 336},
          {43, 346},
          {45, 353}}},
        {35,
         "antiant",
         "Garnoli_Anti Ant",
         {{2, 276},
          {3, 277},
          {7, 278},
          {8, 279},
          {12, 280},
          {13, 281},
          {17, 282},
          {18, 283},
          {22, 284},
          {23, 285},
          {27, 286},
          {28, 287},
          {32, 288},
          {33, 289}}},
        {36,
         "bigswi",
         "Garnoli_Big Swivel",
         {{17, 266},
          {18, 267},
          {22, 268},
          {23, 269},
          {27, 270},
          {28, 271},
          {32, 272},
          {33, 273},
          {37, 274},
          {38, 275}}},
        {37,
         "upswi",
         "Garnoli_Upside Down",
         {{2, 363},  {3, 364},  {4, 365},  {7, 375},  {8, 376},  {9, 377},  {12, 387}, {13, 388},
          {14, 389}, {17, 399}, {18, 400}, {19, 401}, {22, 411}, {23, 412}, {24, 413}, {27, 423},
          {28, 424}, {29, 425}, {32, 435}, {33, 436}, {34, 437}, {37, 447}, {38, 448}, {39, 449},
          {42, 459}, {43, 460}, {44, 461}, {47, 471}, {48, 472}, {49, 473}, {54, 477}, {56, 485},
          {58, 493}, {60, 501}, {64, 481}, {66, 489}, {68, 497}, {70, 505}}},
    };
    for (const Swivel &s : swivels) {
        SCOPED_TRACE(s.table);
        const GarnoliPart *p = findGarnoliPart(s.picture);
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->table, s.table);
        ASSERT_NE(p->model, nullptr);
        EXPECT_STREQ(p->model, s.model);
        // Must come before the loop, which indexes both lists by the length of the one here; a
        // shorter catalogue list would be read past its end.
        ASSERT_EQ(p->codes.size(), s.codes.size());
        for (std::size_t i = 0; i < s.codes.size(); ++i) {
            // A wrong grid row is reported by its place in the list, a wrong test number by the
            // grid row expected there.
            EXPECT_EQ(p->codes[i].first, s.codes[i].first) << "entry " << i;
            EXPECT_EQ(p->codes[i].second, s.codes[i].second) << "row " << s.codes[i].first;
        }
    }
    // The six nozzle and spreader parts carry no test numbers.
    for (int picture = 27; picture <= 32; ++picture) {
        const GarnoliPart *p = findGarnoliPart(picture);
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->codes.empty()) << picture;
        // The model must be a null pointer here; an empty string would fail.
        EXPECT_EQ(p->model, nullptr) << picture;
    }
}

// Rows 1, 3, ..., 13 of each colour: wetted diameter (m) and test number;
// "" an empty cell, " " a cell of one blank.
TEST(TranscribedTables, ColourDiametersAndTestNumbers) {
    // Index i in both arrays stands for grid row 2i + 1, so the seven entries cover rows 1 to 13.
    struct Colour {
        const char *label;
        const char *diameter[7];
        const char *code[7];
    };
    // The position in this array is the colour number handed to colourCells, so the order Ora.,
    // Bla., Blu., Red, Gre. must stay. "4731 Red" has no closing point, unlike "4732 Red." below.
    const Colour c4731[5] = {
        {"4731 Ora.", {"2.5", "2.5", "2.5", "", "", "", ""}, {"50", "51", "62", "", "", "", ""}},
        {"4731 Bla.",
         {"3.5", "4.0", "4.0", "5.0", "5.0", "5.5", "5.5"},
         {"2", "4", "6", "8", "10", "12", "14"}},
        {"4731 Blu.",
         {"", "4.5", "4.5", "5.0", "5.5", "6.0", "6.5"},
         {"", "18", "20", "22", "24", "26", "28"}},
        {"4731 Red",
         {"", "", "", "6.5", "6.0", "6.5", "7.5"},
         {"", "", "", "45", "46", "47", "49"}},
        {"4731 Gre.",
         {"4.0", "4.0", "4.5", "5.0", "5.0", "5.0", "5.0"},
         {" ", "28", "30", "33", "36", "39", "42"}},
    };
    const Colour c4732[5] = {
        {"4732 Ora.",
         {"3.0", "3.0", "3.5", "4.0", "4.5", "", ""},
         {"76", "77", "78", "79", "80", "", ""}},
        {"4732 Bla.",
         {"3.5", "3.5", "4.0", "4.5", "5.0", "5.0", "5.5"},
         {"55", "56", "57", "58", "59", "60", "61"}},
        {"4732 Blu.",
         {"4.0", "4.5", "5.0", "5.0", "5.5", "6.0", "6.5"},
         {"62", "63", "64", "65", "66", "67", "68"}},
        {"4732 Red.",
         {"4.5", "5.0", "5.0", "6.0", "6.5", "7.0", "7.5"},
         {"69", "70", "71", "72", "73", "74", "75"}},
        {"4732 Gre.",
         {"5.0", "5.5", "5.5", "6.5", "6.5", "6.5", "6.5"},
         {" ", " ", " ", " ", " ", " ", " "}},
    };
    // Inside std::pair both arrays decay to pointers, which gives the two pairs one type but loses
    // the length; hence the fixed 5 in the loop below.
    for (const auto &[series, table] : {std::pair{"4731", c4731}, std::pair{"4732", c4732}})
        for (int colour = 0; colour < 5; ++colour) {
            const Colour &want = table[colour];
            SCOPED_TRACE(want.label);
            // Only the cells given for a last argument of false are compared in this test.
            const ColourCells got = colourCells(series, colour, false);
            EXPECT_EQ(got.label, want.label);
            for (int i = 0; i < 7; ++i) {
                // For 4731 Blu., i = 1 is row 3, with diameter "4.5" and test number "18".
                EXPECT_EQ(got.diameter[i], want.diameter[i]) << "row " << 2 * i + 1;
                EXPECT_EQ(got.code[i], want.code[i]) << "row " << 2 * i + 1;
            }
        }
}

} // namespace
