/*
 * Keeps the constants and texts of the regular and pressure-compensated driplines in one table,
 * keyed by the picture that is clicked. A click's picture name goes through driplineModelOf to a
 * row, and storeDriplineModel copies that row into the shared state, where the table routines read
 * it. The numbers do not depend on the unit system, which selects only the title and the model
 * text.
 */
#include "catalogue/dripline_models.h"

namespace {
// Insertion losses of the 16 mm and 20 mm regular and compensated pipes.
constexpr double kRegular16C = 1.8113e-07, kRegular16M = 1.680409;
constexpr double kRegular20C = 2.5314e-07, kRegular20M = 1.458022;
// The compensated pipes have loss constants of their own, so a 16 mm row must take the pair of its
// kind and not just of its size.
constexpr double kPc16C = 1.53491e-07, kPc16M = 2.07356;
constexpr double kPc20C = 9.780034e-08, kPc20M = 1.916855;
} // namespace

// The table is built on the first call and lives until the program ends, so references and
// pointers to its rows stay valid.
const std::array<DriplineModel, kDriplineModels> &driplineModels() {
    // Rows are positional in the member order of DriplineModel. Emitter flow is K * h^x: Image2 at
    // 10 m gives 0.3199 * 10^0.4974, about 1.0 l/h, while x = 0 makes the flow equal to K at any
    // pressure. Fewer rows than kDriplineModels would leave entries with a null picture, which
    // driplineModelOf must not compare.
    static const std::array<DriplineModel, kDriplineModels> models{{
        {"Image2",
         0.3199263835,
         0.4974062124,
         13.9,
         kRegular16C,
         kRegular16M,
         0,
         16.1,
         "161",
         {"16/1", " Vek 4735  16/1 l/h", " 16 mm  1 l/h Dripline"},
         {"16/.3", " Vek 4735  16/.3 gph ", "16mm  .3 gph Dripline"}},
        {"Image4",
         1.129721,
         0.503245216,
         13.8,
         kRegular16C,
         kRegular16M,
         0,
         16.4,
         "164",
         {"16/4", " Vek 4735 16/4 l/h", "16 mm  4 l/h Dripline"},
         {"16/1", " Vek 4735 16/1 gph ", "16mm  1 gph Dripline"}},
        {"Image5",
         0.657349426774206,
         0.483091350290544,
         13.8,
         kRegular16C,
         kRegular16M,
         0,
         16.2,
         "162",
         {"16/2", " Vek 4735 16/2 l/h", "16 mm  2 l/hr. Dripline"},
         {"16/.5", " Vek 4735 16/0.5 gph ", "16mm  0.5 gph Dripline"}},
        {"Image7",
         0.497601859723008,
         0.528228559794379,
         18,
         kRegular20C,
         kRegular20M,
         0,
         20.2,
         "202",
         {"20/2", " Vimro Vek  20/2 l/h", "20 mm  2 l/h Dripline"},
         {"20/.5", " Vimro  20/.5 gph ", "20mm  .5 gph Dripline"}},
        {"Image8",
         1.6,
         0,
         13.9,
         kPc16C,
         kPc16M,
         0.02,
         0,
         "1616",
         {"16/1.6", " Vimro  16/1.6 l/h PC ",
          " 16 mm  Pressure Compensated Dripline  1.6 l/h (black)"},
         {"16/.42", " Vimro  16/.42 gph PC ",
          " 16 mm  Pressure Compensated Dripline  .42 gph (black)"}},
        {"Image9",
         2.1,
         0,
         13.9,
         kPc16C,
         kPc16M,
         0.02,
         0,
         "1621",
         {"16/2.1", " Vimro  16/2.1 l/h PC ",
          " 16 mm  Pressure Compensated Dripline  2.1 l/h (blue)"},
         {"16/.55", " Vimro  16/.55 gph PC",
          " 16 mm  Pressure Compensated Dripline  .55 gph (black)"}},
        {"Image11",
         3.8,
         0,
         13.9,
         kPc16C,
         kPc16M,
         0.02,
         0,
         "1638",
         {"16/3.8", " Vimro  16/3.8 l/h PC ",
          " 16 mm  Pressure Compensated Dripline  3.8 l/h (orange)"},
         {"16/1.00", " Vimro  16/1.00 gph PC ",
          " 16 mm  Pressure Compensated Dripline  1.00 gph (black)"}},
        {"Image12",
         1.6,
         0,
         17.5,
         kPc20C,
         kPc20M,
         0.02,
         0,
         "2016",
         {"20/1.6", " Vimro  20/1.6 l/h PC ",
          " 20 mm  Pressure Compensated Dripline  1.6 l/h (black)"},
         {"20/.42", " Vimro  20/.42 gph PC ",
          " 20 mm  Pressure Compensated Dripline  .42 gph (black)"}},
        {"Image13",
         2.2,
         0,
         18,
         kPc20C,
         kPc20M,
         0.02,
         0,
         "2022",
         {"20/2.2", " Vimro  20/2.2 l/h PC ",
          " 20 mm  Pressure Compensated Dripline  2.2 l/h (blue)"},
         {"20/.58", " Vimro  20/.58 gph PC ",
          " 20 mm  Pressure Compensated Dripline  .58 gph (black)"}},
        {"Image14",
         3.8,
         0,
         18,
         kPc20C,
         kPc20M,
         0.02,
         0,
         "2038",
         {"20/3.8", " Vimro  20/3.8 l/h PC ",
          " 20 mm  Pressure Compensated Dripline  3.8 l/h (orange)"},
         {"20/1.00", " Vimro  20/1.00 gph PC ",
          " 20 mm  Pressure Compensated Dripline  1.00 gph (black)"}},
    }};
    return models;
}

// The match is exact and case-sensitive, and a name without a row, such as "Image3", gives null.
// The caller must test for that, as modelClick does.
const DriplineModel *driplineModelOf(const std::string &picture) {
    for (const DriplineModel &m : driplineModels())
        if (picture == m.picture)
            return &m;
    return nullptr;
}

// EmitterFlow is not written here; for a compensated model Form5cd::fillCompensatedTable settles
// it afterwards from the model text stored below.
void storeDriplineModel(SharedState &s, const DriplineModel &m, bool inUS) {
    s.EmitterK = m.emitterK;
    s.EmitterX = m.emitterX;
    s.LateralInnerDiameter = m.innerDiameter;
    s.InsertionLossCoefficient = m.insertionC;
    s.InsertionLossExponent = m.insertionM;
    s.SpacingLengthCorrection = m.lengthE;
    // Timer1_Timer compares this with 0 to choose the tables, so a regular model must never carry
    // 0 here.
    s.ProductCode = m.productCode;
    s.SeriesFileName = m.featuresCode;
    // Wrapping the name in a string compares the characters; two plain char pointers would compare
    // addresses. Every other model leaves ModelCode as it was before the call.
    if (std::string(m.picture) == "Image11")
        s.ModelCode = "mev1";
    s.ProductTitle = m.texts(inUS).title;
    s.SelectedModel = m.texts(inUS).model;
}
