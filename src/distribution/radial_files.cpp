#include "distribution/radial_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "common/datafiles.h"
#include "common/vbtext.h"

namespace radial {

namespace fs = std::filesystem;

RadialTestRecord TestFileContents::record(int r) const {
    if (r < 1 || r > count())
        return RadialTestRecord();
    return records[r - 1];
}

namespace {

TestFileContents split(const std::string &bytes) {
    TestFileContents c;
    const std::size_t n = bytes.size() / kRecordLength;
    c.records.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
        c.records.push_back(RadialTestRecord::fromBytes(
            std::string_view(bytes).substr(i * kRecordLength, kRecordLength)));
    c.tail = bytes.substr(n * kRecordLength);
    return c;
}

std::string systemReason() {
    const int e = errno;
    return e ? std::string(std::strerror(e)) : std::string("unknown error");
}

} // namespace

TestFileContents readTestFile(const std::string &path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        TestFileContents c;
        c.error = "The test file \"" + path + "\" is missing.";
        return c;
    }
    auto bytes = readWholeFile(path);
    if (!bytes) {
        TestFileContents c;
        c.error = "The test file \"" + path + "\" cannot be read.";
        return c;
    }
    return split(*bytes);
}

TestFileContents readMakerTestFile(std::string_view bareName) {
    return readTestFile(dataPath(bareName));
}

std::vector<TestListRow> listTests(const TestFileContents &file, ListKind kind, int pressureChars) {
    const TypeField typeField = kind == ListKind::MakerArchive ? TypeField::Long : TypeField::Short;
    const int nozzleChars = kind == ListKind::MakerArchive ? 14 : 11;
    if (pressureChars <= 0)
        pressureChars = kind == ListKind::Own ? 4 : 3;
    std::vector<TestListRow> rows;
    for (int r = 1; r <= file.count(); ++r) {
        const RadialTestRecord &rec = file.records[r - 1];
        const std::string type = rec.typeName(typeField);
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

std::string writeTestFile(const std::string &path, const std::vector<RadialTestRecord> &records,
                          std::string_view tail) {
    const fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) {
        fs::create_directories(target.parent_path(), ec);
        if (ec)
            return "The folder \"" + target.parent_path().string() +
                   "\" cannot be created: " + ec.message() + ".";
    }
    const std::string temp = path + ".new";
    {
        errno = 0;
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return "The test file \"" + path + "\" cannot be written: " + systemReason() + ".";
        for (const RadialTestRecord &r : records)
            out.write(r.bytes().data(), static_cast<std::streamsize>(r.bytes().size()));
        out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
        out.flush();
        if (!out) {
            const std::string reason = systemReason();
            out.close();
            fs::remove(temp, ec);
            return "The test file \"" + path + "\" cannot be written: " + reason + ".";
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return "The test file \"" + path + "\" cannot be replaced: " + ec.message() + ".";
    }
    return {};
}

bool isFreeOwnRecord(const RadialTestRecord &r) {
    // A typed test with no catch is still the user's test; a blank type with
    // catches can only come from an older file and is kept as well.
    return r.typeName(TypeField::Short).empty() && r.hasNoCatch();
}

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
    return readTestFile(path_);
}

OwnTestFile::Outcome OwnTestFile::append(const RadialTestRecord &test) const {
    Outcome out;
    if (test.typeName(TypeField::Short).empty()) {
        out.message = "Enter the sprinkler type before saving the test.";
        return out;
    }
    TestFileContents file = read();
    if (!file.ok()) {
        out.message = file.error + " The test was not saved.";
        return out;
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
    const std::string err = writeTestFile(path_, file.records, file.tail);
    if (!err.empty()) {
        out.message = err + " The test was not saved.";
        return out;
    }
    out.ok = true;
    out.recordNo = last + 1;
    return out;
}

OwnTestFile::Outcome OwnTestFile::remove(int s) const {
    Outcome out;
    TestFileContents file = read();
    if (!file.ok()) {
        out.message = file.error + " No test was deleted.";
        return out;
    }
    if (s < 1 || s > file.count()) {
        out.message = "There is no own test number " + Trim(Str(s)) + " to delete.";
        return out;
    }
    for (int t = s; t <= file.count() - 1; ++t)
        file.records[t - 1] = file.records[t];
    file.records.back() = RadialTestRecord();
    const std::string err = writeTestFile(path_, file.records, file.tail);
    if (!err.empty()) {
        out.message = err + " No test was deleted.";
        return out;
    }
    out.ok = true;
    out.recordNo = s;
    return out;
}

} // namespace radial
