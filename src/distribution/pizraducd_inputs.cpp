// The distribution test window's checks of its plain number boxes: before a
// computation reads the can spacing, the discharge, the SC share, the tree
// boxes, the spacing table's spacings or the entered catches, each must be
// wholly one number in the range it can physically take. A refusal is shown
// in the window's input error line, naming the box and quoting what it holds
// as typed, and nothing is computed.

#include <algorithm>
#include <optional>
#include <vector>

#include "app/shared_state.h"
#include "common/vbtext.h"
#include "distribution/pizraducd.h"
#include "distribution/pizraducd_layout.h"
#include "distribution/radial_record.h"
#include "platform/grid.h"
#include "platform/shown_text.h"
#include "platform/text_bytes.h"

namespace {

std::string captionOf(const Label *l) {
    return Trim(l->caption().toStdString());
}

// A box whose empty text reads 0 and whose 0 the window gives a meaning of
// its own (no discharge, no tree, the end of the table).
NumberRule rule(std::string name, double min, double max) {
    return NumberRule{std::move(name), min, max, true, true};
}

constexpr double kMaxStoredBar = 999.9;

std::string catchName(int c) {
    return "Can's Meas., can" + Str(c + 1);
}

// The catches of the entry grid, cans 1 to 100, that hold a value.
void addCatches(std::vector<std::pair<std::string, NumberRule>> &out, Grid *g) {
    for (int c = 0; c < 100; ++c) {
        const std::string t = typedCell(g, 2, c);
        if (!Trim(t).empty())
            out.emplace_back(t, rule(catchName(c), 0, 1e6));
    }
}

// Can numbers in runs: "72", "72 to 74, 98".
std::string canRuns(const std::vector<int> &cans) {
    std::string out;
    for (std::size_t i = 0; i < cans.size();) {
        std::size_t j = i;
        while (j + 1 < cans.size() && cans[j + 1] == cans[j] + 1)
            ++j;
        out += (out.empty() ? "" : ", ") + NumText(cans[i]);
        if (j > i)
            out += " to " + NumText(cans[j]);
        i = j + 1;
    }
    return out;
}

// The characters a refusal names: as they look, or by their code where they
// show nothing (a direction mark, a line separator) or the line's font cannot
// draw them, at most eight of them.
QString shownCharacters(const QStringList &chars, const QFont &font) {
    constexpr qsizetype kShown = 8;
    QStringList parts;
    for (const QString &ch : chars.mid(0, kShown))
        parts << shownCharacter(ch, font);
    if (chars.size() > kShown)
        parts << QStringLiteral("...");
    return parts.join(QLatin1Char(' '));
}

} // namespace

NumberRule pizraducd::canSpacingRule() const {
    // A can every centimetre up to one every hundred metres (330 ft). Every
    // distance of the test is a multiple of it: an empty box or 0 gives no
    // figure at all, and is refused as any other spacing out of range.
    const bool us = shared().UnitSystem.num() > 0;
    return NumberRule{captionOf(Label5), us ? 0.03 : 0.01, us ? 330.0 : 100.0};
}

bool pizraducd::acceptAll(const std::vector<std::pair<std::string, NumberRule>> &boxes) {
    for (const auto &[text, r] : boxes) {
        const CheckedNumber c = checkNumber(text, r);
        if (!c.ok()) {
            showInputError(c.error);
            return false;
        }
    }
    showInputError("");
    return true;
}

void pizraducd::showInputError(const std::string &line) {
    showLine(line, distribution_window::kErrorLineColour);
}

void pizraducd::showInputErrorLine(const QString &line) {
    InputError->setForeColor(distribution_window::kErrorLineColour);
    InputError->setCaption(line);
    InputError->setVisible(!line.isEmpty());
}

// What an action has done, on the line where refusals show, in black: the
// next check of a box takes the line again.
void pizraducd::showDoneLine(const std::string &line) {
    showLine(line, distribution_window::kDoneLineColour);
}

void pizraducd::showLine(const std::string &line, quint32 colour) {
    InputError->setForeColor(colour);
    InputError->setCaption(refusalLine(line, InputError->font()));
    InputError->setVisible(!line.empty());
}

