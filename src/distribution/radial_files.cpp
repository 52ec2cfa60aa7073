#include "distribution/radial_files.h"

#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>

#include "common/datafiles.h"
#include "common/record_text.h"
#include "common/vbtext.h"

namespace radial {

namespace fs = std::filesystem;

RadialTestRecord TestFileContents::record(int r) const {
    if (r < 1 || r > count())
        return RadialTestRecord();
    return records[r - 1];
}

TestFileContents parseTestFile(std::string_view bytes) {
    TestFileContents c;
    const std::size_t n = bytes.size() / kRecordLength;
    c.records.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        c.records.push_back(
            RadialTestRecord::fromBytes(bytes.substr(i * kRecordLength, kRecordLength)));
    c.tail = bytes.substr(n * kRecordLength);
    return c;
}

namespace {

// The bytes of the file at path, or nothing with the message in error; the
// messages call it by name.
std::optional<std::string> readTestBytes(const std::string &path, const std::string &name,
                                         std::string &error) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        error = "The test file \"" + name + "\" is missing.";
        return std::nullopt;
    }
    auto bytes = readWholeFile(path);
    if (!bytes)
        error = "The test file \"" + name + "\" cannot be read.";
    return bytes;
}

} // namespace

TestFileContents readTestFile(const std::string &path) {
    TestFileContents c;
    if (const auto bytes = readTestBytes(path, path, c.error))
        return parseTestFile(*bytes);
    return c;
}

bool TestFileContents::damaged(int r) const {
    return std::find(damagedRecords.begin(), damagedRecords.end(), r) != damagedRecords.end();
}

namespace {

// The fields a save of an own test writes (catch slots 0 to 70); every other
// byte of its record stays a blank.
constexpr Field kOwnSavedFields[] = {
    TestTypeName, TestDate,      TestNozzle,        TestPressure,
    TestNotes,    TestDischarge, TestCanSpacingX10, {kCatchHalfStart, kCatchWidth * 71}};

bool inField(std::size_t i, Field f) {
    return i + 1 >= std::size_t(f.pos) && i + 1 < std::size_t(f.pos + f.width);
}

bool isLineBreak(char c) {
    return kNotesLineBreaks.find(c) != std::string_view::npos;
}

bool holdsOnlyOwnSavedFields(const RadialTestRecord &r) {
    RadialTestRecord saved;
    for (Field f : kOwnSavedFields)
        saved.set(f, r.get(f));
    return saved == r;
}

} // namespace

bool isSoundTestRecord(const RadialTestRecord &r, ListKind kind) {
    const std::string &b = r.bytes();
    if (b.find_first_not_of(std::string_view(" \0", 2)) == std::string::npos)
        return true; // never written: no test, which ends a list
    const bool own = kind == ListKind::Own;
    for (std::size_t i = 0; i < b.size(); ++i)
        if (isControlByte(static_cast<unsigned char>(b[i])) &&
            !(own && inField(i, TestNotes) && isLineBreak(b[i])))
            return false;
    // Nothing typed into an own test is checked when it is saved, so only the
    // fields the program writes itself can show damage there.
    if (own)
        return holdsOnlyOwnSavedFields(r) && isPlainText(r.get(TestDate)) &&
               isBlankOrNumber(r.get(TestCanSpacingX10));
    for (Field f : {TestLongTypeName, TestTypeName, TestDate, TestNozzle})
        if (!isPlainText(r.get(f)))
            return false;
    auto number = [&r](Field f) { return isBlankOrNumber(r.get(f)); };
    for (Field f :
         {TestPressure, TestCanArea, TestCanSpacingX10, TestDurationMinutes, TestDischarge})
        if (!number(f))
            return false;
    for (int k = 0; k < kCatchSlots; ++k)
        if (!number(Field{kCatchHalfStart + kCatchWidth * k, kCatchWidth}))
            return false;
    return true;
}

namespace {

// A maker file's bytes as last read, with what their check made of them.
struct CheckedMakerFile {
    std::string bytes;
    TestFileContents contents;
};

} // namespace

