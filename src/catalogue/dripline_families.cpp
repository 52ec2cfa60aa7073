/*
 * Turns the clicks on a dripline family into one DriplineChoice, built from constant tables and
 * from texts put together for the unit system. Thin-walled and Talmiro driplines are settled in
 * one call, while a Tavik Vek needs its pipe first and then a dripper that copies the pipe's
 * constants. Building a choice changes nothing outside it; the shared state is written only by
 * storeDriplineChoice and storeTavikPipe. A dripper's flow travels beside its choice, because
 * storeDriplineChoice does not write EmitterFlow.
 */
#include "catalogue/dripline_families.h"

#include <array>

namespace {

constexpr double kThinWalledExponent = 1.243582;
constexpr double kSpacingCorrection = 0.07;
constexpr double kBixInsertion = 2.1610976e-06;
constexpr double kThinInsertion = 2.1610976e-08; // Nuv and Zub: a hundredth of Bix's

// Rows are filled by position, so the field order must match the braces in thinWalledLaw. Every
// row has a nonzero productCode, which keeps these driplines out of the pressure-compensated
// branch.
struct Law {
    double k, x, diameter, insertionC, productCode;
};

// The 3.0 l/h button's rows, then the 1.7 l/h button's, by family and class.
Law thinWalledLaw(ThinFamily family, bool class25, bool highFlow) {
    // Each family returns inside this block, so the switch below serves the 1.7 l/h button alone.
    // At this flow the wall class matters only for Zub.
    if (highFlow) {
        switch (family) {
        case ThinFamily::Bix:
            return {0.886183444, 0.50524503, 16.2, kBixInsertion, 15.53};
        case ThinFamily::Nuv:
            return {0.886183444, 0.50524503, 20.97, kThinInsertion, 15.53};
        case ThinFamily::Zub:
            return class25 ? Law{0.9412223867, 0.5219857785, 13.9, kThinInsertion, 13.9}
                           : Law{0.8003276213, 0.536910991, 18, kThinInsertion, 13.9};
        }
    }
    // K and x give the flow as K * h^x: Bix at 10 m yields 0.4977 * 10^0.532, about 1.69 l/h. Zub
    // leaves the switch and takes the return at the end.
    switch (family) {
    case ThinFamily::Bix:
        return {0.4976650461, 0.532006678, 15.8, kBixInsertion, 15.5};
    case ThinFamily::Nuv:
        return class25 ? Law{0.5084861821, 0.5201158063, 20.8, kThinInsertion, 15.5}
                       : Law{0.50787893, 0.54147736, 20.8, kThinInsertion, 15.5};
    case ThinFamily::Zub:
        break;
    }
    return class25 ? Law{0.5138223627, 0.5440223295, 13.9, kThinInsertion, 15.5}
                   : Law{0.500312965, 0.5449817917, 18, kThinInsertion, 15.5};
}

// A picture alone does not identify a row, since Image35 stands in two rows and Image36 in three.
// The key under the picture settles which one is meant, and it may differ from the model text.
struct TalmiroRow {
    const char *picture;
    const char *key;
    double k, x, diameter, insertionC, insertionM;
    const char *featuresCode;
    const char *model; // also the title and the frame caption's name
};

// In the order the model click compares them.
const std::array<TalmiroRow, 6> kTalmiro = {{
    {"Image34", "Drav/10", 0.299453017321136, 0.521062128484369, 15.8, 7.1767e-07, 1.381023, "drav",
     "Drav/10"},
    {"Image35", "Drav/25", 0.294296081606803, 0.501182873431658, 15.6, 4.1099e-07, 1.459807, "drav",
     "Drav/25"},
    {"Image35", "Fub/16 mm", 0.366336470065407, 0.494755226620635, 13.9, 3.2629e-07, 1.600533,
     "Fub", "Fub/16 mm"},
    {"Image36", "Fub/20 mm", 0.358548858092713, 0.502641922531981, 18.2, 6.185e-08, 1.613851, "Fub",
     "Fub/20 mm"},
    // The Drav group's third caption reads "Drev/35"; the model is Drav/35.
    {"Image36", "Drev/35", 0.362123404489522, 0.497224442178736, 15.4, 2.8536e-07, 1.538659, "drav",
     "Drav/35"},
    {"Image36", "Huv/35", 0.359492251786615, 0.500959701666892, 20.8, 5.509e-08, 1.53585, "Huv",
     "Huv/35"},
}};

const std::array<TavikPipe, 2> kTavikPipes = {{
    {"Image25", "16", 13.6, 1.1248e-07, 1.746212, kSpacingCorrection},
    {"Image26", "20", 17.4, 1.6636e-07, 1.528498, kSpacingCorrection},
}};

// The gph figure is a nominal value of its own, not a conversion made in code: 4 l/h is paired
// with exactly 1 gph. It must agree with the US ending, which is plain text.
struct TavikRow {
    const char *picture;
    double lph; // EmitterK in both unit systems, EmitterFlow in metric units
    double gph; // EmitterFlow in US units
    const char *featuresCode;
    const char *ending[2]; // metric, US: the model text's ending
};

const std::array<TavikRow, 4> kTavik = {{
    {"Image27", 2, 0.53, "tavik2", {"2 lh", ".53 gph"}},
    {"Image30", 3, 0.75, "tavik3", {"3 lh", ".75 gph"}},
    {"Image28", 4, 1, "tavik4", {"4 lh", "1 gph"}},
    {"Image29", 8, 2, "tavik8", {"8 lh", "2 gph"}},
}};

// Drops blanks anywhere in the text, not just at its ends, so a padded code such as "16  " becomes
// "16".
std::string withoutBlanks(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != ' ')
            out += c;
    return out;
}

} // namespace