// The own-test file keeps one byte per character in Windows-1252: a box
// holding a character beyond it would be saved as "?", so the save is
// refused, naming the box and the characters, and the boxes keep the text.
bool pizraducd::acceptStoredCharacters() {
    std::vector<std::pair<QString, QString>> boxes = {
        {QString::fromStdString(captionOf(Label1)), mamt->text()},
        {QString::fromStdString(captionOf(Label2)), piot->text()},
        {QString::fromStdString(captionOf(Peressur)), lahz->text()},
        {QString::fromStdString(captionOf(Label7)), spic->text()},
        {QString::fromStdString(captionOf(Label5)), yy->text()},
        {QString::fromStdString(captionOf(LabelNotes)), Text6->text()},
    };
    for (int c = 0; c <= radial::kOwnCatchSlots - 1; ++c)
        boxes.emplace_back(QString::fromStdString(catchName(c)), Grid2->TextMatrix(2, c));
    for (const auto &[name, text] : boxes) {
        const QStringList refused = charsNotInCp1252(text);
        if (refused.isEmpty())
            continue;
        showInputErrorLine(name + QStringLiteral(": ") +
                           shownCharacters(refused, InputError->font()) +
                           QStringLiteral(" cannot be saved; the own-test file holds only Western "
                                          "European letters, digits and signs (Windows-1252)."));
        return false;
    }
    return true;
}

// The own-test file has catch slots for cans 1 to 71: a save would lose a
// catch in a later can, so it is refused naming those cans. "Calculate"
// uses every can.
bool pizraducd::acceptSavedCans() {
    std::vector<int> beyond;
    for (int c = radial::kOwnCatchSlots; c <= 99; ++c)
        if (!Trim(Grid2->textMatrixStd(2, c)).empty())
            beyond.push_back(c + 1);
    if (beyond.empty())
        return true;
    const std::string last = NumText(radial::kOwnCatchSlots);
    showInputError("Can's Meas., " + std::string(beyond.size() == 1 ? "can " : "cans ") +
                   canRuns(beyond) + ": the own-test file holds cans 1 to " + last +
                   "; empty the cans after " + last +
                   " to save the test: select them and press Delete.");
    return false;
}

// Each number is stored in a field of a few characters: one longer is cut to
// fewer decimals where it has them, and refused where the cut would store
// another number. A discharge cut to 0 would be read as none. A field kept
// as the test in hand holds it is stored as it stands.
bool pizraducd::acceptStoredNumbers(const std::vector<bool> &kept) {
    const double units = shared().UnitSystem.num();
    const std::string pressure = radial::pressureFieldText(typedText(lahz), units);
    const std::string discharge = radial::dischargeFieldText(typedText(spic), units);
    const auto refuse = [this](const std::string &name, const std::string &typed, int width) {
        showInputError(name + ": \"" + Trim(withoutCellEnds(typed)) +
                       "\" would be saved as another number; the own-test file keeps " +
                       NumText(width) + " characters of it.");
        return false;
    };
    if (!kept[radial::EntryPressure] &&
        !radial::keepsNumberInField(pressure, radial::TestPressure.width))
        return refuse(captionOf(Peressur), typedText(lahz), radial::TestPressure.width);
    const int width = radial::TestDischarge.width;
    if (!kept[radial::EntryDischarge] &&
        (!radial::keepsNumberInField(discharge, width) ||
         (Val(discharge.substr(0, std::size_t(width))) == 0 && Val(typedText(spic)) != 0)))
        return refuse(captionOf(Label7), typedText(spic), width);
    for (const auto &[name, text] : savedCatches(kept))
        if (!radial::keepsNumberInField(text, radial::kCatchWidth)) {
            showInputError(name + ": a catch in the own-test file is at most " +
                           NumText(radial::kLargestSlotCatch) + " (" +
                           NumText(radial::kCatchWidth) +
                           " characters); this one would be saved as another number.");
            return false;
        }
    return true;
}

// Cells of a spreadsheet pasted into one box would be run together into one
// number: the first box that holds such a paste is named.
bool pizraducd::acceptSingleValues(const std::vector<std::pair<std::string, std::string>> &boxes) {
    for (const auto &[name, text] : boxes)
        if (holdsSeveralCells(text)) {
            showInputError(severalCellsError(name, text));
            return false;
        }
    return true;
}

