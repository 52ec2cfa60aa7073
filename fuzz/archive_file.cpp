// Any bytes as an archive file (".prf"): split into records, listed, and every
// listed record imported as the test in hand, its record read back as loading
// it does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check.h"
#include "common/vbtext.h"
#include "distribution/archive_profile.h"
#include "distribution/radial_profile.h"

using namespace radial;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const ArchiveFile file = parseArchiveFile(bytes);
    FUZZ_CHECK(file.records.size() == size / kArchiveRecordLength);
    const std::vector<ArchiveListRow> rows = listArchive(file);
    FUZZ_CHECK(rows.size() <= file.records.size());
    for (std::size_t i = 0; i < rows.size() && i < 16; ++i) {
        const ArchiveImport im = importArchiveTest(file.records[i]);
        if (!im.ok) {
            FUZZ_CHECK(!im.message.empty());
            continue;
        }
        FUZZ_CHECK(im.record.bytes().size() == static_cast<std::size_t>(kRecordLength));
        FUZZ_CHECK(im.dischargeText.size() <= 6);
        const Profile p = profileFromRecord(im.record);
        for (double units : {0.0, 2.0})
            buildRadiusCurve(p, im.canSpacingTimes10 / 10, im.canSpacingTimes10, im.dischargeM3h,
                             units);
    }
    return 0;
}
