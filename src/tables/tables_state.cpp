/*
 * Carries figures between the shared state and the two table computations. For the pressure-loss
 * table, building the input also changes the shared state. For the maximum-length tables,
 * lengthProduct only reads, and keepLengthProduct writes its choices back separately. The keep
 * functions then store a finished result. Both results go into the same WorkGridA, so the later
 * table overwrites cells of the earlier one.
 */
#include "tables/tables_state.h"

#include "app/shared_state.h"
#include "common/vbtext.h"

// The cut comes before the trim, so a leading blank spoils the match: " Tavik" is cut to " Tavi".
bool isButtonDripper(const SharedState &s) {
    return Trim(Left(s.SelectedModel.str(), 5)) == "Tavik";
}

void applyButtonDripperLaw(SharedState &s) {
    if (!isButtonDripper(s))
        return;
    const double pipeId = Val(s.SelectedPipeID.str());
    s.DiameterText = NumText(pipeId);
    const std::string code = Trim(s.ModelCode.str());
    struct Law {
        bool applies;
        double c, m;
        bool keepM;
    };
    // The first row that applies wins, so the codes go before the pipe sizes: code "16" on a 25
    // pipe takes 1.1248e-7, not 1e-7. Another code on a pipe below 25 matches no row and keeps its
    // loss values.
    const Law laws[] = {{code == "16", 1.1248e-7, 1.746212, false},
                        {code == "20", 1.6636e-7, 1.528498, false},
                        {pipeId == 25, 1e-7, 1.4, false},
                        {pipeId > 25, 0, 0, true}};
    for (const Law &l : laws) {
        if (!l.applies)
            continue;
        s.InsertionLossCoefficient = l.c;
        // Above 25 the coefficient becomes 0 and the exponent stays as it was.
        if (!l.keepM)
            s.InsertionLossExponent = l.m;
        s.SpacingLengthCorrection = 0.07;
        return;
    }
}

LossTableInput lossTableInput(SharedState &s, double from, double step, double to) {
    // Must run before the sprinkler branch, whose zero coefficient has the last word, and before
    // the fields are copied into the input.
    applyButtonDripperLaw(s);
    const double pipeId = Val(s.SelectedPipeID.str());
    if (s.CategoryOrLayout.num() == 3) {
        s.InsertionLossCoefficient = 0;
        s.LateralInnerDiameter = pipeId;
        s.SpacingLengthCorrection = 0.07;
    } else if (isButtonDripper(s)) {
        s.LateralInnerDiameter = pipeId;
        // Set here too, because a dripper that matched no row of the law has not had it set.
        s.SpacingLengthCorrection = 0.07;
    }
    LossTableInput in;
    in.from = from;
    in.step = step;
    in.to = to;
    in.unitSystem = s.UnitSystem.num();
    in.emitterFlow = s.EmitterK.num();
    in.innerDiameter = s.LateralInnerDiameter.num();
    in.insertionC = s.InsertionLossCoefficient.num();
    in.insertionM = s.InsertionLossExponent.num();
    in.lengthE = s.SpacingLengthCorrection.num();
    return in;
}

LengthProduct lengthProduct(const SharedState &s) {
    LengthProduct p;
    p.emitterK = s.EmitterK.num();
    p.emitterX = s.EmitterX.num();
    p.innerDiameter = s.LateralInnerDiameter.num();
    p.insertionC = s.InsertionLossCoefficient.num();
    p.insertionM = s.InsertionLossExponent.num();
    p.lengthE = s.SpacingLengthCorrection.num();
    p.orifice = s.CategoryOrLayout.num() == 3 && Trim(s.DistributionFileName.str()) != "piszov";
    if (!p.orifice)
        return p;
    double d = s.EquivalentNozzleDiameter.num();
    if (s.ProductCode.num() == 3970) {
        // The range is tested before the cast, which is undefined for a double too large for int.
        // A fraction is cut off, so 3.7 reads entry 3, while 51.5 gives 0.
        const double row = s.SelectedRow.num();
        // A row outside the nozzle table names no nozzle.
        d = row >= 0 && row <= 51 ? Val(s.NozzleTable(1, static_cast<int>(row))) : 0;
    }
    // Works on the diameter chosen above, so it has to follow the table lookup.
    if (Trim(s.SelectedModel.str()) == "659")
        d = tableNozzleDiameter659(d);
    p.nozzleDiameter = d;
    p.innerDiameter = Val(s.SelectedPipeID.str());
    p.insertionC = 0;
    p.lengthE = 0.07;
    return p;
}

void keepLengthProduct(SharedState &s, const LengthProduct &p) {
    // With the emitter law these values came unchanged from the shared state, so there is nothing
    // to put back.
    if (!p.orifice)
        return;
    s.EquivalentNozzleDiameter = p.nozzleDiameter;
    s.LateralInnerDiameter = p.innerDiameter;
    s.InsertionLossCoefficient = p.insertionC;
    s.SpacingLengthCorrection = p.lengthE;
}

void keepLengthTable(SharedState &s, const LengthTableResult &r) {
    for (int row = 0; row < kLengthGridSize; ++row)
        for (int col = 0; col < kLengthGridSize; ++col)
            s.WorkGridA(row, col) = r.cells[row][col];
    // Spacings count from 1; RadialProfile(0) is left untouched.
    for (int j = 1; j <= kSpacingsPerHead; ++j)
        s.RadialProfile(j) = r.spacings[j];
    s.InletHead = r.last.inletHead;
    s.EndHead = r.last.endHead;
    s.MarchHead = r.last.marchHead;
    s.EmitterSpacing = r.last.emitterSpacing;
    s.MarchedLength = r.last.marchedLength;
    s.ScratchFlow = r.last.flow;
    s.TargetPercent = r.last.targetPercent;
    // One past the last spacing, the value a counting loop ends on.
    s.SegmentEnd = kSpacingsPerHead + 1;
}

void keepLossTable(SharedState &s, const LossTableResult &r) {
    for (int row = 0; row < kLossGridSize; ++row)
        for (int col = 0; col < kLossGridSize; ++col)
            s.WorkGridA(row, col) = r.cells[row][col];
    s.ScratchCounter = r.columns;
    s.PageNumber = r.rowsLastColumn;
    s.EmitterSpacing = r.lastSpacing;
    s.MarchedLength = r.lastLength;
    s.MarchHead = r.lastHead;
}
