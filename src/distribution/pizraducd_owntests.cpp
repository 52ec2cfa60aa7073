// The user's own tests in the distribution test window: the entry grid of
// catches along the radius (or of a can grid), its "Calculate", and the list
// of saved tests with "Save" and "Delete".
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QStringList>

#include <algorithm>

#include "app/shared_state.h"
#include "common/dates.h"
#include "common/vbtext.h"
#include "distribution/pizraducd.h"
#include "distribution/pizraducd_layout.h"
#include "distribution/pizraducd_text.h"
#include "distribution/radial_files.h"
#include "distribution/radial_profile.h"
#include "platform/grid.h"
#include "platform/msgbox.h"
#include "platform/shown_text.h"

using namespace distribution_window;
using namespace radial;

void pizraducd::buildEntryPanel() {
    // Own-test entry.
    Panel3D2 =
        new TopCaptionPanel(this, "Enter Measurement According To  Distance From Sprinkler Head.");
    Panel3D2->setTwipsGeometry(0, 1050, 8050, 1900);
    Label9 = label(Panel3D2, "Can's No.", 60, 420, 1000, 280);
    Label10 = label(Panel3D2, "Can's Loca.", 60, 705, 1000, 280);
    Label11 = label(Panel3D2, "Can's Meas.", 60, 990, 1000, 280);
    for (Label *l : {Label9, Label10, Label11})
        l->setFontBold(true);
    Text3 = box(Panel3D2, 1100, 400, 120, 200);
    Text3->setBorder(false);
    Text3->setForeColor(0x00FFFFFF);
    Text3->setBackColor(0x00FFFFFF);
    Grid2 = new Grid(Panel3D2);
    Grid2->setTwipsGeometry(1080, 380, 5450, 1160);
    Grid2->setRows(3);
    Grid2->setCols(100);
    Grid2->setFixedRows(2);
    Grid2->setFixedCols(0);
    Grid2->setLeftCol(0);
    for (int r = 0; r <= 2; ++r)
        Grid2->setRowHeight(r, 285);
    Grid2->setScrollBars(Grid::ScrollBarsMode::Horizontal);
    // The catches are typed along row 2, one can after the other.
    Grid2->setEntryBox(Text3, 0, 99);
    Option1 = new SSOption(Panel3D2, "Radius");
    Option1->setTwipsGeometry(6600, 380, 1420, 300);
    Option5 = new SSOption(Panel3D2, "Cans Spacing");
    Option5->setTwipsGeometry(6600, 690, 1420, 300);
    SSCommand11 = button(Panel3D2, "Save", 6850, 1030, 1050, 375);
    Command3D9 = button(Panel3D2, "Calculate", 6850, 1440, 1050, 375);
}

void pizraducd::buildOwnTestList() {
    SSPanel5 = new TopCaptionPanel(this, "Self   Test");
    SSPanel5->setTwipsGeometry(0, 3000, 6195, 3840);
    Grid5 = new Grid(SSPanel5);
    Grid5->setTwipsGeometry(120, 720, 5950, 3015);
    Grid5->setScrollBars(Grid::ScrollBarsMode::Both);
    Grid5->setFixedColsPickRow(true); // a press on a test's type picks it
    Grid5->setKeysPickRow(true);      // and so do Return and Space on its row
    SSCommand12 = button(SSPanel5, "Delete", 4735, 300, 1335, 375);
}

void pizraducd::wireOwnTests() {
    connect(Panel3D2, &Control::Click, this, [this] { labelEntryGrid(true, false); });
    connect(Command1, &Control::MouseDown, this, [this] { Command1_MouseDown(); });
    connect(Command1, &Control::Click, this, [this] { Command1_Click(); });
    connect(Command3D9, &Control::Click, this, [this] { Command3D9_Click(); });
    connect(SSCommand11, &Control::Click, this, [this] { SSCommand11_Click(); });
    connect(SSCommand12, &Control::Click, this, [this] { SSCommand12_Click(); });

    // Entry grid and its editor, the mode options.
    connect(Grid2, &Grid::MouseDown, this, [this] { Grid2_MouseDown(); });
    connect(Grid2, &Grid::Click, this, [this] { Grid2_click(); });
    connect(Text3, &TextBox::Change, this, [this] { Text3_Change(); });
    // Delete and Backspace reach the window from the entry box, or from the
    // grid when it has the focus itself.
    Text3->editor()->installEventFilter(this);
    Grid2->installEventFilter(this);
    connect(Option1, &Control::Click, this, [this] { Option1_Click(); });
    connect(Option1, &Control::MouseDown, this, [this] { Option1_MouseDown(); });
    connect(Option5, &Control::MouseDown, this, [this] { Option5_MouseDown(); });
    connect(Grid5, &Grid::Click, this, [this] { Grid5_Click(); });
}