// The braces follow the member order of DriplineChoice, so a field added or moved there must be
// matched here. The texts become strings owned by the choice.
DriplineChoice choiceOf(const DriplineModel &m, bool inUS) {
    const DriplineTexts &t = m.texts(inUS);
    return {m.picture,      m.emitterK, m.emitterX,    m.innerDiameter, m.insertionC,
            m.insertionM,   m.lengthE,  m.productCode, m.featuresCode,  t.title,
            t.frameCaption, t.model,    inUS};
}

// The picture, frameCaption and us fields are not stored; they live on only in the choice itself.
void storeDriplineChoice(SharedState &s, const DriplineChoice &c) {
    s.EmitterK = c.emitterK;
    s.EmitterX = c.emitterX;
    s.LateralInnerDiameter = c.innerDiameter;
    s.InsertionLossCoefficient = c.insertionC;
    s.InsertionLossExponent = c.insertionM;
    s.SpacingLengthCorrection = c.lengthE;
    s.ProductCode = c.productCode;
    s.ProductTitle = c.title;
    s.SelectedModel = c.model;
    s.SeriesFileName = c.featuresCode;
}

// The US flow appears only in the title, while model and frameCaption keep their l/h or class
// figures. For Nuv, class "13", low flow and US units, the title is " Vimro Nuv 35/.45 gph", the
// model "Nuv 35/1.7" and the features code "Nuv35".
DriplineChoice thinWalledChoice(ThinFamily family, std::string_view wallClass, bool highFlow,
                                bool inUS) {
    // An exact comparison: a padded "25 " would count as the other class.
    const bool class25 = wallClass == "25";
    const Law law = thinWalledLaw(family, class25, highFlow);
    DriplineChoice c;
    c.emitterK = law.k;
    c.emitterX = law.x;
    c.innerDiameter = law.diameter;
    c.insertionC = law.insertionC;
    c.insertionM = kThinWalledExponent;
    c.lengthE = kSpacingCorrection;
    c.productCode = law.productCode;
    c.us = inUS;
    const std::string usFlow = highFlow ? "/.75 gph" : "/.45 gph";
    // Zub names the pipe size instead of the class, and its low flow is written as 2. Class "25"
    // with high flow in metric units gives the title " Vimro Zub 16/3 l/h" and the features code
    // "Zub163".
    if (family == ThinFamily::Zub) {
        // The class stands for the pipe size; the flows are 3 and 2 l/h.
        const std::string size = class25 ? "16" : "20";
        const std::string flow = highFlow ? "3" : "2";
        c.title = " Vimro Zub " + size + (inUS ? usFlow : "/" + flow + " l/h");
        c.frameCaption = "    Vimro-Zub " + size + "/" + flow + "  Dripline";
        c.model = "Zub " + size + "/" + flow;
        c.featuresCode = "Zub" + size + flow;
        return c;
    }
    const std::string name = family == ThinFamily::Bix ? "Bix" : "Nuv";
    const std::string cls =
        family == ThinFamily::Bix ? std::string(wallClass) : (class25 ? "25" : "35");
    const std::string flow = highFlow ? "/3.0" : "/1.7";
    c.title = " Vimro " + name + " " + cls + (inUS ? usFlow : flow + " l/h");
    c.frameCaption = "    Vimro-" + name + " " + cls + "  Dripline";
    c.model = name + " " + cls + flow;
    c.featuresCode = name + cls;
    return c;
}

