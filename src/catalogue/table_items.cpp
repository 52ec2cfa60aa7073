#include "catalogue/table_items.h"

#include "common/datafiles.h"
#include "common/vbtext.h"

namespace {
std::string finish(const std::string &raw) {
    return Trim(std::string_view(raw).substr(0, kTabItemWidth));
}
bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}
} // namespace

std::vector<std::string> readTableItems(std::string_view b) {
    std::vector<std::string> items;
    std::string cur;
    bool pending = false; // the current item has something (a character or quotes)
    std::size_t i = 0;
    while (i < b.size()) {
        const char c = b[i];
        if (c == ',') {
            items.push_back(finish(cur));
            cur.clear();
            pending = false;
            ++i;
        } else if (isLineEnd(c)) {
            if (pending)
                items.push_back(finish(cur));
            cur.clear();
            pending = false;
            ++i;
        } else if (c == '"' && Trim(cur).empty()) {
            // A quoted item: everything up to the closing quote belongs to it;
            // characters between the closing quote and the separator are dropped.
            cur.clear();
            pending = true;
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
            if (c != ' ')
                pending = true;
            ++i;
        }
    }
    if (pending)
        items.push_back(finish(cur));
    return items;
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
