/*
 * Keeps a performance file's bytes whole and cuts records and fields out of them on request. One
 * flag per record tells whether it is sound: the constructor sets the first flags, and the require
 * calls add those of the format the caller expects. Flags are never cleared and reads obey them,
 * so the require calls belong between opening the file and the first read or damaged(). Writing is
 * separate from this: records are built blank-padded and saved through a temporary file.
 */
#include "catalogue/performance_file.h"

#include <cstdio>
#include <fstream>

#include "common/datafiles.h"
#include "common/record_text.h"
#include "common/vbtext.h"

PerformanceFile::PerformanceFile(std::string bytes)
    : bytes_(std::move(bytes)), unsound_(std::size_t(count()), false) {
    for (int k = 1; k <= count(); ++k)
        unsound_[std::size_t(k - 1)] = holdsControlBytes(
            std::string_view(bytes_).substr(std::size_t(k - 1) * kRecordLength, kRecordLength));
}

void PerformanceFile::requireNumbers(std::initializer_list<NumberField> fields) {
    for (int k = 1; k <= count(); ++k)
        for (const NumberField &f : fields) {
            std::string text = field(k, f.from, f.to);
            // The underscore is blanked in this copy alone; the stored byte stays, so a later read
            // of the field still meets it.
            if (f.underscore && !text.empty() && text[0] == '_')
                text[0] = ' ';
            if (!isBlankOrNumber(text))
                unsound_[std::size_t(k - 1)] = true;
        }
}

void PerformanceFile::requirePlainText(int from, int to) {
    for (int k = 1; k <= count(); ++k)
        if (!isPlainText(field(k, from, to)))
            unsound_[std::size_t(k - 1)] = true;
}

bool PerformanceFile::damaged() const {
    // A file of 85 bytes is damaged although its two whole records are still read, because 5 bytes
    // are left over.
    if (bytes_.empty() || bytes_.size() % kRecordLength != 0)
        return true;
    for (bool u : unsound_)
        if (u)
            return true;
    return false;
}

std::optional<PerformanceFile> PerformanceFile::open(std::string_view bareName) {
    auto bytes = readDataFile(bareName);
    if (!bytes)
        return std::nullopt;
    return PerformanceFile(std::move(*bytes));
}

std::string PerformanceFile::record(int k) const {
    if (k < 1 || k > count())
        return {};
    if (unsound_[std::size_t(k - 1)])
        return std::string(kRecordLength, ' ');
    return bytes_.substr(std::size_t(k - 1) * kRecordLength, kRecordLength);
}

std::string PerformanceFile::field(int k, int from, int to) const {
    if (to < from)
        return {};
    return Mid(record(k), from, to - from + 1);
}

std::string PerformanceFile::trimmedField(int k, int from, int to) const {
    return Trim(field(k, from, to));
}

std::string makePerformanceRecord(const std::vector<RecordField> &fields) {
    std::string r(PerformanceFile::kRecordLength, ' ');
    for (const RecordField &f : fields) {
        for (std::size_t i = 0; i < f.text.size(); ++i) {
            const std::size_t at = std::size_t(f.start - 1) + i;
            // With start 0 the unsigned position wraps, and the text's second character would land
            // at index 0; the test on start keeps such a text out.
            if (f.start >= 1 && at < r.size())
                r[at] = f.text[i];
        }
    }
    return r;
}

std::string writePerformanceFile(const std::string &path, const std::vector<std::string> &records) {
    const std::string tmp = path + ".new";
    {
        // The inner block ends the stream's life, so the file is closed before it is renamed.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out)
            return "cannot write " + tmp;
        for (std::string r : records) {
            // Cutting or padding keeps each record at a multiple of 40 bytes, which record()
            // relies on.
            r.resize(PerformanceFile::kRecordLength, ' ');
            out.write(r.data(), std::streamsize(r.size()));
        }
        if (!out)
            return "cannot write " + tmp;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0)
        return "cannot rename " + tmp + " to " + path;
    return {};
}
