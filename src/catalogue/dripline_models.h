#pragma once
// The regular and pressure-compensated driplines of the catalogue: each
// model's emitter law, pipe constants, features code and its texts in metric
// and US units, and the writes of a model choice into the shared state.

#include <array>
#include <string>

#include "app/shared_state.h"
#include "lateral/march_step.h"

struct DriplineTexts {
    const char *model;        // SelectedModel
    const char *title;        // ProductTitle
    const char *frameCaption; // caption of the table frame of its kind
};

struct DriplineModel {
    const char *picture; // the model picture that chooses it
    double emitterK;     // q = K * h^x, l/h and m; a compensated model's nominal l/h
    double emitterX;     // 0 for compensated models
    double innerDiameter;
    double insertionC;
    double insertionM;
    double lengthE;
    double productCode; // 0: pressure-compensated
    const char *featuresCode;
    DriplineTexts metric;
    DriplineTexts us;

    bool compensated() const { return productCode == 0; }
    const DriplineTexts &texts(bool inUS) const { return inUS ? us : metric; }
    MarchPipe pipe() const { return {innerDiameter, insertionC, insertionM, lengthE}; }
};

inline constexpr int kDriplineModels = 10;
// In the order of the model pictures: Image2, Image4, Image5, Image7 (regular),
// Image8, Image9, Image11, Image12, Image13, Image14 (compensated).
const std::array<DriplineModel, kDriplineModels> &driplineModels();
// The model chosen by a picture name ("Image2" ... "Image14"), or null.
const DriplineModel *driplineModelOf(const std::string &picture);

// Writes the model's constants, features code, title and model text into the
// shared state; the compensated 16 mm 3.8 l/h model also sets ModelCode
// "mev1". The constants are the same in both unit systems.
void storeDriplineModel(SharedState &s, const DriplineModel &m, bool inUS);
