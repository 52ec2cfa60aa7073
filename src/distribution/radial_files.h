#pragma once
// Files of radial test records, one 730-character record after another with no
// header: the maker's test list "zradus" and archive "piszov" (read-only, in the
// data folder) and the user's own tests "self.rad" (in the per-user folder).
// Every operation reads or writes a file whole and closes it at once.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "distribution/radial_record.h"

namespace radial {

inline constexpr std::string_view kMakerListFile = "zradus";
inline constexpr std::string_view kMakerArchiveFile = "piszov";
inline constexpr std::string_view kOwnTestsFile = "self.rad";

// Which list a file feeds, deciding the type field and how much of each field
// the list shows.
enum class ListKind { Own, MakerList, MakerArchive };

struct TestFileContents {
    std::vector<RadialTestRecord> records; // record r is records[r - 1]
    std::string tail;                      // bytes after the last whole record: a damaged file
    std::string error;  // empty when the file was read (or is an absent own-tests file)
    std::string notice; // own tests: what the user is told about a damaged file
    // The records no test can hold, read as blanks in their places, and (maker
    // files) the one message naming a damaged file (else empty).
    std::vector<int> damagedRecords;
    std::string damage;
    bool ok() const { return error.empty(); }
    bool damaged(int r) const;
    int count() const { return static_cast<int>(records.size()); }
    // Record r (1-based); 730 blanks outside 1..count().
    RadialTestRecord record(int r) const;
};

// The whole records of a test file's bytes, and the part record at the end.
TestFileContents parseTestFile(std::string_view bytes);
// Reads a test file by full path, read-only; never creates it. A missing file
// is an error with a message naming it.
TestFileContents readTestFile(const std::string &path);
// A maker file ("zradus", "piszov") by bare name in the data folder. A file
// that is empty, ends in part of a record or holds records no test can hold
// is damaged: its sound records are still used and `damage` says so. The
// messages name the file by its bare name.
TestFileContents readMakerTestFile(std::string_view bareName);
// The check of a maker file: blanks and lists its unsound records and words
// the message, which calls the file `name`.
void markDamagedTests(TestFileContents &c, const std::string &name);
// Blanks and lists the records of a file of `kind` that no test can hold.
void blankDamagedTests(TestFileContents &c, ListKind kind);

// A record as a file of `kind` holds it, or a record never written (blanks
// and NULs only). The maker's files: no control byte, the type, date and
// nozzle in printable ASCII, and every number field (pressure, can area and
// spacing, duration, discharge, catches) blank or a number. Own tests hold
// what a save writes: the typed fields as typed (line breaks only in the
// notes), the date in printable ASCII, the can spacing a number, and blanks
// in every field a save leaves blank.
bool isSoundTestRecord(const RadialTestRecord &r, ListKind kind = ListKind::MakerList);

struct TestListRow {
    int recordNo = 0;
    std::string type;      // trimmed
    std::string nozzle;    // first 11 characters (archive: all 14), trimmed
    std::string pressure;  // by the list pressure rule
    std::string date;      // trimmed
    std::string extra;     // first 10 characters of the extra text, trimmed
    std::string notes;     // own tests: the notes, trimmed
    std::string shortNote; // maker lists: the short note, trimmed
};

// Rows for records 1, 2, ...; damaged records are passed over. A record whose
// type is blank ends a maker list; in the own tests it is passed over too.
// pressureChars: how many pressure characters the list reads (0: the list's
// own rule, 4 for own tests and 3 for the maker lists).
std::vector<TestListRow> listTests(const TestFileContents &file, ListKind kind,
                                   int pressureChars = 0);

// Writes the records as a new file of a unique name beside `path`, flushed to
// the disk, then renames it over `path` (keeping the old file's permissions),
// creating the folder when needed. On failure the old file is untouched and
// the message says what went wrong.
std::string writeTestFile(const std::string &path, const std::vector<RadialTestRecord> &records);

// A record of the own-tests file that a save may reuse: no type and no catch.
bool isFreeOwnRecord(const RadialTestRecord &r);
// Whether two own tests are one test: every field alike but the date of the
// save, the pressure, discharge, can spacing and catches by their numbers.
// An empty pressure or can is not one of 0.
bool sameOwnTest(const RadialTestRecord &a, const RadialTestRecord &b);

// The user's own tests. The file lives in the per-user folder and is created by
// the first save; reading a missing file gives no records and creates nothing.
//
// Several copies of the program may save at the same time: a save or a delete
// holds an exclusive lock (a lock file beside the test file) from reading the
// file to replacing it, so that no copy writes over a test another one has
// just saved. A lock that cannot be had within the wait changes nothing.
//
// A file that ends in part of a record, or holds records no test can hold, is
// damaged: reading it gives a notice and leaves those records out of the list,
// and the first save or delete keeps the whole file as a copy beside it
// (".damaged", then ".damaged-2", ...) before it writes the sound records alone.
class OwnTestFile {
public:
    explicit OwnTestFile(std::string path = defaultPath());
    static std::string defaultPath();
    const std::string &path() const { return path_; }
    // How long a save or a delete waits for another copy's lock (5 s).
    void setLockWait(int milliseconds) { lockWaitMs_ = milliseconds; }

    TestFileContents read() const;

    struct Outcome {
        bool ok = false;
        int recordNo = 0;          // the record written by a save, or the one it found
        bool alreadySaved = false; // a save found the test saved before and wrote nothing
        std::string message;       // why it failed, for the user
        std::string notice;        // done, and the user is told where a damaged file was kept
        bool listChanged = false;  // refused: the file no longer holds the listed test
    };
    // Saves the test after the last record in use, reusing free records at the
    // end of the file. A test without a type, or one the own-test check would
    // call damaged, is refused. A test the file already holds (sameOwnTest)
    // is not saved again: the outcome names it, numbered as read.
    Outcome append(const RadialTestRecord &test) const;
    // Removes record s (1..count, numbered as read): later records move up one place and a blank
    // record is left at the end, so the file keeps its length. With `asListed`,
    // the record the user chose from a list, nothing is removed when record s
    // no longer holds it (another copy of the program changed the file since).
    Outcome remove(int s, const RadialTestRecord *asListed = nullptr) const;

private:
    // Reads the file under the lock, lets `change` change its records (it
    // returns a message to stop without writing) and writes it back.
    Outcome rewrite(std::string_view notDone,
                    const std::function<std::string(TestFileContents &, Outcome &)> &change) const;
    std::string path_;
    int lockWaitMs_ = 5000;
};

} // namespace radial
