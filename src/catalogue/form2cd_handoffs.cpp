// The agricultural catalogue's hand-offs: the row in hand to the lateral
// analysis and to the distribution test.
#include "app/shared_state.h"
#include "catalogue/form2cd.h"
#include "catalogue/leave_catalogue.h"
#include "catalogue/micro_catalogue.h"
#include "catalogue/mini_families.h"
#include "catalogue/product_handoff.h"
#include "catalogue/row_takeover.h"
#include "common/vbtext.h"
#include "platform/msgbox.h"

// Takes over Grid1's selected row when no row is chosen since the table was
// loaded. False (with a message) when no model of this window is in hand:
// the shared model code and nozzle may hold what another catalogue left.
bool form2cd::takeOverIfNoRow(int rules) {
    SharedState &st = shared();
    if (clickedCode_.empty()) {
        msgBox("Please choose a model first.");
        return false;
    }
    if (!shownTrim(st.SelectedNozzle.str()).empty())
        return true;
    const TakeOverResult r = takeOverRow(
        st, TakeOver(rules), Grid1->SelStartRow(),
        [this](int row, int col) { return Grid1->textMatrixStd(row, col); }, st.RowPressureText);
    if (r.distributionButton)
        offerRowTest(r.distributionButton, st);
    if (r.lastRowRead > 0)
        Grid1->setRow(r.lastRowRead);
    keepRowInHand();
    return true;
}

namespace {

// The mini-sprinkler families' tests are the archive's; every other model's
// the maker's list's.
std::string testFileOf(const std::string &code) {
    return findMiniFamilyByCode(code) ? "piszov" : "zradus";
}

// The test a press of "Distribution Uniformity " names for the row the
// shared state holds: the model (its variant), the row's record or row.
TestHandoff testOfRow(const SharedState &st) {
    TestHandoff t;
    t.model = Trim(st.ModelCode.str());
    t.testFile = testFileOf(t.model);
    t.recordNo = st.DistributionRecordNo.str();
    t.row = st.SelectedRow.num();
    return t;
}

} // namespace

// The entry offers a row's test only where the shipped file has it: a label
// row ("6822-U") or a row the maker never tested would lead to "not found".
// `rule` is what the model's own rules decide for the row; nothing leaves
// the entry as the model offers it. `st` holds the row.
void form2cd::offerRowTest(std::optional<bool> rule, const SharedState &st) {
    const bool offered = rule ? *rule : Picture1->visibleFlag() || rowWithoutTest_;
    rowWithoutTest_ = offered && !handedTestFound(st, testOfRow(st));
    Picture1->setVisible(offered && !rowWithoutTest_);
}

// What the model offers, before a group button, a model or a Back decides
// the entry anew.
void form2cd::restoreModelOffer() {
    if (rowWithoutTest_)
        Picture1->show();
    rowWithoutTest_ = false;
}

// Right after a model click no row is chosen: a press takes over the default
// row, so the entry is offered by that row's test.
void form2cd::offerDefaultRowTest() {
    rowWithoutTest_ = false;
    if (!Picture1->visibleFlag())
        return;
    SharedState probe = shared();
    const TakeOverResult r = takeOverRow(
        probe, TakeOver::AgriculturalTest, Grid1->SelStartRow(),
        [this](int row, int col) { return Grid1->textMatrixStd(row, col); }, probe.RowPressureText);
    offerRowTest(r.distributionButton.value_or(true), probe);
}

void form2cd::keepRowInHand() {
    const SharedState &st = shared();
    rowInHand_ = {st.SelectedRow.num(), st.DistributionRecordNo.str(), st.SelectedNozzle.str(),
                  st.SelectedDischargeText.str()};
}

void form2cd::Label28_Click() {
    SharedState &st = shared();
    if (!takeOverIfNoRow(int(TakeOver::AgriculturalHydraulic)))
        return;
    // The whole code: "Lindaro Ris" is eleven characters.
    const std::string code = Trim(st.ModelCode.str());
    const std::string pressure = Trim(st.RowPressureText.str());
    // The product follows the model in hand, not what a window before left.
    st.ProductCode = findMiniFamilyByCode(code) ? 681 : 33;
    if (code == "SBelkor") {
        applyNozzleLaw(st, "SBelkor");
    } else if (code == "Belkor") {
        Frame2->setCaption("Regulated");
        applyNozzleLaw(st, "Belkor");
    }
    AnalysisHandoff h;
    h.model = code;
    h.modelCode = code;
    h.nozzle = rowInHand_.nozzle;
    h.nozzle1 = st.Nozzle1.str();
    h.nozzle2 = st.Nozzle2.str();
    h.pressureRange = pressureRangeOf(pressure);
    h.pressure = h.pressureRange.empty() ? pressure : std::string();
    const double units = st.UnitSystem.num();
    h.length = units == 0 ? "200" : units == 2 ? "600" : units == 1.5 ? "400" : "";
    if (h.length.empty())
        h.length = st.LateralLengthText.str();
    h.testFile = testFileOf(code);
    h.productCode = st.ProductCode.num();
    writeAnalysisHandoff(st, h);
    showAfresh("hadarrcd");
}

void form2cd::Label30_Click() {
    SharedState &st = shared();
    if (!takeOverIfNoRow(int(TakeOver::AgriculturalTest)))
        return;
    st.ProductCode = 33;
    const std::string code = Trim(st.ModelCode.str());
    TestHandoff t;
    t.model = code;
    t.nozzle = Trim(rowInHand_.nozzle);
    t.pressure = Trim(st.RowPressureText.str());
    t.discharge = rowInHand_.discharge;
    t.testFile = testFileOf(code);
    // The record the row click or the take-over found; none makes the test
    // window search by the row.
    t.recordNo = rowInHand_.record;
    t.row = rowInHand_.row;
    writeTestHandoff(st, t);
    showAfresh("pizraducd");
}
