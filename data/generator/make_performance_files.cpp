// Writes a performance file (40-character records) from its readable source:
// make_performance_files <source.txt> <output file>.
//
// The source holds one record per line, fields separated by "|". A line
// "layout: 5L10 16R4 ..." gives each field its first character, its alignment
// (L left, R right: the field then ends at first + width - 1) and its width;
// lines starting with "#" and blank lines are comments.
#include <cstdio>
#include <string>
#include <vector>

#include "catalogue/performance_file.h"
#include "common/datafiles.h"
#include "common/vbtext.h"

namespace {

struct Column {
    int start = 0;
    bool right = false;
    int width = 0;
};

// Walks the text with one index: number, letter, number, then spaces. "5L10 16R4" appends {5,
// left, 10} and {16, right, 4} to out; a failure part-way leaves the columns already added.
bool parseLayout(const std::string &spec, std::vector<Column> &out, std::string &error) {
    std::size_t i = 0;
    while (i < spec.size()) {
        while (i < spec.size() && spec[i] == ' ')
            ++i;
        if (i >= spec.size())
            break;
        Column c;
        std::size_t used = 0;
        // stoi stops at the first character that cannot belong to the number and gives the length
        // it read in used, which moves i onto the alignment letter.
        c.start = std::stoi(spec.substr(i), &used);
        i += used;
        if (i >= spec.size() || (spec[i] != 'L' && spec[i] != 'R')) {
            error = "layout: expected L or R after " + std::to_string(c.start);
            return false;
        }
        c.right = spec[i] == 'R';
        ++i;
        c.width = std::stoi(spec.substr(i), &used);
        i += used;
        // The last character is start + width - 1, so 37R4 just fits the 40-character record and
        // 38R4 does not.
        if (c.start < 1 || c.width < 1 || c.start + c.width - 1 > PerformanceFile::kRecordLength) {
            error = "layout: a field lies outside the record";
            return false;
        }
        out.push_back(c);
    }
    return !out.empty();
}

std::vector<std::string> split(const std::string &line) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t bar = line.find('|', from);
        // Without a further bar the count is npos, which takes the rest of the line. Empty fields
        // are kept, so "a||b" gives three parts and still matches three columns.
        parts.push_back(Trim(line.substr(from, bar == std::string::npos ? bar : bar - from)));
        if (bar == std::string::npos)
            return parts;
        from = bar + 1;
    }
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <source.txt> <output file>\n", argv[0]);
        return 2;
    }
    const auto text = readWholeFile(argv[1]);
    if (!text) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    std::vector<Column> layout;
    std::vector<std::string> records;
    std::string error;
    int lineNo = 0;
    std::size_t from = 0;
    while (from < text->size() && error.empty()) {
        std::size_t end = text->find('\n', from);
        if (end == std::string::npos)
            end = text->size();
        std::string line = text->substr(from, end - from);
        from = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (Trim(line).empty() || line[0] == '#')
            continue;
        if (line.rfind("layout:", 0) == 0) {
            if (!parseLayout(line.substr(7), layout, error))
                break;
            continue;
        }
        const std::vector<std::string> values = split(line);
        // Values and columns are paired by index, so a layout line must come first and an unused
        // column still needs its bar.
        if (layout.empty() || values.size() != layout.size()) {
            error = "line " + std::to_string(lineNo) + ": fields do not match the layout";
            break;
        }
        std::vector<RecordField> fields;
        for (std::size_t i = 0; i < values.size(); ++i) {
            const Column &c = layout[i];
            const int len = int(values[i].size());
            if (len > c.width) {
                error = "line " + std::to_string(lineNo) + ": \"" + values[i] +
                        "\" is wider than " + std::to_string(c.width);
                break;
            }
            // A right-aligned value is moved by its unused width: "12" in 16R4 starts at 16 + 4 -
            // 2 = 18 and fills 18 and 19.
            fields.push_back({c.right ? c.start + c.width - len : c.start, values[i]});
        }
        // A value that is too wide leaves only the inner loop, so the partial record is still
        // added here; the error then ends the outer loop and nothing is written.
        records.push_back(makePerformanceRecord(fields));
    }
    if (error.empty())
        error = writePerformanceFile(argv[2], records);
    if (!error.empty()) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    return 0;
}