// The catches a save stores from their cans, with the name a refusal gives
// each: those not kept as the test in hand holds them.
std::vector<std::pair<std::string, std::string>>
pizraducd::savedCatches(const std::vector<bool> &kept) const {
    std::vector<std::pair<std::string, std::string>> out;
    for (int c = 0; c <= radial::kOwnCatchSlots - 1; ++c)
        if (!kept[std::size_t(radial::EntryFirstCatch + c)])
            out.emplace_back(catchName(c), typedCell(Grid2, 2, c));
    return out;
}

std::pair<std::string, NumberRule> pizraducd::pressureBox() const {
    // The pressure field holds four characters, in tenths of a bar above 8
    // bar: at most 999.9 bar (in psi, the whole psi below it).
    const bool us = shared().UnitSystem.num() > 0;
    const double max = us ? Int(radial::barToPsi(kMaxStoredBar)) : kMaxStoredBar;
    return {typedText(lahz), rule(captionOf(Peressur), 0, max)};
}

std::pair<std::string, NumberRule> pizraducd::dischargeBox() const {
    // Discharges up to a thousand cubic metres an hour (in the US units the
    // discharge box shows).
    const double maxDischarge = radial::dischargeToDisplay(1000, shared().UnitSystem.num());
    // "?" in the discharge box is run as 1.
    const std::string discharge = typedText(spic) == "?" ? "1" : typedText(spic);
    return {discharge, rule(captionOf(Label7), 0, maxDischarge)};
}

bool pizraducd::acceptRunInputs() {
    const double mode = Val(shared().DistributionMode.str());
    std::vector<std::pair<std::string, NumberRule>> boxes = {
        {typedText(yy), canSpacingRule()},
        dischargeBox(),
        {typedText(scl), rule("SC Share (%)", 0, 100)},
    };

    // The tree panel, when its diameter lets the tree block run. An empty
    // tree spacing is run as 1 and an empty row spacing as the tree spacing.
    // A tree spacing its change refused filled nothing: it is named whatever
    // the diameter.
    const NumberRule diameter = treeBoxRule(12);
    if (const CheckedNumber d = checkNumber(typedText(Text12), diameter); !d.ok() || d.value > 0) {
        boxes.emplace_back(typedText(Text12), diameter);
        boxes.emplace_back(typedText(Text8), treeBoxRule(8));
        boxes.emplace_back(typedText(Text9), treeBoxRule(9));
        boxes.emplace_back(typedText(Text10), treeBoxRule(10));
        boxes.emplace_back(typedText(Text11), treeBoxRule(11));
    } else {
        boxes.emplace_back(typedText(Text8), treeBoxRule(8));
    }

    if (mode == 16)
        addCatches(boxes, Grid2);
    if (!acceptAll(boxes))
        return false;
    const SpacingRefusal refused = refusedSpacing(mode == 16);
    if (refused.row == 0)
        return true;
    showInputError(refused.line);
    forgetRowResults(refused.row);
    return false;
}

// The first spacing of the rows the run reads that is not one number a
// spacing can be; the run itself refuses a row whose spacings are not above
// 0. A radial run reads the selected rows up to one without line or
// sprinkler spacing, which ends it; a can grid reads row 1.
pizraducd::SpacingRefusal pizraducd::refusedSpacing(bool canGrid) const {
    const auto check = [this](int r, int col, const char *column,
                              SpacingRefusal &out) -> std::optional<double> {
        const CheckedNumber c =
            checkNumber(typedCell(Grid1, r, col), rule("Row" + Str(r) + " " + column, -1000, 1000));
        if (c.ok())
            return c.value;
        out = {r, c.error};
        return std::nullopt;
    };
    SpacingRefusal out;
    if (canGrid) {
        if (check(1, 2, "Bet. Sprin.", out))
            check(1, 3, "Bet. lines", out);
        return out;
    }
    const int first = std::max(1, std::min(Grid1->SelStartRow(), Grid1->SelEndRow()));
    const int last = std::min(19, std::max(Grid1->SelStartRow(), Grid1->SelEndRow()));
    for (int r = first; r <= last; ++r) {
        const std::optional<double> lines = check(r, 3, "Bet. lines", out);
        if (!lines || *lines == 0)
            break;
        const std::optional<double> sprinklers = check(r, 2, "Bet. Sprin.", out);
        if (!sprinklers || *sprinklers == 0)
            break;
    }
    return out;
}