TestFileContents readMakerTestFile(std::string_view bareName) {
    // The maker's files are named as the user knows them, like the catalogue
    // files, not by the data folder's path.
    const std::string name(bareName);
    TestFileContents c;
    auto bytes = readTestBytes(dataPath(bareName), name, c.error);
    if (!bytes)
        return c;
    // A catalogue reads the file at every row it offers, the test window at
    // every list and the search at every run: the check of each record is
    // made once, and served again while the file's bytes stay the same.
    static std::mutex guard;
    static std::map<std::string, CheckedMakerFile> checked;
    {
        const std::lock_guard lock(guard);
        const auto it = checked.find(name);
        if (it != checked.end() && it->second.bytes == *bytes)
            return it->second.contents;
    }
    c = parseTestFile(*bytes);
    markDamagedTests(c, name);
    const std::lock_guard lock(guard);
    checked[name] = {std::move(*bytes), c};
    return c;
}

void blankDamagedTests(TestFileContents &c, ListKind kind) {
    for (int r = 1; r <= c.count(); ++r)
        if (!isSoundTestRecord(c.records[std::size_t(r - 1)], kind)) {
            c.damagedRecords.push_back(r);
            c.records[std::size_t(r - 1)] = RadialTestRecord();
        }
}

namespace {

// ", and 2 tests hold bytes no test can hold" after what else is wrong.
std::string damagedRecordsText(const TestFileContents &c, const std::string &before) {
    if (c.damagedRecords.empty())
        return before;
    return before + (before.empty() ? "" : ", and ") + NumText(double(c.damagedRecords.size())) +
           (c.damagedRecords.size() == 1 ? " test holds" : " tests hold") +
           " bytes no test can hold";
}

} // namespace

void markDamagedTests(TestFileContents &c, const std::string &name) {
    blankDamagedTests(c, ListKind::MakerList);
    std::string why;
    if (c.records.empty())
        why = "it holds no test";
    else if (!c.tail.empty())
        why = "it ends with part of a test";
    why = damagedRecordsText(c, why);
    if (!why.empty())
        c.damage = "The test file \"" + name + "\" is damaged: " + why +
                   ". Only its sound tests are listed and searched. Please install the "
                   "program's data files again.";
}

std::vector<TestListRow> listTests(const TestFileContents &file, ListKind kind, int pressureChars) {
    const TypeField typeField = kind == ListKind::MakerArchive ? TypeField::Long : TypeField::Short;
    const int nozzleChars = kind == ListKind::MakerArchive ? 14 : 11;
    if (pressureChars <= 0)
        pressureChars = kind == ListKind::Own ? 4 : 3;
    std::vector<TestListRow> rows;
    for (int r = 1; r <= file.count(); ++r) {
        if (file.damaged(r))
            continue;
        const RadialTestRecord &rec = file.records[r - 1];
        const std::string type = rec.typeName(typeField);
        // A blank type ends a maker list. In the own tests it is no test,
        // and the tests after it are the user's all the same: a blank record
        // written over one of them must not hide the rest.
        if (type.empty() && kind == ListKind::Own)
            continue;
        if (type.empty())
            break;
        TestListRow row;
        row.recordNo = r;
        row.type = type;
        row.nozzle = Trim(rec.get(TestNozzle, nozzleChars));
        row.pressure = listPressureText(rec.get(TestPressure, pressureChars));
        row.date = Trim(rec.get(TestDate));
        row.extra = Trim(rec.get(TestExtraText, 10));
        if (kind == ListKind::Own)
            row.notes = Trim(rec.get(TestNotes));
        else
            row.shortNote = Trim(rec.get(TestShortNote));
        rows.push_back(std::move(row));
    }
    return rows;
}

namespace {

QString qPath(const std::string &path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string reasonOf(const QFileDevice &f) {
    const std::string r = f.errorString().toStdString();
    return r.empty() ? std::string("unknown error") : r;
}

// Writes bytes as a new file of a unique name beside `path`, flushed to the
// disk, and renames it over `path`; the replaced file's permissions are kept,
// so a file the user has shared or restricted stays so.
std::string writeWhole(const std::string &path, std::string_view bytes) {
    const fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec)
            return "The folder \"" + target.parent_path().string() +
                   "\" cannot be created: " + ec.message() + ".";
    }
    QSaveFile out(qPath(path));
    // Unbuffered, so that a short write (a full disk, a file-size limit) shows
    // in the count written here: a buffered one is flushed by the commit,
    // which can miss it and rename a cut file over the whole one.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return "The file \"" + path + "\" cannot be written: " + reasonOf(out) + ".";
    const qint64 size = static_cast<qint64>(bytes.size());
    const qint64 written = out.write(bytes.data(), size);
    if (written != size) { // the new file is discarded, the old one stays
        // A write cut short reports no error of its own: the system took what
        // it had room for.
        const std::string reason =
            written >= 0 && out.error() == QFileDevice::NoError
                ? "only " + NumText(double(written)) + " of " + NumText(double(size)) +
                      " bytes could be written (the disk is full or the file reached the "
                      "size limit)"
                : reasonOf(out);
        return "The file \"" + path + "\" cannot be written: " + reason + ".";
    }
    if (!out.commit())
        return "The file \"" + path + "\" cannot be written: " + reasonOf(out) + ".";
    return {};
}

