// Any bytes as a radial test file (the maker's lists, the user's own tests):
// split into records, listed as each list reads it, and every record read as
// loading it does, up to its radius curve in both unit systems. Checked as a
// maker file, damaged bytes are reported and no listed text holds a control
// byte; checked as own tests, no damaged record is listed and no blank one
// hides the tests after it. The bytes typed into an own test's boxes make a
// record the own-test reader takes.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check.h"
#include "common/record_text.h"
#include "common/vbtext.h"
#include "distribution/radial_files.h"
#include "distribution/radial_profile.h"
#include "distribution/test_handoff.h"

using namespace radial;

namespace {

void readAsLoaded(const RadialTestRecord &r) {
    for (double units : {0.0, 1.0, 1.5, 2.0}) {
        const CanData can = readCanData(r, units);
        displayPressureText(r, units);
        displayDischargeText(r, units);
        const Profile p = profileFromRecord(r);
        const RadiusCurve curve =
            buildRadiusCurve(p, Val(can.spacingText), can.canSpacingTimes10,
                             Val(guardedDischargeText(r.get(TestDischarge))), units);
        FUZZ_CHECK(curve.points >= 1 && curve.points <= 100);
        FUZZ_CHECK(static_cast<int>(curve.distance.size()) <= 101);
        const double maxCatch = printedCurveMaxCatch(p, curve.points);
        for (int m = 0; m <= 20; m += 5)
            printedRateLabel(m, maxCatch, curve, units);
        printedDistanceLabel(curve.points, Val(can.spacingText), units);
        canGridBars(p);
    }
    recordSearchKey(r);
    isFreeOwnRecord(r);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const TestFileContents file = parseTestFile(bytes);
    FUZZ_CHECK(file.records.size() * kRecordLength + file.tail.size() == size);
    FUZZ_CHECK(file.tail.size() < static_cast<std::size_t>(kRecordLength));

    for (ListKind kind : {ListKind::Own, ListKind::MakerList, ListKind::MakerArchive}) {
        const std::vector<TestListRow> rows = listTests(file, kind);
        FUZZ_CHECK(rows.size() <= file.records.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // A maker list ends at a blank type; the own tests pass over it.
            if (kind == ListKind::Own)
                FUZZ_CHECK(rows[i].recordNo > (i == 0 ? 0 : rows[i - 1].recordNo));
            else
                FUZZ_CHECK(rows[i].recordNo == static_cast<int>(i) + 1);
            FUZZ_CHECK(!rows[i].type.empty());
        }
    }
    for (int r = 1; r <= file.count() && r <= 16; ++r)
        readAsLoaded(file.record(r));
    findHandedRecord(file, "key");

    TestFileContents maker = parseTestFile(bytes);
    markDamagedTests(maker, "zradus");
    // A record with a control byte is damaged unless it was never written.
    bool controlBytes = false;
    for (const RadialTestRecord &r : file.records)
        controlBytes = controlBytes || (holdsControlBytes(r.bytes()) &&
                                        r.bytes().find_first_not_of(std::string_view(" \0", 2)) !=
                                            std::string::npos);
    if (controlBytes)
        FUZZ_CHECK(!maker.damagedRecords.empty());
    FUZZ_CHECK(maker.damage.empty() ==
               (maker.damagedRecords.empty() && file.tail.empty() && !file.records.empty()));
    // Checked as the user's own tests: a control byte other than a line break
    // in the notes makes a record damaged, and no damaged record is listed.
    TestFileContents own = parseTestFile(bytes);
    blankDamagedTests(own, ListKind::Own);
    for (int r = 1; r <= file.count(); ++r) {
        const std::string &b = file.records[std::size_t(r - 1)].bytes();
        if (b.find_first_not_of(std::string_view(" \0", 2)) == std::string::npos)
            continue;
        bool stray = false;
        for (std::size_t i = 0; i < b.size(); ++i) {
            const bool inNotes = i + 1 >= std::size_t(TestNotes.pos) &&
                                 i + 1 < std::size_t(TestNotes.pos + TestNotes.width);
            const char c = b[i];
            stray = stray || (isControlByte(static_cast<unsigned char>(c)) &&
                              !(inNotes && (c == '\r' || c == '\n' || c == '\t')));
        }
        if (stray)
            FUZZ_CHECK(own.damaged(r));
        if (own.damaged(r))
            FUZZ_CHECK(own.record(r) == RadialTestRecord());
    }
    // Every sound own test with a type is listed: no record hides the others.
    std::size_t listedOwn = 0;
    int lastOwn = 0;
    for (const TestListRow &row : listTests(own, ListKind::Own)) {
        FUZZ_CHECK(row.recordNo > lastOwn && !own.damaged(row.recordNo));
        lastOwn = row.recordNo;
        ++listedOwn;
    }
    std::size_t typedOwn = 0;
    for (int r = 1; r <= own.count(); ++r)
        typedOwn += !own.damaged(r) && !own.record(r).typeName(TypeField::Short).empty();
    FUZZ_CHECK(listedOwn == typedOwn);

    // The same bytes typed into the boxes of an own test: whatever a save
    // writes, the own-test reader takes. The can spacing is a number in the
    // window's range, which the window checks before it saves.
    OwnTestEntry typed;
    std::string *const boxes[] = {&typed.type,      &typed.nozzle, &typed.pressure,
                                  &typed.discharge, &typed.notes,  &typed.date};
    std::size_t at = 0;
    for (std::string *box : boxes) {
        *box = std::string(bytes.substr(std::min(at, size), 24));
        at += 24;
    }
    for (std::size_t k = 0; k < 71 && at + 5 * k < size; ++k)
        typed.catches.emplace_back(bytes.substr(at + 5 * k, 5));
    typed.canSpacing = "1.5";
    for (double units : {0.0, 2.0}) {
        const RadialTestRecord saved = buildOwnTestRecord(typed, units);
        if (!saved.typeName(TypeField::Short).empty())
            FUZZ_CHECK(isSoundTestRecord(saved, ListKind::Own));
    }

    for (ListKind kind : {ListKind::MakerList, ListKind::MakerArchive}) {
        int last = 0;
        for (const TestListRow &row : listTests(maker, kind, 3)) {
            FUZZ_CHECK(row.recordNo > last && !maker.damaged(row.recordNo));
            last = row.recordNo;
            for (const std::string *t :
                 {&row.type, &row.nozzle, &row.pressure, &row.date, &row.extra, &row.shortNote})
                FUZZ_CHECK(!holdsControlBytes(*t));
            FUZZ_CHECK(isPlainText(row.type) && isPlainText(row.nozzle) && isPlainText(row.date));
        }
    }
    return 0;
}
