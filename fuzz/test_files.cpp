// Any bytes as a radial test file (the maker's lists, the user's own tests):
// split into records, listed as each list reads it, and every record read as
// loading it does, up to its radius curve in both unit systems.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check.h"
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
            FUZZ_CHECK(rows[i].recordNo == static_cast<int>(i) + 1);
            FUZZ_CHECK(!rows[i].type.empty());
        }
    }
    for (int r = 1; r <= file.count() && r <= 16; ++r)
        readAsLoaded(file.record(r));
    findHandedRecord(file, "key");
    return 0;
}
