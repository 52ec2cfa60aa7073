#pragma once
// Archive files of radial tests in a layout of their own: records of 500
// single-byte characters ("*.prf"), read-only. Their tests are listed and one
// can be imported as the test in hand, converted into a radial test record.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "distribution/radial_record.h"

namespace radial {

inline constexpr int kArchiveRecordLength = 500;
inline constexpr int kArchiveCatchSlots = 60;
inline constexpr int kArchiveImportedCatches = 51; // slots 0..50 are imported

inline constexpr Field ArchiveTestDate{22, 8};
inline constexpr Field ArchiveModel{37, 20};
inline constexpr Field ArchiveNozzle{64, 20};
inline constexpr Field ArchivePressureX100{85, 5};  // hundredths of a bar
inline constexpr Field ArchiveDischargeLpm{100, 5}; // litres per minute
inline constexpr Field ArchiveCanRunLength{111, 4}; // metres over ArchiveCanCount cans
inline constexpr Field ArchiveNote{131, 8};
inline constexpr Field ArchiveCanArea{142, 5};
inline constexpr Field ArchiveCanCount{191, 2};
inline constexpr int kArchiveCatchStart = 199; // 1-based position of catch slot 0

class ArchiveProfileRecord {
public:
    ArchiveProfileRecord() : bytes_(kArchiveRecordLength, ' ') {}
    static ArchiveProfileRecord fromBytes(std::string_view bytes);
    const std::string &bytes() const { return bytes_; }
    std::string get(Field f) const;
    void set(Field f, std::string_view text);
    double value(Field f) const;
    // Catch of can i + 1: the leading number of the slot's first 3 characters.
    double catchValue(int slot) const;
    void setCatchSlot(int slot, std::string_view text);

private:
    std::string bytes_;
};

struct ArchiveFile {
    std::vector<ArchiveProfileRecord> records; // record r is records[r - 1]
    std::string error;                         // empty when the file was read
    bool ok() const { return error.empty(); }
    int count() const { return static_cast<int>(records.size()); }
};
// Reads the whole file by its full path, read-only; never creates it. A part
// record at the end is not a record.
ArchiveFile readArchiveFile(const std::string &path);
// The whole records of an archive file's bytes.
ArchiveFile parseArchiveFile(std::string_view bytes);

struct ArchiveListRow {
    int recordNo = 0;
    std::string model;    // trimmed
    std::string nozzle;   // first 16 characters, trimmed
    std::string pressure; // bar, as the import reads it ("3.0", "2.5")
    std::string date;
    std::string note;
};
// Records 1, 2, ... up to the first with a blank model.
std::vector<ArchiveListRow> listArchive(const ArchiveFile &file);

// A pressure text completed as the lists show whole bars: "3" -> "3.0".
std::string completedPressureText(std::string_view text);

// One archive test converted for the window. Texts are metric as the archive
// gives them (bar, m3/h, m); the record is the test in hand built from a blank
// record.
struct ArchiveImport {
    bool ok = false;
    std::string message;        // why the test cannot be imported
    std::string model;          // trimmed
    std::string nozzle;         // trimmed, whole
    double pressureBar = 0;     // field / 100
    std::string pressureText;   // the pressure box: number text of the bar value, trimmed
    std::string pressureShared; // with ".0" for a whole number ("3.0")
    double dischargeM3h = 0;    // litres per minute x 60 / 1000
    std::string dischargeText;  // number text cut to 6 characters (" 1.5")
    double canSpacingTimes10 = 0;
    std::array<double, kArchiveImportedCatches> catches{}; // cans 1..51
    std::string date, note;
    double canArea = 0; // as recorded; 0 when the archive gives none
    RadialTestRecord record;
};
ArchiveImport importArchiveTest(const ArchiveProfileRecord &a);

} // namespace radial
