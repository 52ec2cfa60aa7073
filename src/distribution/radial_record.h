#pragma once
// The radial can-test record: 730 single-byte characters, a header half with the
// sprinkler, nozzle, pressure, discharge, date, can data and notes, and a catch
// half with 73 five-character catches along one radius. Every field is text,
// written left-aligned, blank-padded and cut to its width; numbers are read with
// the leading-number parse (a blank field reads 0).

#include <string>
#include <string_view>
#include <vector>

namespace radial {

inline constexpr int kRecordLength = 730;
inline constexpr int kHeaderLength = 365;
inline constexpr int kCatchSlots = 73;
inline constexpr int kOwnCatchSlots = 71; // the slots a save of an own test fills
inline constexpr int kCatchWidth = 5;
inline constexpr int kCatchHalfStart = 366; // 1-based position of catch slot 0

// A field by its 1-based position and width.
struct Field {
    int pos;
    int width;
};

inline constexpr Field TestLongTypeName{10, 20}; // type as the maker archive stores it
inline constexpr Field TestTypeName{21, 9};      // type as the test list and own tests store it
inline constexpr Field TestDate{30, 8};
inline constexpr Field TestNozzle{38, 14};
inline constexpr Field TestPressure{52, 4}; // bar; above 8 means tenths of a bar
inline constexpr Field TestCanArea{142, 5}; // cm2
inline constexpr Field TestCanSpacingX10{152, 5};
inline constexpr Field TestExtraText{157, 15};
inline constexpr Field TestNotes{172, 80};
// The control characters the notes may hold: the several lines of the notes
// box. Every other field holds one line without any control character.
inline constexpr std::string_view kNotesLineBreaks = "\r\n\t";
inline constexpr Field TestShortNote{256, 8};
inline constexpr Field TestDurationMinutes{264, 5};
inline constexpr Field TestDischarge{300, 5}; // m3/h

// Which type field a file keys its records by.
enum class TypeField { Short, Long };

class RadialTestRecord {
public:
    // 730 blanks.
    RadialTestRecord();
    // The given bytes, padded with blanks or cut to 730.
    static RadialTestRecord fromBytes(std::string_view bytes);

    const std::string &bytes() const { return bytes_; }
    std::string header() const { return bytes_.substr(0, kHeaderLength); }
    std::string catchHalf() const { return bytes_.substr(kHeaderLength); }

    // The field's characters as stored (blanks included).
    std::string get(Field f) const;
    // The first n characters of the field (n capped at its width).
    std::string get(Field f, int n) const;
    // Writes text left-aligned, blank-padded and cut to the field's width.
    void set(Field f, std::string_view text);
    double value(Field f) const;

    // Catch slot k (0..72) as stored; a slot beyond 72 reads as blank.
    std::string catchText(int k) const;
    // Leading-number value of slot k; 0 for a blank slot or one beyond 72.
    double catchValue(int k) const;
    void setCatch(int k, std::string_view text);
    // Every catch slot to blanks.
    void clearCatches();

    // The type by the file's key field, trimmed. A field of blanks and NULs
    // only (bytes never written, as a zero-filled file holds) is no type.
    std::string typeName(TypeField which) const;
    // True when no catch slot reads as a non-zero number.
    bool hasNoCatch() const;

