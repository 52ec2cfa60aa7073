#pragma once
// What the lateral-length tables read of the product in hand and leave behind
// in the shared state.

#include <tuple>
#include <type_traits>
#include <utility>

#include "app/shared_state.h"
#include "tables/length_table.h"
#include "tables/pressure_loss_table.h"

// A model whose first five characters, trimmed, are "Tavik": the button dripper.
bool isButtonDripper(const SharedState &s);

// The button dripper's insertion loss by its line or pipe size, before the
// pressure-loss table; other products keep theirs.
void applyButtonDripperLaw(SharedState &s);

// The pressure-loss table's input from the spacing boxes and the product: a
// sprinkler marches on the pipe's own bore without insertion loss, a button
// dripper on the pipe's own bore; both leave that in the shared state.
LossTableInput lossTableInput(SharedState &s, double from, double step, double to);

// The product of the maximum-length tables: the emitter law, or for a sprinkler
// tested outside "piszov" the nozzle orifice law on the pipe's own bore.
LengthProduct lengthProduct(const SharedState &s);
// The orifice law's pipe, loss and nozzle diameter, left as the run used them.
void keepLengthProduct(SharedState &s, const LengthProduct &p);

void keepLengthTable(SharedState &s, const LengthTableResult &r);
void keepLossTable(SharedState &s, const LossTableResult &r);

// The shared values a print job works in and puts back when it ends: those the
// lateral window's run leaves for its report, curve and flushing panel, and the
// product's emitter law, bore, insertion loss, friction length and nozzle,
// which the tables set their own way and a lateral run its own way. So a
// lateral computed beside the tables keeps its own figures, and the same boxes
// give the same lateral whether or not a table was printed.
inline auto lateralRunFields(SharedState &s) {
    return std::tie(s.TargetPercent, s.InletHead, s.EndHead, s.MarchHead, s.EmitterSpacing,
                    s.MarchedLength, s.SegmentEnd, s.ScratchFlow, s.ResultMaxDischarge,
                    s.LateralInnerDiameter, s.InsertionLossCoefficient, s.InsertionLossExponent,
                    s.SpacingLengthCorrection, s.EquivalentNozzleDiameter, s.DiameterText,
                    s.EmitterK, s.EmitterX);
}
template <class... T> std::tuple<std::remove_cvref_t<T>...> copiesOf(std::tuple<T &...>);
using LateralRunValues = decltype(copiesOf(lateralRunFields(std::declval<SharedState &>())));

// Keeps the lateral's values for the life of a print job. The job works in the
// values of the product the tables were opened for: a lateral computed beside
// the tables meanwhile (which keeps no emitter law for a sprinkler and sets
// its own pipe constants) changes neither the table nor, after it, itself.
class LateralRunKept {
public:
    LateralRunKept(SharedState &s, const LateralRunValues &tables)
        : s_(s), saved_(lateralRunFields(s)) {
        lateralRunFields(s_) = tables;
    }
    ~LateralRunKept() { lateralRunFields(s_) = saved_; }
    LateralRunKept(const LateralRunKept &) = delete;
    LateralRunKept &operator=(const LateralRunKept &) = delete;

private:
    SharedState &s_;
    LateralRunValues saved_;
};