// A row refused, or whose spacings changed, shows no figure of the spacings
// it held before: nor does the chart (with its "Pattern") when it was drawn
// for that row, nor the tree boxes when they were filled for it, and the
// pattern view no longer finds the row among those computed.
void pizraducd::forgetRowResults(int row) {
    clearResultCells(row);
    for (auto it = lastRun_.rows.rbegin(); it != lastRun_.rows.rend(); ++it)
        if (it->status == radial::RowStatus::Computed) {
            if (it->rowNo == row)
                Panel3D5->hide();
            break;
        }
    for (auto it = lastRun_.rows.rbegin(); it != lastRun_.rows.rend(); ++it)
        if (it->tree && it->tree->ran) {
            if (it->rowNo == row)
                for (TextBox *b : {Text14, Text15, Text16, Text17})
                    b->setText("");
            break;
        }
    std::erase_if(lastRun_.rows, [row](const radial::RowResult &r) { return r.rowNo == row; });
}

// A box that every row's run reads changed: no row shows a figure it shaped
// from the text the box held, until a run computes the rows again. The can
// spacing and the discharge shape every figure, and with them go the chart,
// its "Pattern" and the rows the pattern view reads.
void pizraducd::forgetRunResults(ShapedFigures which) {
    const auto [first, last] = which == ShapedFigures::Sc      ? std::pair{8, 8}
                               : which == ShapedFigures::Trees ? std::pair{9, 12}
                                                               : std::pair{5, 12};
    for (int r = 1; r <= 19; ++r)
        for (int c = first; c <= last; ++c)
            Grid1->setTextMatrix(r, c, "");
    if (which != ShapedFigures::Sc)
        for (TextBox *b : {Text14, Text15, Text16, Text17})
            b->setText("");
    if (which == ShapedFigures::Trees)
        for (radial::RowResult &r : lastRun_.rows)
            r.tree.reset();
    if (which == ShapedFigures::All) {
        Panel3D5->hide();
        lastRun_.rows.clear();
    }
}

bool pizraducd::acceptEntryInputs() {
    // The curve is calibrated with the discharge, as the spacing table runs it.
    std::vector<std::pair<std::string, NumberRule>> boxes = {dischargeBox(),
                                                             {typedText(yy), canSpacingRule()}};
    addCatches(boxes, Grid2);
    return acceptAll(boxes);
}

bool pizraducd::acceptReportInputs() {
    // The report prints the pressure as typed.
    if (!acceptSingleValues({{captionOf(Peressur), typedText(lahz)}}))
        return false;
    // The report draws the radius curve from the can spacing and the
    // discharge, and runs the table again for its pattern pages.
    if (shared().PrintPatternFlag.num() > 0)
        return acceptRunInputs();
    return acceptAll({{typedText(yy), canSpacingRule()}, dischargeBox()});
}

// Every save makes every check of what it reads from the boxes and cans,
// whether or not a test is in hand: a field kept as the test in hand holds
// it is saved as the file holds it, and its box is not read.
bool pizraducd::acceptSaveInputs(const std::vector<bool> &kept) {
    if (!acceptStoredCharacters() || !acceptSavedCans())
        return false;
    // The pressure, the discharge and the catches are read back by their
    // leading number: each must be one number, as "Calculate" takes it, and
    // keep it in its field. An empty box is saved blank.
    std::vector<std::pair<std::string, NumberRule>> numbers;
    if (!kept[radial::EntryPressure])
        numbers.push_back(pressureBox());
    if (!kept[radial::EntryDischarge])
        numbers.push_back(dischargeBox());
    for (const auto &[name, text] : savedCatches(kept))
        if (!Trim(text).empty())
            numbers.emplace_back(text, rule(name, 0, 1e6));
    if (!acceptAll(numbers) || !acceptStoredNumbers(kept))
        return false;
    return kept[radial::EntryCanSpacing] || acceptAll({{typedText(yy), canSpacingRule()}});
}
