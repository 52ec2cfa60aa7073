#pragma once
// The dripline families chosen in two or three clicks: the thin-walled Bix,
// Nuv and Zub driplines (family, wall class, flow), the Talmiro models (keyed
// by the caption under their picture) and the Tavik Vek button drippers (pipe
// by group, dripper by model). Each choice is held as a DriplineChoice, the
// window's own copy of what it wrote into the shared state.

#include <optional>
#include <string>
#include <string_view>

#include "app/shared_state.h"
#include "catalogue/dripline_models.h"

// A dripline as chosen: its constants and its texts in the unit system of
// the choice.
struct DriplineChoice {
    std::string picture; // the picture that made the choice
    double emitterK = 0;
    double emitterX = 0;
    double innerDiameter = 0;
    double insertionC = 0;
    double insertionM = 0;
    double lengthE = 0;
    double productCode = 0; // 0: pressure-compensated
    std::string featuresCode;
    std::string title;        // ProductTitle
    std::string frameCaption; // caption of the table frame of its kind
    std::string model;        // SelectedModel
    bool us = false;

    bool compensated() const { return productCode == 0; }
    // A Tavik Vek dripper: the first five characters of the model text.
    bool tavik() const { return model.compare(0, 5, "Tavik") == 0; }
};

// A model of the model table as chosen in one unit system.
DriplineChoice choiceOf(const DriplineModel &m, bool inUS);

// Writes the constants, then the title, model text and features code.
// ModelCode and EmitterFlow are left alone.
void storeDriplineChoice(SharedState &s, const DriplineChoice &c);

enum class ThinFamily { Bix, Nuv, Zub };

// The thin-walled dripline of a family, wall class ("10", "13", "25", "35")
// and flow (the 3.0 l/h button or the 1.7 l/h one). Bix keeps any class in
// its texts; Nuv and Zub read class "25" as 25 (Zub: 16 mm) and any other as
// 35 (Zub: 20 mm).
DriplineChoice thinWalledChoice(ThinFamily family, std::string_view wallClass, bool highFlow,
                                bool inUS);

// The Talmiro model a picture ("Image34" ... "Image36") stands for under the
// given caption key (trimmed), or nothing when no row has that key. The
// texts are the same in both unit systems.
std::optional<DriplineChoice> talmiroChoice(std::string_view picture, std::string_view key,
                                            bool inUS);

// The pipe of a Tavik Vek group picture ("Image25": 16 mm, "Image26": 20 mm).
struct TavikPipe {
    const char *picture;
    const char *modelCode;
    double innerDiameter;
    double insertionC;
    double insertionM;
    double lengthE;
};
const TavikPipe *tavikPipeOf(std::string_view groupPicture);
// Writes ModelCode and the pipe constants, ProductCode 0.
void storeTavikPipe(SharedState &s, const TavikPipe &p);

// The dripper of a Tavik Vek model picture on a pipe: K the nominal l/h in
// both unit systems, x 0; the title is " Tavik Vek " + the model code without
// blanks + the ending. flow is the EmitterFlow of the tables (l/h or gph).
struct TavikDripper {
    DriplineChoice choice;
    double flow = 0;
};
std::optional<TavikDripper> tavikDripper(std::string_view modelPicture, const TavikPipe &pipe,
                                         std::string_view modelCode, bool inUS);
