#pragma once
// The catalogues' performance files: fixed 40-character records, one byte per
// character, no header. Fields are text at 1-based character positions; the
// reads of neighbouring fields may overlap, so a value is read whole only when
// the characters a neighbouring read also covers are blank.
//
// A damaged file (not a whole number of records, or records the format cannot
// hold) is still read: each unsound record reads as blanks in its place, so
// that the sound records keep their numbers, and damaged() says so once.

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class PerformanceFile {
public:
    static constexpr int kRecordLength = 40;

    PerformanceFile() = default;
    // Records holding a control byte are unsound.
    explicit PerformanceFile(std::string bytes);

    // Reads the named file of the data folder; nothing when it is missing or
    // unreadable. The file is never created.
    static std::optional<PerformanceFile> open(std::string_view bareName);

    // Whole records only: a trailing partial record is not counted.
    int count() const { return int(bytes_.size() / kRecordLength); }
    // Record k (1-based), 40 characters; 40 blanks for an unsound record;
    // empty outside 1..count().
    std::string record(int k) const;

    // Marks every record unsound whose field from..to (1-based, inclusive)
    // is neither blank nor a number; a leading "_" (a blank the writer could
    // not leave) is allowed where `underscore` says so.
    struct NumberField {
        int from;
        int to;
        bool underscore = false;
    };
    void requireNumbers(std::initializer_list<NumberField> fields);
    // Marks every record unsound whose field from..to (a designation or a
    // colour) holds a byte that is not printable ASCII.
    void requirePlainText(int from, int to);
    // Empty, cut inside a record, or holding an unsound record.
    bool damaged() const;
    // Characters from..to (1-based, inclusive) of record k, as stored.
    std::string field(int k, int from, int to) const;
    // The same, trimmed of blanks.
    std::string trimmedField(int k, int from, int to) const;

private:
    std::string bytes_;
    std::vector<bool> unsound_; // by record, from 0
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
