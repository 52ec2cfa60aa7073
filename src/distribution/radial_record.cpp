#include "distribution/radial_record.h"

#include <algorithm>
#include <cmath>

#include "common/record_text.h"
#include "common/units.h"
#include "common/vbtext.h"

namespace radial {

namespace {
// Pi as the can diameter takes it from the can's area.
constexpr double kCanAreaPi = 3.14;

// A box's text as a one-line field stores it before the field's cut.
std::string oneLine(std::string_view typed) {
    return Trim(blankControlBytes(typed));
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

RadialTestRecord::RadialTestRecord() : bytes_(kRecordLength, ' ') {}

RadialTestRecord RadialTestRecord::fromBytes(std::string_view bytes) {
    RadialTestRecord r;
    r.bytes_.replace(0, std::min<std::size_t>(bytes.size(), kRecordLength),
                     bytes.substr(0, kRecordLength));
    return r;
}

std::string RadialTestRecord::get(Field f) const {
    return bytes_.substr(f.pos - 1, f.width);
}

std::string RadialTestRecord::get(Field f, int n) const {
    return bytes_.substr(f.pos - 1, std::max(0, std::min(n, f.width)));
}

void RadialTestRecord::set(Field f, std::string_view text) {
    std::string v(text.substr(0, f.width));
    v.resize(f.width, ' ');
    bytes_.replace(f.pos - 1, f.width, v);
}

double RadialTestRecord::value(Field f) const {
    return Val(get(f));
}

std::string RadialTestRecord::catchText(int k) const {
    if (k < 0 || k >= kCatchSlots)
        return std::string(kCatchWidth, ' ');
    return get(Field{kCatchHalfStart + kCatchWidth * k, kCatchWidth});
}

double RadialTestRecord::catchValue(int k) const {
    if (k < 0 || k >= kCatchSlots)
        return 0;
    return Val(catchText(k));
}

void RadialTestRecord::setCatch(int k, std::string_view text) {
    if (k < 0 || k >= kCatchSlots)
        return;
    set(Field{kCatchHalfStart + kCatchWidth * k, kCatchWidth}, text);
}

void RadialTestRecord::clearCatches() {
    bytes_.replace(kHeaderLength, kRecordLength - kHeaderLength,
                   std::string(kRecordLength - kHeaderLength, ' '));
}

std::string RadialTestRecord::typeName(TypeField which) const {
    const std::string field = get(which == TypeField::Long ? TestLongTypeName : TestTypeName);
    if (field.find_first_not_of(std::string_view(" \0", 2)) == std::string::npos)
        return {};
    return Trim(field);
}

bool RadialTestRecord::hasNoCatch() const {
    for (int k = 0; k < kCatchSlots; ++k)
        if (catchValue(k) != 0)
            return false;
    return true;
}

std::string listPressureText(std::string_view field) {
    std::string t = Trim(field);
    t.resize(std::max<std::size_t>(t.size(), 5), ' ');
    const double v = Val(t);
    if (v > 8)
        t = Trim(Str(v / 10));
    if (t.size() >= 3 && t[1] == ' ')
        t.replace(1, 2, ".0");
    return Trim(Left(t, 5));
}

CanData readCanData(const RadialTestRecord &r, double unitSystem) {
    CanData d;
    d.canSpacingTimes10 = r.value(TestCanSpacingX10);
    if (unitSystem > 0)
        d.canSpacingTimes10 = d.canSpacingTimes10 * kFeetPerMetre;
    d.spacingText = Str(canSpacingShown(d.canSpacingTimes10));
    d.diameterText = Str(canDiameterCm(r.value(TestCanArea)));
    d.durationText = r.get(TestDurationMinutes);
    d.shortNoteValue = Val(r.get(TestShortNote, 5));
    return d;
}

double canDiameterCm(double areaCm2) {
    // A negative area has no diameter; it shows as 0 rather than a failed root.
    return areaCm2 > 0 ? Int(0.5 + 20 * std::sqrt(areaCm2 / kCanAreaPi)) / 10 : 0;
}

double canSpacingShown(double canSpacingTimes10) {
    return Int(0.05 + 10 * canSpacingTimes10) / 100;
}

std::string canSpacingFieldText(double shown, double unitSystem) {
    return Trim(Str(unitSystem > 0 ? 10 * shown / kFeetPerMetre : 10 * shown));
}

double barToPsi(double bar) {
    return bar * kPsiPerBar;
}
double psiToBar(double psi) {
    return psi / kPsiPerBar;
}

DischargeUnit dischargeUnit(double unitSystem) {
    if (!(unitSystem > 0))
        return DischargeUnit::CubicMetresPerHour;
    return unitSystem == 1.5 ? DischargeUnit::GallonsPerHour : DischargeUnit::GallonsPerMinute;
}

double dischargeToDisplay(double m3h, double unitSystem) {
    switch (dischargeUnit(unitSystem)) {
    case DischargeUnit::GallonsPerMinute:
        return m3h * kGallonsPerCubicMetreShort / kMinutesPerHour;
    case DischargeUnit::GallonsPerHour:
        return m3h * kGallonsPerCubicMetreShort;
    case DischargeUnit::CubicMetresPerHour:
        break;
    }
    return m3h;
}

double dischargeFromDisplay(double shown, double unitSystem) {
    switch (dischargeUnit(unitSystem)) {
    case DischargeUnit::GallonsPerMinute:
        return shown / kGallonsPerCubicMetreShort * kMinutesPerHour;
    case DischargeUnit::GallonsPerHour:
        return shown / kGallonsPerCubicMetreShort;
    case DischargeUnit::CubicMetresPerHour:
        break;
    }
    return shown;
}

double storedPressureBar(std::string_view field) {
    const double v = Val(field);
    return v > 8 ? v / 10 : v;
}

std::string encodeNumber(double v, int width) {
    for (int decimals = 4; decimals >= 0; --decimals) {
        const double scale = std::pow(10.0, decimals);
        const std::string t = NumText(Int(v * scale + 0.5) / scale);
        if (static_cast<int>(t.size()) <= width)
            return t;
    }
    return NumText(Int(v + 0.5)).substr(0, width);
}

std::string encodePressureBar(double bar) {
    if (bar > 8)
        return encodeNumber(bar * 10, 4);
    return encodeNumber(bar, 4);
}

double psiShown(double bar) {
    return Int(10 * barToPsi(bar)) / 10;
}

double dischargeShown(double m3h, double unitSystem) {
    return Int(dischargeToDisplay(m3h, unitSystem) * 100 + 0.5) / 100;
}

namespace {

// A stored number converted to the window's unit, as a box shows it: as
// the window usually shows such a number, unless a save would store that
// text as another number; then with the fewest decimals (up to
// `maxDecimals`) that a save stores as the number stored, in at most
// `width` characters. With `neighbours`, each count of decimals also tries
// the numbers one step above and below the rounded one: a field that cuts
// its text keeps a number only from just above it.
template <class SavedAsStored>
std::string shownToSaveAgain(double usual, double exact, std::size_t width,
                             SavedAsStored savedAsStored, int maxDecimals = 4,
                             bool neighbours = false) {
    if (savedAsStored(NumText(usual)))
        return NumText(usual);
    for (int decimals = 0; decimals <= maxDecimals; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        const double rounded = Int(exact * scale + 0.5);
        for (double step : {0.0, 1.0, -1.0}) {
            if (step != 0 && (!neighbours || rounded + step < 0))
                continue;
            const std::string t = NumText((rounded + step) / scale);
            if (t.size() <= width && savedAsStored(t))
                return t;
        }
    }
    return NumText(usual);
}

// What a save stores in a field for a text: cut to the field's width.
std::string storedInField(const std::string &text, Field f) {
    return text.substr(0, std::size_t(f.width));
}

} // namespace

std::string displayPressureText(const RadialTestRecord &r, double unitSystem) {
    const std::string field = Trim(r.get(TestPressure));
    if (field.empty())
        return field;
    const double bar = storedPressureBar(field);
    const auto savedAsStored = [&](const std::string &shown) {
        return storedPressureBar(
                   storedInField(pressureFieldText(shown, unitSystem), TestPressure)) == bar;
    };
    if (unitSystem <= 0) {
        // As stored, unless the field holds tenths of a bar ("82.7" for
        // 8.27 bar), which typed would be read as bar.
        if (savedAsStored(field))
            return field;
        return shownToSaveAgain(bar, bar, 10, savedAsStored);
    }
    return shownToSaveAgain(psiShown(bar), barToPsi(bar), 10, savedAsStored);
}

std::string displayDischargeText(const RadialTestRecord &r, double unitSystem) {
    const std::string field = Trim(r.get(TestDischarge));
    if (unitSystem <= 0 || field.empty())
        return field;
    const double m3h = Val(field);
    return shownToSaveAgain(dischargeShown(m3h, unitSystem), dischargeToDisplay(m3h, unitSystem),
                            std::size_t(TestDischarge.width), [&](const std::string &shown) {
                                return Val(dischargeFieldText(shown, unitSystem)) == m3h;
                            });
}

std::string displayCanSpacingText(const RadialTestRecord &r, double unitSystem) {
    const double stored = r.value(TestCanSpacingX10);
    const double times10 = unitSystem > 0 ? stored * kFeetPerMetre : stored;
    // A spacing of a few hundredths of a foot is stored in tenths of a
    // millimetre: six decimals find it again.
    return shownToSaveAgain(
        canSpacingShown(times10), times10 / 10, 12,
        [&](const std::string &shown) {
            return Val(storedInField(canSpacingFieldText(Val(shown), unitSystem),
                                     TestCanSpacingX10)) == stored;
        },
        6, true);
}

RadialTestRecord buildOwnTestRecord(const OwnTestEntry &e, double unitSystem) {
    RadialTestRecord r;
    r.set(TestNozzle, oneLine(e.nozzle));
    r.set(TestDischarge, dischargeFieldText(e.discharge, unitSystem));
    r.set(TestTypeName, oneLine(e.type));
    r.set(TestCanSpacingX10, canSpacingFieldText(Val(oneLine(e.canSpacing)), unitSystem));
    r.set(TestNotes, Trim(blankControlBytes(e.notes, kNotesLineBreaks)));
    r.set(TestPressure, pressureFieldText(e.pressure, unitSystem));
    // The date is the program's own text, which the reader holds to plain
    // ASCII like a maker's date.
    std::string date = e.date;
    for (char &c : date)
        if (!isPlainText(std::string_view(&c, 1)))
            c = ' ';
    r.set(TestDate, Trim(date));
    const int n = std::min<int>(static_cast<int>(e.catches.size()), 71);
    for (int k = 0; k < n; ++k)
        r.setCatch(k, numberFieldText(e.catches[k], kCatchWidth));
    return r;
}

Field ownEntryField(int entryField) {
    switch (entryField) {
    case EntryType:
        return TestTypeName;
    case EntryNozzle:
        return TestNozzle;
    case EntryPressure:
        return TestPressure;
    case EntryDischarge:
        return TestDischarge;
    case EntryCanSpacing:
        return TestCanSpacingX10;
    case EntryNotes:
        return TestNotes;
    default:
        return Field{kCatchHalfStart + kCatchWidth * (entryField - EntryFirstCatch), kCatchWidth};
    }
}

bool ownEntryFieldInUnits(int entryField) {
    return entryField == EntryPressure || entryField == EntryDischarge ||
           entryField == EntryCanSpacing;
}

RadialTestRecord keepStoredFields(RadialTestRecord entered, const RadialTestRecord &stored,
                                  const std::vector<bool> &kept) {
    const int n = std::min<int>(static_cast<int>(kept.size()), EntryFieldCount);
    for (int f = 0; f < n; ++f)
        if (kept[std::size_t(f)])
            entered.set(ownEntryField(f), stored.get(ownEntryField(f)));
    return entered;
}

std::string pressureFieldText(std::string_view typed, double unitSystem) {
    // The field holds bar up to 8 and tenths of a bar above, so a pressure
    // above 8 bar is stored in tenths to read back as itself.
    const std::string pressure = oneLine(typed);
    if (unitSystem > 0 && !pressure.empty())
        return encodePressureBar(psiToBar(Val(pressure)));
    if (Val(pressure) > 8)
        return encodePressureBar(Val(pressure));
    return numberFieldText(pressure, TestPressure.width);
}

std::string dischargeFieldText(std::string_view typed, double unitSystem) {
    const std::string discharge = oneLine(typed);
    if (discharge == "?")
        return {};
    if (unitSystem > 0 && !discharge.empty())
        return encodeNumber(dischargeFromDisplay(Val(discharge), unitSystem), TestDischarge.width);
    return numberFieldText(discharge, TestDischarge.width);
}

std::string numberFieldText(std::string_view typed, int width) {
    const std::string t = oneLine(typed);
    if (static_cast<int>(t.size()) <= width)
        return t;
    const std::size_t sign = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
    std::size_t z = sign;
    while (z + 1 < t.size() && t[z] == '0' && isDigit(t[z + 1]))
        ++z;
    return t.substr(0, sign) + t.substr(z);
}

bool keepsNumberInField(std::string_view text, int width) {
    const std::string t = numberFieldText(text, width);
    if (static_cast<int>(t.size()) <= width)
        return true;
    // The cut falls after the decimal point, or on it: every digit before
    // the point is kept.
    const std::size_t point = t.find('.');
    if (point == std::string::npos || point > std::size_t(width))
        return false;
    // Only decimals follow the point up to the end of the number: an
    // exponent after them ("E5", read with its digits) would be cut off with
    // them, or cut into another.
    std::size_t i = point + 1;
    while (i < t.size() && (isDigit(t[i]) || t[i] == ' '))
        ++i;
    if (i == t.size() || std::string_view("EeDd").find(t[i]) == std::string_view::npos)
        return true;
    const auto skipBlanks = [&] {
        while (i < t.size() && t[i] == ' ')
            ++i;
    };
    ++i;
    skipBlanks();
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        ++i;
    skipBlanks();
    return !(i < t.size() && isDigit(t[i]));
}

} // namespace radial