void pizraducd::labelEntryGrid(bool withUnitLetter, bool blankDistances) {
    const CheckedNumber spacing = checkNumber(typedText(yy), canSpacingRule());
    blankDistances = blankDistances || !spacing.ok();
    const double s = spacing.value;
    const std::string letter = withUnitLetter ? (isUS() ? "f" : "m") : "";
    for (int c = 0; c <= 99; ++c) {
        Grid2->setTextMatrix(0, c, Str(c + 1));
        Grid2->setTextMatrix(1, c, blankDistances ? std::string("   ") : Str((c + 1) * s) + letter);
    }
}

void pizraducd::Command3D9_Click() {
    if (!acceptEntryInputs())
        return;
    SharedState &st = shared();
    st.CanSpacingTimes10 = 10 * Val(bytes(yy));
    std::vector<std::string> catches;
    for (int k = 0; k <= 99; ++k)
        catches.push_back(cell(Grid2, 2, k));
    const Profile p = profileFromEntries(catches);
    st.RadialProfile.clear();
    for (int k = 1; k <= 100; ++k)
        st.RadialProfile(k) = p[k];
    Panel3D2->hide();
    SSPanel5->hide();
    ShowRadiusCurve();
    BuildSpacingTable();
}

std::vector<double> pizraducd::enteredCans() const {
    int last = -1;
    for (int c = 0; c <= 99; ++c)
        if (!Trim(Grid2->textMatrixStd(2, c)).empty())
            last = c;
    std::vector<double> cans;
    for (int c = 0; c <= last; ++c)
        cans.push_back(Val(Grid2->textMatrixStd(2, c)));
    return cans;
}

void pizraducd::Grid5_Click() {
    loadListedTest(Grid5, true);
}

// ---------------------------------------------------------------- own tests

void pizraducd::Command1_Click() {
    prepareSelfTesting(false);
}

void pizraducd::Command1_MouseDown() {
    prepareSelfTesting(true);
}

void pizraducd::prepareSelfTesting(bool mousePress) {
    SharedState &st = shared();
    ownInHand_.reset();
    // What was done to, or refused of, the test in hand is no longer news.
    showInputError("");
    st.DistributionRecord = RadialTestRecord().bytes();
    st.RecordHalf = std::string(kHeaderLength, ' ');
    sugg->setText("Radius");
    st.DistributionMode = "11";
    st.DistributionFileName = std::string(kOwnTestsFile);
    Panel3D6->hide();
    testOnShow_ = false;
    Panel3D4->hide();
    Panel3D5->hide();
    sugg->setText("Test type");
    SSPanel3->hide();
    SSPanel4->hide();
    SSPanel5->show();
    if (!mousePress)
        SSPanel6->hide();
    if (!Option5->value())
        Option1->setValue(true);
    st.ScratchText = "";
    yy->setText("1");
    shet->setText("12.2");
    mamt->setText("");
    piot->setText("");
    if (mousePress)
        st.SelectedDischargeText = "1";
    setBox(spic, Trim(st.SelectedDischargeText.str()));
    lahz->setText("");
    zem3->setText("30");
    if (mousePress)
        Text6->setText("");
    Label9->setCaption("Can's No.");
    Label10->setCaption("Can's Loca.");
    Label11->setCaption("Can's Meas.");
    Panel3D2->show();
    labelEntryGrid(true, false);
    clearEntryGrid();
    fillOwnTestList(mousePress ? 3 : 4);
}

// A new entry starts from can 1 in an empty grid: catches left from an
// earlier test would be saved with the next one typed over their start.
void pizraducd::clearEntryGrid() {
    emptyCanEditor();
    for (int c = 0; c <= 99; ++c)
        Grid2->setTextMatrix(2, c, "");
    Grid2->setRow(2);
    Grid2->setCol(0);
    Grid2->setSelection(2, 0, 2, 0);
    Grid2->setLeftCol(0);
}

