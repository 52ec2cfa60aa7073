/*
 * Cuts an archive file into records of one fixed length, lists them for choosing, and turns a
 * chosen one into a test record. Fields are reached by 1-based position and width and pass through
 * text: Val reads the numbers, Str writes them back. A file that cannot be read is reported in the
 * error text, a test that cannot be used in the import's message.
 */
#include "distribution/archive_profile.h"

#include "common/datafiles.h"
#include "common/units.h"
#include "common/vbtext.h"

namespace radial {

// Longer input is cut and shorter input padded with blanks, so bytes_ has the full record length
// whatever comes in.
ArchiveProfileRecord ArchiveProfileRecord::fromBytes(std::string_view bytes) {
    ArchiveProfileRecord r;
    r.bytes_.assign(bytes.substr(0, kArchiveRecordLength));
    r.bytes_.resize(kArchiveRecordLength, ' ');
    return r;
}

std::string ArchiveProfileRecord::get(Field f) const {
    return Mid(bytes_, f.pos, f.width);
}

// The text is cut or padded to the field's width, so the replacement never shifts the fields
// behind it.
void ArchiveProfileRecord::set(Field f, std::string_view text) {
    std::string t(text.substr(0, static_cast<std::size_t>(f.width)));
    t.resize(static_cast<std::size_t>(f.width), ' ');
    bytes_.replace(static_cast<std::size_t>(f.pos - 1), t.size(), t);
}

double ArchiveProfileRecord::value(Field f) const {
    return Val(get(f));
}

// Slots count from 0 and lie five characters apart, but only the first three are read: slot 2
// starts 10 characters after the first. A slot out of range reads as 0.
double ArchiveProfileRecord::catchValue(int slot) const {
    if (slot < 0 || slot >= kArchiveCatchSlots)
        return 0;
    return Val(Mid(bytes_, kArchiveCatchStart + 5 * slot, 3));
}

void ArchiveProfileRecord::setCatchSlot(int slot, std::string_view text) {
    if (slot < 0 || slot >= kArchiveCatchSlots)
        return;
    set(Field{kArchiveCatchStart + 5 * slot, 5}, text);
}

ArchiveFile parseArchiveFile(std::string_view bytes) {
    ArchiveFile f;
    // Whole records only; a shorter remainder at the end is dropped.
    const std::size_t n = bytes.size() / kArchiveRecordLength;
    f.records.reserve(n);
    for (std::size_t r = 0; r < n; ++r)
        f.records.push_back(ArchiveProfileRecord::fromBytes(
            bytes.substr(r * kArchiveRecordLength, kArchiveRecordLength)));
    return f;
}

ArchiveFile readArchiveFile(const std::string &path) {
    const std::optional<std::string> bytes = readWholeFile(path);
    if (!bytes) {
        ArchiveFile f;
        f.error = "The archive file " + path + " cannot be read.";
        return f;
    }
    return parseArchiveFile(*bytes);
}

// Gives a single digit its decimal: "3" is padded to five characters, its second is blank, and
// ".0" makes it "3.0". "2.5" and "10" stay as they are; an empty text becomes ".0".
std::string completedPressureText(std::string_view text) {
    std::string p = Trim(text);
    p.resize(5, ' ');
    if (p[1] == ' ')
        p.replace(1, 2, ".0");
    return Trim(p);
}

namespace {
// The field holds hundredths: "250" gives "2.5", and "50" gives ".5" because Str writes no leading
// zero.
std::string pressureOf(const ArchiveProfileRecord &a) {
    return Trim(Str(Val(Trim(a.get(ArchivePressureX100))) / 100));
}
} // namespace

std::vector<ArchiveListRow> listArchive(const ArchiveFile &file) {
    std::vector<ArchiveListRow> rows;
    for (int r = 1; r <= file.count(); ++r) {
        const ArchiveProfileRecord &a = file.records[static_cast<std::size_t>(r - 1)];
        ArchiveListRow row;
        row.model = Trim(a.get(ArchiveModel));
        // A blank model ends the list, so records behind it are not shown.
        if (row.model.empty())
            break;
        // Counted from 1, one more than the index in file.records.
        row.recordNo = r;
        row.nozzle = Trim(Left(Trim(a.get(ArchiveNozzle)), 16));
        row.pressure = completedPressureText(pressureOf(a));
        row.date = Trim(a.get(ArchiveTestDate));
        row.note = Trim(a.get(ArchiveNote));
        rows.push_back(std::move(row));
    }
    return rows;
}

ArchiveImport importArchiveTest(const ArchiveProfileRecord &a) {
    ArchiveImport im;
    const double run = a.value(ArchiveCanRunLength);
    const double count = a.value(ArchiveCanCount);
    // Both are needed for the spacing, and a count of 0 would divide by zero below.
    if (!(count > 0) || !(run > 0)) {
        im.message = "This archive test gives no can spacing (can count " +
                     Trim(a.get(ArchiveCanCount)) + ", length " + Trim(a.get(ArchiveCanRunLength)) +
                     "); it cannot be imported.";
        return im;
    }
    im.ok = true;
    im.model = Trim(a.get(ArchiveModel));
    im.nozzle = Trim(a.get(ArchiveNozzle));
    im.pressureBar = Val(Trim(a.get(ArchivePressureX100))) / 100;
    im.pressureText = pressureOf(a);
    im.pressureShared = completedPressureText(im.pressureText);
    im.dischargeM3h =
        Val(Trim(a.get(ArchiveDischargeLpm))) * kMinutesPerHour / kLitresPerCubicMetre;
    // Cut, not rounded, and Str's leading blank takes one of the six places: 1.23456 becomes "
    // 1.234". The full value stays in dischargeM3h.
    im.dischargeText = Left(Str(im.dischargeM3h), 6);
    // A length of 12 with 24 cans gives 0.5, stored as 5.
    im.canSpacingTimes10 = run / count * 10;
    for (int i = 0; i < kArchiveImportedCatches; ++i)
        im.catches[static_cast<std::size_t>(i)] = a.catchValue(i);
    im.date = Trim(a.get(ArchiveTestDate));
    im.note = Trim(a.get(ArchiveNote));
    im.canArea = a.value(ArchiveCanArea);

    // The test in hand starts blank, so nothing of the earlier test stays in it.
    RadialTestRecord &r = im.record;
    r.set(TestLongTypeName, im.model);
    r.set(TestNozzle, im.nozzle);
    r.set(TestPressure, encodePressureBar(im.pressureBar));
    r.set(TestDischarge, Trim(im.dischargeText));
    r.set(TestCanSpacingX10, Trim(Str(im.canSpacingTimes10)));
    r.set(TestDate, im.date);
    r.set(TestShortNote, im.note);
    // Without a positive area the field is left unset rather than written as "0".
    if (im.canArea > 0)
        r.set(TestCanArea, Trim(Str(im.canArea)));
    // Written from the numbers read, so a blank catch arrives as "0".
    for (int i = 0; i < kArchiveImportedCatches; ++i)
        r.setCatch(i, Trim(Str(im.catches[static_cast<std::size_t>(i)])));
    return im;
}

} // namespace radial
