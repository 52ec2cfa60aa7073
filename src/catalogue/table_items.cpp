#include "catalogue/table_items.h"

#include "common/datafiles.h"
#include "common/record_text.h"
#include "common/vbtext.h"

namespace {
std::string finish(const std::string &raw) {
    return Trim(std::string_view(raw).substr(0, kTabItemWidth));
}
bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}
// The length of the line end at i: CR LF is one line end.
std::size_t lineEndLength(std::string_view b, std::size_t i) {
    return b[i] == '\r' && i + 1 < b.size() && b[i + 1] == '\n' ? 2 : 1;
}
bool startsWithNumber(std::string_view t) {
    std::size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    if (i < t.size() && t[i] == '.')
        ++i;
    return i < t.size() && t[i] >= '0' && t[i] <= '9';
}
} // namespace

std::vector<std::string> readTableItems(std::string_view bytes) {
    // The file ends with its last item: the line ends (and blanks) closing the
    // file start none, while each one before them ends an item.
    const std::size_t end = bytes.find_last_not_of(" \r\n");
    if (end == std::string_view::npos)
        return {};
    const std::string_view b = bytes.substr(0, end + 1);
    std::vector<std::string> items;
    std::string cur;
    std::size_t i = 0;
    while (i < b.size()) {
        const char c = b[i];
        if (c == ',' || isLineEnd(c)) {
            i += c == ',' ? 1 : lineEndLength(b, i);
            items.push_back(finish(cur));
            cur.clear();
        } else if (c == '"' && Trim(cur).empty()) {
            // A quoted item: everything up to the closing quote belongs to it;
            // characters between the closing quote and the separator are dropped.
            const std::size_t close = b.find('"', i + 1);
            if (close == std::string_view::npos) {
                cur.assign(b.substr(i + 1));
                i = b.size();
            } else {
                cur.assign(b.substr(i + 1, close - i - 1));
                i = close + 1;
                while (i < b.size() && b[i] != ',' && !isLineEnd(b[i]))
                    ++i;
            }
        } else {
            cur.push_back(c);
            ++i;
        }
    }
    items.push_back(finish(cur));
    return items;
}

bool isSoundTableRow(const TableRowItems &row) {
    for (const std::string &item : row.item)
        if (holdsControlBytes(item))
            return false;
    const std::string &nozzle = row.item[0];
    if (!isPlainText(nozzle) ||
        (!nozzle.empty() && nozzle != "Regulated" && !startsWithNumber(nozzle)))
        return false;
    for (int p = 1; p < 4; ++p)
        if (!isBlankOrNumber(row.item[p]))
            return false;
    return true;
}

PerformanceTableFile parsePerformanceTable(std::string_view bytes) {
    PerformanceTableFile t;
    const std::vector<std::string> items = readTableItems(bytes);
    for (std::size_t n = 0; n < items.size(); ++n) {
        if (n < 9) {
            t.header.push_back(items[n]);
            continue;
        }
        const std::size_t p = (n - 9) % 4;
        if (p == 0)
            t.rows.emplace_back();
        t.rows.back().item[p] = items[n];
    }
    // Line ends are separators; any other control byte, even one the item
    // width cuts off, means the file is not the table that was written.
    for (char c : bytes)
        if (isControlByte(static_cast<unsigned char>(c)) && !isLineEnd(c))
            t.damaged = true;
    // An empty file, or one cut inside its header, holds no table at all.
    if (items.size() < 9)
        t.damaged = true;
    const bool cutShort = items.size() > 9 && (items.size() - 9) % 4 != 0;
    std::size_t keep = t.rows.size(); // rows up to the last sound one
    bool soundSeen = false;
    for (std::size_t r = t.rows.size(); r-- > 0;) {
        const bool lastCut = cutShort && r + 1 == t.rows.size();
        if (lastCut || !isSoundTableRow(t.rows[r])) {
            t.rows[r] = TableRowItems();
            t.damaged = true;
            if (!soundSeen)
                keep = r;
        } else {
            soundSeen = true;
        }
    }
    // Emptied rows at the end hold nothing to show.
    t.rows.resize(keep);
    return t;
}

std::optional<PerformanceTableFile> openPerformanceTable(std::string_view baseName) {
    std::string name(baseName);
    name += ".tab";
    const auto bytes = readDataFile(name);
    if (!bytes)
        return std::nullopt;
    return parsePerformanceTable(*bytes);
}