void pizraducd::fillOwnTestList(int pressureChars) {
    SharedState &st = shared();
    listHeader(Grid5, {1500, 1000, 750, 750, 1, 1400, 550});
    st.SelectedRow = 0;
    const TestFileContents file = OwnTestFile().read();
    // A mouse click on "Self Testing" lists twice, and the list comes again
    // after every save and delete: a damaged file is told of once, until
    // what it says changes.
    const std::string &problem = file.ok() ? file.notice : file.error;
    if (!problem.empty() && problem != ownFileProblemShown_)
        msgBox(std::string_view(problem), kTitle);
    ownFileProblemShown_ = problem;
    const std::vector<TestListRow> rows = listTests(file, ListKind::Own, pressureChars);
    // Record numbers as listed: damaged records between listed ones keep their
    // places (as blanks) so that a listed number finds its test.
    const std::ptrdiff_t listed = rows.empty() ? 0 : rows.back().recordNo;
    ownListed_.assign(file.records.begin(), file.records.begin() + listed);
    st.SelectedRow = showListRows(Grid5, rows, Trim(bytes(Text1)), [](const TestListRow &row) {
        return ListCells{row.type, row.nozzle, row.pressure, row.date, row.extra, row.notes};
    });
}

// Loads the listed own test of that record number as a click on its row
// does, the row selected and scrolled to the top of the list.
void pizraducd::takeListedOwnTest(int recordNo) {
    for (int r = 1; r < Grid5->Rows(); ++r)
        if (static_cast<int>(Val(cell(Grid5, r, 6))) == recordNo) {
            Grid5->setSelection(r, 1, r, 1);
            Grid5->setTopRow(r);
            loadListedTest(Grid5, true);
            return;
        }
}

void pizraducd::Option1_Click() {
    sugg->setText("Radius");
    shared().DistributionMode = "11";
    labelEntryGrid(false, false);
}

void pizraducd::Option1_MouseDown() {
    sugg->setText("Radius");
    shared().DistributionMode = "11";
}

void pizraducd::Option5_MouseDown() {
    sugg->setText("Can Sppacing");
    shared().DistributionMode = "16";
    labelEntryGrid(false, true);
}

// The spacing table's keys first. In the entry grid, Delete empties the
// chosen can, or every can of the selection; so does Backspace once the
// entry box holds nothing more to take back. A can typed 0 holds a catch of
// 0; an emptied can holds none, and a save leaves it blank.
bool pizraducd::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress &&
        spacingTableKey(watched, static_cast<QKeyEvent *>(event)))
        return true;
    if (event->type() == QEvent::KeyPress && (watched == Text3->editor() || watched == Grid2)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        const bool empties =
            key->key() == Qt::Key_Delete ||
            (key->key() == Qt::Key_Backspace && (watched == Grid2 || Text3->text().isEmpty()));
        if (plain && empties && Grid2->isEnabled()) {
            emptyChosenCans();
            return true;
        }
    }
    return Form::eventFilter(watched, event);
}

void pizraducd::emptyChosenCans() {
    int first = std::min(Grid2->SelStartCol(), Grid2->SelEndCol());
    int last = std::max(Grid2->SelStartCol(), Grid2->SelEndCol());
    const int c = Grid2->Col();
    if (c < first || c > last)
        first = last = c;
    emptyCanEditor();
    for (int k = first; k <= last; ++k)
        Grid2->setTextMatrix(2, k, "");
}

void pizraducd::Grid2_MouseDown() {
    const int c = Grid2->Col();
    Grid2->setSelection(Grid2->Row(), c, Grid2->Row(), c);
    if (c % 7 == 0)
        Grid2->setLeftCol(c);
}

void pizraducd::Grid2_click() {
    emptyCanEditor();
    Text3->setFocusToBox();
}

// The editor is emptied for the next can without writing into any can: a
// can holds only what was typed or pasted into it, and the can the caret
// moves to keeps its catch until a key is typed there.
void pizraducd::emptyCanEditor() {
    const QSignalBlocker quiet(Text3);
    Text3->setText("");
}

