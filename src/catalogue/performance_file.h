#pragma once
// The catalogues' performance files: fixed 40-character records, one byte per
// character, no header. Fields are text at 1-based character positions; the
// reads of neighbouring fields may overlap, so a value is read whole only when
// the characters a neighbouring read also covers are blank.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class PerformanceFile {
public:
    static constexpr int kRecordLength = 40;

    PerformanceFile() = default;
    explicit PerformanceFile(std::string bytes) : bytes_(std::move(bytes)) {}

    // Reads the named file of the data folder; nothing when it is missing or
    // unreadable. The file is never created.
    static std::optional<PerformanceFile> open(std::string_view bareName);

    // Whole records only: a trailing partial record is not counted.
    int count() const { return int(bytes_.size() / kRecordLength); }
    // Record k (1-based), 40 characters; empty outside 1..count().
    std::string record(int k) const;
    // Characters from..to (1-based, inclusive) of record k, as stored.
    std::string field(int k, int from, int to) const;
    // The same, trimmed of blanks.
    std::string trimmedField(int k, int from, int to) const;

private:
    std::string bytes_;
};

// Builds one record: each text is written at its 1-based start character,
// later texts over earlier ones; the rest is blank, cut at 40 characters.
struct RecordField {
    int start;
    std::string text;
};
std::string makePerformanceRecord(const std::vector<RecordField> &fields);

// Writes a whole performance file (new file, then rename); an empty text
// when done, else what went wrong.
std::string writePerformanceFile(const std::string &path, const std::vector<std::string> &records);
