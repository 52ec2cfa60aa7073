#pragma once
// The main/submain line table as the computations see it: rows of 19 text
// cells (row 0 holds the headings), mirrored into and out of the window's
// grid. A row the table does not have reads as empty cells; writing a cell of
// a missing row adds rows up to it, so results meant for a line never land in
// another one.

#include <array>
#include <string>
#include <vector>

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
        return cells_[std::size_t(r)][std::size_t(c)];
    }
    void setCell(int r, int c, std::string text) {
        if (r < 0 || c < 0 || c >= kColumns)
            return;
        if (r >= rows())
            setRows(r + 1);
        cells_[std::size_t(r)][std::size_t(c)] = std::move(text);
    }

private:
    std::vector<std::array<std::string, kColumns>> cells_;
};

} // namespace mainline