namespace {

bool endsCell(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t');
}

// A spreadsheet's empty cell as a paste brings it: line ends or tabs, and
// nothing else but blanks.
bool emptyCell(const QString &text) {
    bool ends = false;
    for (QChar c : text) {
        if (!endsCell(c) && c != QLatin1Char(' '))
            return false;
        ends = ends || endsCell(c);
    }
    return ends;
}

// The values of cells pasted from one spreadsheet column ("10\r\n8\r\n5\r\n")
// or one row ("10\t8\t5"), in order; a single value when the text holds no
// line break or tab between values; nothing for a block of several rows and
// columns, whose order along the cans would be a guess. Line breaks and tabs
// before the first value are nothing, as in every number box ("\r\n5" is 5
// for the current can).
QStringList pastedColumnOrRow(QString text) {
    qsizetype lead = 0;
    while (lead < text.size() && endsCell(text.at(lead)))
        ++lead;
    text.remove(0, lead);
    while (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    const bool tabs = text.contains(QLatin1Char('\t'));
    const bool lines = text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (tabs && lines)
        return {};
    if (tabs)
        return text.split(QLatin1Char('\t'));
    // A Windows line end is one.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'))
        .split(QLatin1Char('\n'));
}

} // namespace

// Cells pasted from a spreadsheet column or row go into the cans from the
// current one on, one value each, as if each were typed and closed with a
// blank; the caret then stands in the can after the last, which keeps its
// catch. A paste
// with more values than cans are left, or a block of rows and columns, stays
// in the current can as pasted, where "Save" and "Calculate" refuse it,
// naming the can.
bool pizraducd::spreadPastedCatches(const QString &typed) {
    const QStringList values = pastedColumnOrRow(typed);
    const int first = Grid2->Col();
    const int last = first + static_cast<int>(values.size()) - 1;
    if (values.size() < 2 || last > Grid2->Cols() - 1)
        return false;
    for (qsizetype i = 0; i < values.size(); ++i)
        Grid2->setTextMatrix(2, first + static_cast<int>(i), values[i]);
    if (last == Grid2->Cols() - 1) {
        // The last can has no neighbour: the caret stays on it with its value.
        Grid2->setCol(last);
        Grid2->setSelection(Grid2->Row(), last, Grid2->Row(), last);
        const QSignalBlocker quiet(Text3);
        Text3->setText(values.back());
        return true;
    }
    const int next = last + 1;
    Grid2->setCol(next);
    emptyCanEditor();
    Grid2->setSelection(Grid2->Row(), next, Grid2->Row(), next);
    // Scrolled as typing would have scrolled it, at the last multiple of 7 passed.
    if (const int block = next - next % 7; block > first)
        Grid2->setLeftCol(block);
    return true;
}

void pizraducd::Text3_Change() {
    // The cell takes the text as typed, so that a save can tell a character
    // the own-test file cannot hold.
    const QString typed = Text3->text();
    // A spreadsheet's empty cell pasted is no catch: the can is emptied.
    if (emptyCell(typed)) {
        Grid2->setText("");
        emptyCanEditor();
        return;
    }
    if (spreadPastedCatches(typed))
        return;
    Grid2->setText(typed);
    if (typed.isEmpty() || (typed.front() != QLatin1Char(' ') && typed.back() != QLatin1Char(' ')))
        return;
    const int next = Grid2->Col() + 1;
    // The last can has no neighbour to move to: the value stays in its cell.
    if (next > Grid2->Cols() - 1)
        return;
    Grid2->setCol(next);
    emptyCanEditor();
    Grid2->setSelection(Grid2->Row(), next, Grid2->Row(), next);
    if (next % 7 == 0)
        Grid2->setLeftCol(next);
}

std::vector<std::string> pizraducd::ownEntryTexts() const {
    std::vector<std::string> texts;
    for (const TextBox *b : {mamt, piot, lahz, spic, yy, Text6})
        texts.push_back(b->text().toStdString());
    for (int c = 0; c < kOwnCatchSlots; ++c)
        texts.push_back(Grid2->TextMatrix(2, c).toStdString());
    return texts;
}

std::vector<bool> pizraducd::keptOwnFields() const {
    std::vector<bool> kept(std::size_t(EntryFieldCount), false);
    if (!ownInHand_)
        return kept;
    const std::vector<std::string> now = ownEntryTexts();
    const bool sameUnits = ownInHand_->units == shared().UnitSystem.num();
    for (std::size_t f = 0; f < kept.size(); ++f)
        kept[f] = now[f] == ownInHand_->entry[f] &&
                  (sameUnits || !ownEntryFieldInUnits(static_cast<int>(f)));
    return kept;
}

RadialTestRecord pizraducd::enteredOwnTest(const std::vector<bool> &kept) const {
    OwnTestEntry e;
    e.type = bytes(mamt);
    e.nozzle = bytes(piot);
    e.pressure = bytes(lahz);
    e.discharge = bytes(spic);
    e.canSpacing = bytes(yy);
    e.notes = bytes(Text6);
    e.date = todayShortDate();
    for (int k = 0; k < kOwnCatchSlots; ++k)
        e.catches.push_back(Trim(cell(Grid2, 2, k)));
    const RadialTestRecord entered = buildOwnTestRecord(e, shared().UnitSystem.num());
    return ownInHand_ ? keepStoredFields(entered, ownInHand_->record, kept) : entered;
}

void pizraducd::SSCommand11_Click() {
    // A field of the test in hand left as it stood saves as the file holds
    // it, whatever text its box shows it in (no text of a few characters may
    // save a number converted to other units back as itself); a changed one
    // is read from its box. An entry changed nowhere is the test in hand,
    // which the file already holds.
    const std::vector<bool> kept = keptOwnFields();
    if (!acceptSaveInputs(kept))
        return;
    const OwnTestFile::Outcome out = OwnTestFile().append(enteredOwnTest(kept));
    if (!out.ok) {
        msgBox(std::string_view(out.message), QStringLiteral("Save"));
        return;
    }
    // The test saved (or found saved before) is the test in hand, as a click
    // on its row makes it: "Calculate", the printed pages and the greenhouse
    // window take it as they take the listed test. The mode stays, and
    // "Self Testing" starts the next entry.
    fillOwnTestList(4);
    takeListedOwnTest(out.recordNo);
    if (out.alreadySaved)
        msgBox(std::string_view("This test is already saved as own test No. " +
                                NumText(out.recordNo) + "; nothing was added."),
               QStringLiteral("Save"));
    if (!out.notice.empty())
        msgBox(std::string_view(out.notice), QStringLiteral("Save"));
}

void pizraducd::SSCommand12_Click() {
    // Only the test in hand is deleted: the one the boxes show, put in hand by
    // a click on its row or by a save, and highlighted in the list; never one
    // the user did not point at. A Delete that removes nothing says so in
    // place of what the last one removed.
    if (ownListed_.empty()) {
        showInputError("Delete: the list holds no own test to delete.");
        return;
    }
    const int row = Grid5->SelStartRow();
    const int s = static_cast<int>(Val(cell(Grid5, row, 6)));
    if (!ownInHand_ || !Grid5->selectionShown() || s <= 0) {
        showInputError("Delete: no test is picked; click the test to delete in the list first.");
        return;
    }
    if (s != ownInHand_->recordNo) {
        showInputError("Delete: the list highlights own test No. " + NumText(s) + ", " +
                       Trim(cell(Grid5, row, 0)) + ", but the boxes show own test No. " +
                       NumText(ownInHand_->recordNo) + ", " +
                       ownInHand_->record.typeName(TypeField::Short) +
                       "; nothing was deleted. Click the test to delete in the list first.");
        return;
    }
    std::string removed =
        "Own test No. " + Trim(cell(Grid5, row, 6)) + " was deleted: " + Trim(cell(Grid5, row, 0));
    if (const std::string nozzle = Trim(cell(Grid5, row, 1)); !nozzle.empty())
        removed += ", nozzle " + nozzle;
    removed += ", " + Trim(cell(Grid5, row, 2)) + " bar.";
    // The test the user chose, as listed: another copy of the program may have
    // moved the tests since, and then row s is some other test.
    const RadialTestRecord *chosen =
        s <= static_cast<int>(ownListed_.size()) ? &ownListed_[std::size_t(s - 1)] : nullptr;
    const OwnTestFile::Outcome out = OwnTestFile().remove(s, chosen);
    if (!out.ok) {
        showInputError("");
        msgBox(std::string_view(out.message), QStringLiteral("Delete"));
        if (out.listChanged) {
            // The list read again may show another test on the highlighted
            // row: the user picks the test anew.
            ownInHand_.reset();
            fillOwnTestList(4);
            Grid5->hideSelection();
        }
        return;
    }
    shared().SelectedModel = "";
    Form_Load();
    // No test is in hand now, and none is shown as picked, as in a window
    // just opened: a second Delete asks for a click on a test.
    Grid5->hideSelection();
    showDoneLine(removed);
    if (!out.notice.empty())
        msgBox(std::string_view(out.notice), QStringLiteral("Delete"));
}