    bool operator==(const RadialTestRecord &o) const { return bytes_ == o.bytes_; }

private:
    std::string bytes_;
};

// A pressure field as the test lists show it: "3" -> "3.0", "9" -> ".9",
// "10" -> "1", "25" -> "2.5", blank -> ".0". The field is given already cut to
// the characters the list reads (all 4, or the first 3).
std::string listPressureText(std::string_view field);

// The can data of a loaded test, in the units the window shows. The texts are
// the boxes' texts as the window writes them, each with its leading blank.
struct CanData {
    double canSpacingTimes10 = 0; // tenths of a metre, or of a foot in US units
    std::string spacingText;      // the spacing box: metres or feet to two decimals
    std::string diameterText;     // the can-diameter box: cm, one decimal
    std::string durationText;     // the 5 duration characters as they stand
    double shortNoteValue = 0;    // leading number of the first 5 short-note characters
};
CanData readCanData(const RadialTestRecord &r, double unitSystem);
// The can's diameter in cm to one decimal from its area in cm2, with pi taken
// as 3.14. An area of 0 or less has no diameter and gives 0.
double canDiameterCm(double areaCm2);
// The spacing box's value of a can spacing times ten: to two decimals, so that
// a spacing of 15 (tenths of a metre) shows 1.5 and 49.2126 (US) shows 4.92.
double canSpacingShown(double canSpacingTimes10);
// The record's can-spacing field for a spacing typed in the window's unit:
// ten times the metres (feet divided by the feet per metre in US units),
// trimmed.
std::string canSpacingFieldText(double shown, double unitSystem);

// Unit conversions between what a record stores (bar, m3/h, tenths of a metre)
// and what the window shows in US units (psi, gpm or gph, feet).
double barToPsi(double bar);
double psiToBar(double psi);
// The unit a discharge is typed and shown in: m3/h in metric units, gph when
// UnitSystem is 1.5 and gpm at every other US value, as the window captions it.
enum class DischargeUnit { CubicMetresPerHour, GallonsPerHour, GallonsPerMinute };
DischargeUnit dischargeUnit(double unitSystem);
// m3/h to the discharge unit of unitSystem and back.
double dischargeToDisplay(double m3h, double unitSystem);
double dischargeFromDisplay(double shown, double unitSystem);
// The record's pressure in bar, read with the tenths rule ("25" is 2.5 bar).
double storedPressureBar(std::string_view field);
// A pressure in bar as the field stores it: bar up to 8, tenths of a bar above
// ("2.75", "82.7" for 8.27 bar), so that the tenths rule reads it back; as
// many decimals as the field's four characters hold.
std::string encodePressureBar(double bar);
// A number in at most `width` characters, rounded half up to as many decimals
// (up to 4) as fit: encodeNumber(0.01893, 5) == ".0189".
std::string encodeNumber(double v, int width);

// A pressure in bar as the window shows it in psi: cut to a tenth.
double psiShown(double bar);
// A discharge in m3/h as the window shows it in the unit of unitSystem,
// rounded to 0.01.
double dischargeShown(double m3h, double unitSystem);
// The pressure and discharge texts a loaded record shows: metric as stored
// (trimmed); US converted from bar and m3/h, as psiShown and dischargeShown
// give them, or with as many more decimals as a save needs to store the
// same bar and m3/h again (46 psi is stored as 3.17 bar, which shows as
// 45.9 psi cut to a tenth, and 45.9 psi would be stored as 3.16 bar). A
// metric pressure stored in tenths of a bar ("82.7") shows in bar ("8.27").
std::string displayPressureText(const RadialTestRecord &r, double unitSystem);
std::string displayDischargeText(const RadialTestRecord &r, double unitSystem);
// The can-spacing text an own test shows: as canSpacingShown gives it, or
// with as many more decimals as a save needs to store the same spacing
// again (12.55 tenths of a metre shows as 1.255 m, not 1.25; 15.23 as 5 ft,
// not 4.99), without the number text's leading blank.
std::string displayCanSpacingText(const RadialTestRecord &r, double unitSystem);

// What the entry boxes hold when an own test is saved, as typed.
struct OwnTestEntry {
    std::string type;       // " Sprinkler Type"
    std::string nozzle;     // "Nozzle "
    std::string pressure;   // bar, or psi in US units
    std::string discharge;  // m3/h, or gpm / gph in US units
    std::string canSpacing; // m, or ft in US units
    std::string notes;
    std::string date;                 // the date text to store (8 characters kept)
    std::vector<std::string> catches; // can 1, 2, ...; slots beyond 71 are not stored
};
// The record a save stores: the boxes trimmed into their fields, the can
// spacing in tenths of a metre, and in US units the pressure and discharge
// converted to bar and m3/h so that the file always holds metric values. A
// pressure above 8 bar is stored in tenths of a bar. A control character
// typed or pasted into a box (a line break at the end of a copied
// spreadsheet cell, a tab) is stored as a blank, line breaks and tabs in the
// notes apart, so that the own-test file's reader takes every saved test.
RadialTestRecord buildOwnTestRecord(const OwnTestEntry &e, double unitSystem);

// The fields of an own test's entry, in the order of its boxes (type, nozzle,
// pressure, discharge, can spacing, notes) and then of cans 1 to 71.
enum OwnEntryField {
    EntryType,
    EntryNozzle,
    EntryPressure,
    EntryDischarge,
    EntryCanSpacing,
    EntryNotes,
    EntryFirstCatch,
    EntryFieldCount = EntryFirstCatch + kOwnCatchSlots
};
Field ownEntryField(int entryField);
// Whether a field's box shows its number in the window's units (pressure,
// discharge and can spacing), so that its text stands for the stored number
// only in the units it was shown in.
bool ownEntryFieldInUnits(int entryField);
// The record a save stores for an entry made on an own test in hand: each
// field marked in `kept` (the user left its box or can as it was shown) as
// `stored` holds it, whatever text showed it; every other field, the date
// included, as `entered` holds it.
RadialTestRecord keepStoredFields(RadialTestRecord entered, const RadialTestRecord &stored,
                                  const std::vector<bool> &kept);

// The text a save writes into the pressure and the discharge fields, before
// the field's cut, for what the box holds: in metric units the box's text
// (a pressure above 8 bar in tenths), in US units the number converted to
// bar or m3/h. "?", the discharge box's mark of a test without a discharge,
// is saved as no discharge (blank), as that test was.
std::string pressureFieldText(std::string_view typed, double unitSystem);
std::string dischargeFieldText(std::string_view typed, double unitSystem);

// The text a save stores for a number typed into a field of `width`
// characters, before the field's cut: as typed, or, when it is longer than
// the field, without the zeros before its first digit, which take room and
// say nothing ("00002.5" in five characters is stored as "2.5").
std::string numberFieldText(std::string_view typed, int width);

// Whether a text keeps its number in a field of `width` characters when the
// save stores it there (as numberFieldText gives it): it fits, or only
// decimals are cut off to fit ("12.345" in a catch slot is stored as
// "12.34"). In 5 characters "123456" would be stored as 12345 and "1.5e10"
// as 15.
bool keepsNumberInField(std::string_view text, int width);
// The largest catch a slot holds.
inline constexpr double kLargestSlotCatch = 99999;

} // namespace radial