std::string wholeBytes(const std::vector<RadialTestRecord> &records, std::string_view tail = {}) {
    std::string bytes;
    bytes.reserve(records.size() * kRecordLength + tail.size());
    for (const RadialTestRecord &r : records)
        bytes += r.bytes();
    bytes += tail;
    return bytes;
}

// Keeps a damaged file's bytes, as they are on the disk, beside it under a
// name no file has yet.
std::string keepDamagedCopy(const std::string &path, std::string &copyPath) {
    const std::optional<std::string> bytes = readWholeFile(path);
    if (!bytes)
        return "The damaged own test file \"" + path + "\" cannot be read to keep a copy.";
    for (int n = 1; n <= 99; ++n) {
        const std::string name = path + ".damaged" + (n > 1 ? "-" + NumText(n) : "");
        std::error_code ec;
        if (fs::exists(name, ec) || ec)
            continue;
        copyPath = name;
        return writeWhole(name, *bytes);
    }
    return "No name is free beside \"" + path + "\" to keep a copy of the damaged file.";
}

} // namespace

std::string writeTestFile(const std::string &path, const std::vector<RadialTestRecord> &records) {
    return writeWhole(path, wholeBytes(records));
}

bool isFreeOwnRecord(const RadialTestRecord &r) {
    // A typed test with no catch is still the user's test; a blank type with
    // catches can only come from an older file and is kept as well.
    return r.typeName(TypeField::Short).empty() && r.hasNoCatch();
}

bool sameOwnTest(const RadialTestRecord &a, const RadialTestRecord &b) {
    // A test shown in the other unit, or shown as the list writes it, saves
    // its numbers back in other texts ("3" bar as "3.0", 15 tenths of a metre
    // as "15.00"): the numbers are compared, the other fields byte for byte.
    RadialTestRecord x = a, y = b;
    for (Field f : {TestDate, TestPressure, TestDischarge, TestCanSpacingX10}) {
        x.set(f, "");
        y.set(f, "");
    }
    x.clearCatches();
    y.clearCatches();
    // An empty pressure is none, as the list shows it (".0"), not one of 0.
    const bool noPressureA = Trim(a.get(TestPressure)).empty();
    const bool noPressureB = Trim(b.get(TestPressure)).empty();
    if (!(x == y) || noPressureA != noPressureB ||
        storedPressureBar(a.get(TestPressure)) != storedPressureBar(b.get(TestPressure)) ||
        a.value(TestDischarge) != b.value(TestDischarge) ||
        a.value(TestCanSpacingX10) != b.value(TestCanSpacingX10))
        return false;
    // An empty can holds no catch, a can of 0 holds a catch of 0.
    for (int k = 0; k < kCatchSlots; ++k) {
        const bool emptyA = Trim(a.catchText(k)).empty(), emptyB = Trim(b.catchText(k)).empty();
        if (emptyA != emptyB || a.catchValue(k) != b.catchValue(k))
            return false;
    }
    return true;
}

namespace {

// The number that record r of the sound records had in the file as read,
// where the damaged ones kept their places.
int numberAsRead(const TestFileContents &file, int r) {
    for (int d : file.damagedRecords)
        if (d <= r)
            ++r;
    return r;
}

} // namespace

OwnTestFile::OwnTestFile(std::string path) : path_(std::move(path)) {}

std::string OwnTestFile::defaultPath() {
    std::string dir = userDataDir();
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir + std::string(kOwnTestsFile);
}

TestFileContents OwnTestFile::read() const {
    std::error_code ec;
    if (!fs::exists(path_, ec))
        return {}; // no tests saved yet
    TestFileContents c = readTestFile(path_);
    if (!c.ok())
        return c;
    blankDamagedTests(c, ListKind::Own);
    const std::string tail = c.tail.empty()
                                 ? std::string()
                                 : "it ends with part of a test (" +
                                       NumText(static_cast<double>(c.tail.size())) + " bytes)";
    const std::string why = damagedRecordsText(c, tail);
    if (!why.empty())
        c.notice = "The own test file \"" + path_ + "\" is damaged: " + why + ", which " +
                   (c.damagedRecords.size() + !c.tail.empty() > 1 ? "are" : "is") +
                   " not listed. A copy of the whole file will be kept beside it when a test is "
                   "next saved or deleted.";
    return c;
}

