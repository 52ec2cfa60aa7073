/*
 * Turns a sender's hand-off into a 1-based record number in a test file, with 0 for no match.
 * findHandedTest lets a positive record number decide alone. Otherwise it takes the sender's row
 * from the shared nozzle table, builds a key with handedSearchKey and compares it with each
 * undamaged record's recordSearchKey. Both keys join model, nozzle and pressure in that order
 * without separators, so a change to one side's format must be matched on the other.
 */
#include "distribution/test_handoff.h"

#include "app/shared_state.h"
#include "common/datafiles.h"
#include "common/vbtext.h"

namespace radial {

namespace {

// Trimmed text left-aligned in a text of `width` characters (cut when longer).
std::string padded(std::string_view text, int width) {
    // Trimming first keeps leading blanks from using up the width; the fixed length lets callers
    // index characters without a bounds check.
    std::string t = Trim(text);
    t.resize(static_cast<std::size_t>(width), ' ');
    return t;
}

// The models the windows show under another name than the one their tests
// are filed under.
struct RenamedModel {
    std::string_view shown;
    std::string_view searched;
};
constexpr RenamedModel kRenamedModels[] = {{"Lindaro Ris", "7946- Ris"},
                                           {"Lindaro St'", "7946- St'"}};

} // namespace

std::string searchNameOfModel(std::string_view trimmedModel) {
    for (const RenamedModel &m : kRenamedModels)
        if (trimmedModel == m.shown)
            return std::string(m.searched);
    return std::string(trimmedModel);
}

std::string displayNameOfModel(std::string_view trimmedModel) {
    for (const RenamedModel &m : kRenamedModels)
        if (trimmedModel == m.searched)
            return std::string(m.shown);
    return std::string(trimmedModel);
}

std::string recordSearchKey(const RadialTestRecord &r) {
    std::string type = padded(r.get(TestTypeName), 10);
    for (char &c : type)
        if (c == 'u')
            c = 'U';
    // Adding 2 to i, rather than subtracting from the unsigned size, avoids wrap-around on short
    // texts.
    for (std::size_t i = 0; i + 2 < type.size(); ++i)
        if (type.compare(i, 3, "/AF") == 0)
            type[i] = '-';

    std::string nozzle = padded(r.get(TestNozzle, 11), 11);
    for (char &c : nozzle)
        if (c == 'X')
            c = 'x';

    std::string pressure = padded(r.get(TestPressure, 3), 5);
    // "3" is padded to "3    " and becomes "3.0", while "25" and "2.5" have no blank in second
    // place and stay as they are.
    if (pressure[1] == ' ')
        pressure.replace(1, 2, ".0");

    return Trim(type) + Trim(nozzle) + Trim(pressure);
}

// A value of 300 gives row 3 matched by size, and 3 gives row 3 matched by designation.
int handedTableRow(double selectedRow, bool *bySize) {
    const bool size = selectedRow >= 100;
    if (bySize)
        *bySize = size;
    const long long r = CInt(size ? selectedRow / 100 : selectedRow);
    // Far outside the table either way; keeps the narrowing well defined.
    return r < -1 || r > 1000 ? -1 : static_cast<int>(r);
}

HandedKey handedSearchKey(std::string_view trimmedModel, double selectedRow,
                          std::string_view designation, std::string_view pressure,
                          std::string_view nozzleSize) {
    HandedKey k;
    bool bySize = false;
    const int r = handedTableRow(selectedRow, &bySize);
    if (r < 0 || r > 51)
        return k;
    // Set only for rows 0 to 51; callers must test it before using the key.
    k.valid = true;
    k.key = Trim(searchNameOfModel(trimmedModel)) + Trim(bySize ? nozzleSize : designation) +
            Trim(pressure);
    return k;
}

int findHandedRecord(const TestFileContents &file, const std::string &key) {
    // Only whole records are searched: an empty file holds no test.
    for (int r = 1; r <= file.count(); ++r)
        if (!file.damaged(r) && recordSearchKey(file.record(r)) == key)
            return r;
    return 0;
}

int findHandedTest(const TestFileContents &file, const SharedState &s,
                   std::string_view trimmedModel, std::string_view recordNo, double selectedRow) {
    const double number = Val(Trim(recordNo));
    if (number > 0) {
        // There is no fallback to the table row from here: a number past the end, a damaged
        // record, or 0.4, which rounds to 0, gives 0.
        const long long n = CInt(number);
        return n >= 1 && n <= file.count() && !file.damaged(static_cast<int>(n))
                   ? static_cast<int>(n)
                   : 0;
    }
    const int r = handedTableRow(selectedRow, nullptr);
    std::string designation, pressure, size;
    // Keeps the table reads within its rows; for other rows the texts stay empty and
    // handedSearchKey returns an invalid key.
    if (r >= 0 && r <= 51) {
        designation = s.NozzleTable(1, r);
        pressure = s.NozzleTable(2, r);
        size = s.NozzleTable(3, r);
    }
    const HandedKey key = handedSearchKey(trimmedModel, selectedRow, designation, pressure, size);
    return key.valid ? findHandedRecord(file, key.key) : 0;
}

TestFileContents readNamedTestFile(const std::string &trimmedName) {
    if (trimmedName == kOwnTestsFile)
        return OwnTestFile().read();
    if (trimmedName.find('/') != std::string::npos || trimmedName.find('\\') != std::string::npos)
        return readTestFile(trimmedName);
    return readMakerTestFile(trimmedName);
}

} // namespace radial
