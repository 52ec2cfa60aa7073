#pragma once
// The ".tab" performance tables of the catalogues: a stream of text items
// separated by commas and line ends (the lines carry no meaning). An item may
// stand in double quotes, inside which commas and line ends belong to it;
// blanks around an item carry no meaning; an item is cut to 365 characters
// (the width of the item buffer) and then trimmed. Every comma and every line
// end (CR LF, LF or CR) ends an item, so "a,\r\nb" holds "a", an empty item
// and "b", and an empty line is one empty item; the line ends closing the
// file start none (the file ends with its last item). Items 1 to 9 are a
// header; from item 10 on, groups of four make the rows.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kTabItemWidth = 365;

std::vector<std::string> readTableItems(std::string_view bytes);

struct TableRowItems {
    // Nozzle, pressure (bar), discharge (l/h), wetted diameter (m).
    std::string item[4];
};

struct PerformanceTableFile {
    std::vector<std::string> header; // up to nine items, read and not used
    std::vector<TableRowItems> rows;
    // The bytes are not a table as written: control bytes, a row whose
    // designation is not printable ASCII or does not start with a number
    // (nor is empty or "Regulated"), a pressure, discharge or diameter that
    // is not a number, a last group cut short, or fewer items than the
    // header (an empty file). Such rows are emptied in place, so that the
    // sound rows keep their places, and unsound rows at the end are left out.
    bool damaged = false;
};

PerformanceTableFile parsePerformanceTable(std::string_view bytes);
// A group of four items that a table file can hold.
bool isSoundTableRow(const TableRowItems &row);
// "<name>.tab" of the data folder; nothing when missing or unreadable.
std::optional<PerformanceTableFile> openPerformanceTable(std::string_view baseName);
