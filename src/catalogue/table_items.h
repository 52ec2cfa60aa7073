#pragma once
// The ".tab" performance tables of the catalogues: a stream of text items
// separated by commas and line ends (the lines carry no meaning). An item may
// stand in double quotes, inside which commas and line ends belong to it;
// blanks around an item carry no meaning; an item is cut to 365 characters
// (the width of the item buffer) and then trimmed. A comma ends an item even
// when it is empty; a line end ends one only when the line holds something
// after the last comma, so that "a,\r\n" and blank lines add no empty items.
// Items 1 to 9 are a header; from item 10 on, groups of four make the rows.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kTabItemWidth = 365;

std::vector<std::string> readTableItems(std::string_view bytes);

struct TableRowItems {
    // Nozzle, pressure (bar), discharge (l/h), wetted diameter (m); a last
    // group that the file ends inside keeps the items it has, the rest empty.
    std::string item[4];
};

struct PerformanceTableFile {
    std::vector<std::string> header; // up to nine items, read and not used
    std::vector<TableRowItems> rows;
};

PerformanceTableFile parsePerformanceTable(std::string_view bytes);
// "<name>.tab" of the data folder; nothing when missing or unreadable.
std::optional<PerformanceTableFile> openPerformanceTable(std::string_view baseName);