OwnTestFile::Outcome OwnTestFile::rewrite(
    std::string_view notDone,
    const std::function<std::string(TestFileContents &, Outcome &)> &change) const {
    Outcome out;
    const auto fail = [&](const std::string &why) {
        out.ok = false;
        out.message = why + " " + std::string(notDone);
        return out;
    };
    const fs::path target(path_);
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec)
            return fail("The folder \"" + target.parent_path().string() +
                        "\" cannot be created: " + ec.message() + ".");
    }
    QLockFile lock(qPath(path_ + ".lock"));
    if (!lock.tryLock(lockWaitMs_)) {
        if (lock.error() == QLockFile::LockFailedError)
            return fail("Another copy of the program is changing the own tests; please try again.");
        return fail("The own test file \"" + path_ + "\" cannot be locked for writing.");
    }

    TestFileContents file = read();
    if (!file.ok())
        return fail(file.error);
    const bool damaged = !file.tail.empty() || !file.damagedRecords.empty();
    // A damaged record is dropped, not written back as a blank one, which
    // would end the list before the tests after it.
    for (auto d = file.damagedRecords.rbegin(); d != file.damagedRecords.rend(); ++d)
        file.records.erase(file.records.begin() + (*d - 1));
    if (const std::string refused = change(file, out); !refused.empty())
        return fail(refused);
    if (out.alreadySaved) { // nothing to write
        out.ok = true;
        return out;
    }
    if (damaged) {
        std::string copy;
        if (const std::string err = keepDamagedCopy(path_, copy); !err.empty())
            return fail(err);
        out.notice = "The damaged own test file was kept as \"" + copy +
                     "\"; what no test can hold was left out of the own tests.";
    }
    if (const std::string err = writeTestFile(path_, file.records); !err.empty()) {
        out.notice.clear();
        return fail(err);
    }
    out.ok = true;
    return out;
}

OwnTestFile::Outcome OwnTestFile::append(const RadialTestRecord &test) const {
    if (test.typeName(TypeField::Short).empty()) {
        Outcome out;
        out.message = "Enter the sprinkler type before saving the test.";
        return out;
    }
    // What a save writes, the list reads: a test the reader would call
    // damaged is not written at all.
    if (!isSoundTestRecord(test, ListKind::Own)) {
        Outcome out;
        out.message = "The test holds characters the own test file cannot hold. The test was "
                      "not saved.";
        return out;
    }
    return rewrite("The test was not saved.", [&](TestFileContents &file, Outcome &out) {
        for (int r = 1; r <= file.count(); ++r)
            if (sameOwnTest(file.records[std::size_t(r - 1)], test)) {
                out.alreadySaved = true;
                out.recordNo = numberAsRead(file, r);
                return std::string();
            }
        int last = 0; // last record in use
        for (int r = file.count(); r >= 1; --r) {
            if (!isFreeOwnRecord(file.records[r - 1])) {
                last = r;
                break;
            }
        }
        if (last < file.count())
            file.records[last] = test;
        else
            file.records.push_back(test);
        out.recordNo = last + 1;
        return std::string();
    });
}

OwnTestFile::Outcome OwnTestFile::remove(int s, const RadialTestRecord *asListed) const {
    return rewrite("No test was deleted.", [&](TestFileContents &file, Outcome &out) {
        // s numbers the records as read and listed, the dropped damaged ones
        // included.
        int at = s;
        for (int d : file.damagedRecords)
            if (d == s)
                at = 0;
            else if (d < s && at > 0)
                --at;
        if (asListed && !(file.record(at) == *asListed)) {
            out.listChanged = true;
            return std::string("Another copy of the program has changed the own tests since "
                               "they were listed; the list is read again.");
        }
        if (at < 1 || at > file.count())
            return "There is no own test number " + Trim(Str(s)) + " to delete.";
        for (int t = at; t <= file.count() - 1; ++t)
            file.records[t - 1] = file.records[t];
        file.records.back() = RadialTestRecord();
        out.recordNo = s;
        return std::string();
    });
}

} // namespace radial
