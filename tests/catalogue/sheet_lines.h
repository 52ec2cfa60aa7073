// Reading a recorded sheet back by its lines.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "common/report_printer.h"

// The runs of the recorded line whose first run reads `first`, in x order.
inline std::vector<TextRun> lineOf(const std::vector<ReportPage> &pages, const std::string &first,
                                   int *pageIndex = nullptr) {
    // Pages are searched in order and the first match wins, so heads repeated on a later sheet are
    // not reached.
    for (std::size_t pg = 0; pg < pages.size(); ++pg)
        for (const TextRun &r : pages[pg].texts) {
            // The whole run must be equal, padding included: "(mm)" does not find "(mm)  ".
            if (r.text != first)
                continue;
            std::vector<TextRun> line;
            for (const TextRun &o : pages[pg].texts)
                if (o.y == r.y)
                    line.push_back(o);
            // Callers index the runs by column, so they are put in order from left to right.
            std::sort(line.begin(), line.end(),
                      [](const TextRun &a, const TextRun &b) { return a.x < b.x; });
            if (pageIndex)
                *pageIndex = int(pg);
            return line;
        }
    // Without a match pageIndex keeps the caller's value.
    return {};
}

inline std::vector<std::string> texts(const std::vector<TextRun> &line) {
    std::vector<std::string> t;
    for (const TextRun &r : line)
        t.push_back(r.text);
    return t;
}

// True just for a run equal to the whole text, not for one that contains it.
inline bool printed(const std::vector<ReportPage> &pages, const std::string &text) {
    for (const ReportPage &p : pages)
        for (const TextRun &r : p.texts)
            if (r.text == text)
                return true;
    return false;
}
