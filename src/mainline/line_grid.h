#pragma once
// The main/submain line table as the computations see it: rows of 19 text
// cells (row 0 holds the headings), mirrored into and out of the window's
// grid. A row the table does not have reads as empty cells; writing a cell of
// a missing row adds rows up to it, so results meant for a line never land in
// another one. Cells hold Windows-1252 bytes; a cell read from the window also
// keeps its text as typed (UTF-8), which a refusal quotes, since the bytes
// cannot hold every character a user can type.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/datafiles.h"

namespace mainline {

inline constexpr int kColumns = 19;
inline constexpr int kGridLines = 200; // lines 1 to 200 when the window loads
inline constexpr int kReadLines = 100; // the run reads lines 1 to 100

class LineGrid {
public:
    explicit LineGrid(int rows = kGridLines + 1) { setRows(rows); }

    int rows() const { return static_cast<int>(cells_.size()); }
    // Keeps at least the heading row.
    void setRows(int n) { cells_.resize(static_cast<std::size_t>(n < 1 ? 1 : n)); }

    const std::string &cell(int r, int c) const {
        static const std::string empty;
        if (r < 0 || r >= rows() || c < 0 || c >= kColumns)
            return empty;
        return cells_[std::size_t(r)][std::size_t(c)].bytes;
    }
    void setCell(int r, int c, std::string text) {
        if (Cell *cell = writable(r, c)) {
            cell->bytes = std::move(text);
            cell->typed.reset();
        }
    }
    // A cell as the window shows it: its bytes and the text typed.
    void setTypedCell(int r, int c, std::string bytes, std::string typed) {
        if (Cell *cell = writable(r, c)) {
            cell->bytes = std::move(bytes);
            cell->typed = std::move(typed);
        }
    }
    // The cell as typed (UTF-8); a cell the computation wrote, as its bytes read.
    std::string typedCell(int r, int c) const {
        if (r < 0 || r >= rows() || c < 0 || c >= kColumns)
            return {};
        const Cell &cell = cells_[std::size_t(r)][std::size_t(c)];
        return cell.typed ? *cell.typed : cp1252ToUtf8(cell.bytes);
    }

private:
    struct Cell {
        std::string bytes;
        std::optional<std::string> typed;
    };
    Cell *writable(int r, int c) {
        if (r < 0 || c < 0 || c >= kColumns)
            return nullptr;
        if (r >= rows())
            setRows(r + 1);
        return &cells_[std::size_t(r)][std::size_t(c)];
    }

    std::vector<std::array<Cell, kColumns>> cells_;
};

} // namespace mainline
