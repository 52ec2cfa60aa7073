/*
 * Turns a click on a pipe table cell into the pipe texts that the analyses read from the shared
 * state. pickPipe checks the cell and collects its texts without touching that state; handOverPipe
 * then writes them, so a caller must test the optional in between. Both build size texts through
 * pipeSizeText, so the picked pipe and its entry in the class list read alike.
 */
#include "pipes/pipe_pick.h"

#include "app/shared_state.h"
#include "common/vbtext.h"

namespace {
constexpr int ClassListFirstRow = 1;
constexpr int ClassListLastRow = 51;
// The room of the shared size text.
constexpr int kSizeTextLength = 10;
} // namespace

std::string pipeSizeText(const std::string &label, std::string_view unitSuffix,
                         bool sizeFromFirstSix) {
    const std::string t = Trim(label);
    // The cut comes after the suffix is added: ".520     .620" gives ".520  ", then ".520   in.",
    // exactly ten characters.
    return Left((sizeFromFirstSix ? Left(t, 6) : t) + std::string(unitSuffix), kSizeTextLength);
}

std::optional<PipePick> pickPipe(const PipeGridDesign &grid, const PipeGridTexts &texts, int row,
                                 int col) {
    if (row < 1 || row >= texts.rows() || col < 1 || col >= texts.cols())
        return std::nullopt;
    // The texts may be wider than the design, so the column is checked against both before
    // indexing.
    if (col >= static_cast<int>(grid.columns.size()))
        return std::nullopt;
    const PipeColumnPick &column = grid.columns[static_cast<std::size_t>(col)];
    if (!column.holdsDiameter)
        return std::nullopt;
    const std::string diameter = Trim(texts.text(row, col));
    if (diameter.empty())
        return std::nullopt;

    PipePick pick;
    pick.sizeText = pipeSizeText(texts.text(row, 0), grid.unitSuffix, grid.sizeFromFirstSix);
    pick.unitSuffix = grid.unitSuffix;
    pick.sizeFromFirstSix = grid.sizeFromFirstSix;
    pick.innerDiameter = diameter;
    pick.pipeClass =
        column.fixedClass.empty() ? Trim(texts.text(0, col)) : std::string(column.fixedClass);
    pick.standard = column.standard;
    pick.hazenC = column.hazenC;
    // Blank and section rows stay in the list, which keeps list row r equal to table row r.
    for (int r = 1; r < texts.rows(); ++r)
        pick.classList.emplace_back(texts.text(r, 0), texts.text(r, col));
    return pick;
}

void handOverPipe(const PipePick &pick, SharedState &state) {
    state.SelectedPipeOD = pick.sizeText;
    state.SelectedPipeID = pick.innerDiameter;
    state.SelectedPipeClass = pick.pipeClass;
    state.SelectedPipeStandard = pick.standard;
    state.SelectedPipeC = pick.hazenC;

    for (int r = ClassListFirstRow; r <= ClassListLastRow; ++r) {
        state.PipeClassList(r, 1).clear();
        state.PipeClassList(r, 2).clear();
        state.PipeClassList(r, 3).clear();
    }
    // The list has room for 51 table rows; the largest table has 18.
    int r = ClassListFirstRow;
    for (const auto &[label, cell] : pick.classList) {
        if (r > ClassListLastRow)
            break;
        state.PipeClassList(r, 1) = label;
        state.PipeClassList(r, 2) = cell;
        // Rows without a diameter keep the emptied column 3.
        if (!Trim(cell).empty())
            state.PipeClassList(r, 3) = pipeSizeText(label, pick.unitSuffix, pick.sizeFromFirstSix);
        ++r;
    }
}