std::optional<DriplineChoice> talmiroChoice(std::string_view picture, std::string_view key,
                                            bool inUS) {
    for (const TalmiroRow &r : kTalmiro) {
        // Both texts must match exactly. Image36 with "Drev/35" passes over "Fub/20 mm" and yields
        // the model "Drav/35" with the features code "drav".
        if (picture != r.picture || key != r.key)
            continue;
        DriplineChoice c;
        c.picture = r.picture;
        c.emitterK = r.k;
        c.emitterX = r.x;
        c.innerDiameter = r.diameter;
        c.insertionC = r.insertionC;
        c.insertionM = r.insertionM;
        c.lengthE = kSpacingCorrection;
        c.productCode = 15.53;
        c.featuresCode = r.featuresCode;
        c.title = std::string(" ") + r.model;
        c.frameCaption = std::string("    ") + r.model + "  Dripline";
        c.model = r.model;
        c.us = inUS;
        return c;
    }
    return std::nullopt;
}

// The pointer leads into a constant table and stays valid for the whole run; it is null for any
// other picture, so test it before use.
const TavikPipe *tavikPipeOf(std::string_view groupPicture) {
    for (const TavikPipe &p : kTavikPipes)
        if (groupPicture == p.picture)
            return &p;
    return nullptr;
}

// Stores the pipe alone: EmitterK, EmitterX and the texts keep their earlier values until a
// dripper is stored.
void storeTavikPipe(SharedState &s, const TavikPipe &p) {
    s.ModelCode = p.modelCode;
    s.LateralInnerDiameter = p.innerDiameter;
    s.InsertionLossCoefficient = p.insertionC;
    s.InsertionLossExponent = p.insertionM;
    s.SpacingLengthCorrection = p.lengthE;
    s.ProductCode = 0;
}

// For Image28 with code "16" in US units, the title is " Tavik Vek 16/1 gph", the model "Tavik Vek
// 1 gph", emitterK 4 and flow 1. The model text must begin with "Tavik", because
// DriplineChoice::tavik() tests for it.
std::optional<TavikDripper> tavikDripper(std::string_view modelPicture, const TavikPipe &pipe,
                                         std::string_view modelCode, bool inUS) {
    for (const TavikRow &r : kTavik) {
        if (modelPicture != r.picture)
            continue;
        const std::string ending = r.ending[inUS ? 1 : 0];
        TavikDripper d;
        DriplineChoice &c = d.choice;
        c.picture = r.picture;
        c.emitterK = r.lph;
        c.emitterX = 0;
        c.innerDiameter = pipe.innerDiameter;
        c.insertionC = pipe.insertionC;
        c.insertionM = pipe.insertionM;
        c.lengthE = pipe.lengthE;
        c.productCode = 0;
        c.featuresCode = r.featuresCode;
        c.title = " Tavik Vek " + withoutBlanks(modelCode) + "/" + ending;
        c.frameCaption = "Tavik Vek " + withoutBlanks(modelCode) + "/" + ending;
        c.model = "Tavik Vek " + ending;
        c.us = inUS;
        d.flow = inUS ? r.gph : r.lph;
        return d;
    }
    return std::nullopt;
}
