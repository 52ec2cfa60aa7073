// Damaged copies of the maker's test files: the file is reported once by
// name, no listed field carries junk, and the sound tests before the damage
// are listed as in the whole file, under their own record numbers.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

#include "common/datafiles.h"
#include "common/record_text.h"
#include "distribution/radial_files.h"
#include "test_window_fixture.h"

using namespace radial;

namespace {

std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string s(n, ' ');
    for (char &c : s)
        c = char(byte(gen));
    return s;
}

bool plainText(const std::string &t) {
    for (unsigned char c : t)
        if (c < 32 || c > 126)
            return false;
    return true;
}

class DamagedTestFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        saved = dataDir();
        setDataDir(dir.path().toStdString());
    }
    void TearDown() override { setDataDir(saved); }
    void write(const std::string &name, const std::string &bytes) {
        QFile f(QDir(dir.path()).filePath(QString::fromStdString(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.data(), qint64(bytes.size()));
    }
    QTemporaryDir dir;
    std::string saved;
};

TEST_F(DamagedTestFiles, ReportedOnceSoundTestsListedInPlace) {
    const struct {
        const char *name;
        ListKind kind;
    } files[] = {{"zradus", ListKind::MakerList}, {"piszov", ListKind::MakerArchive}};
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        const auto whole = readWholeFile(saved + "/" + f.name);
        ASSERT_TRUE(whole);
        write(f.name, *whole);
        const TestFileContents sound = readMakerTestFile(f.name);
        ASSERT_TRUE(sound.damage.empty()) << sound.damage;
        const std::vector<TestListRow> soundRows = listTests(sound, f.kind, 3);
        ASSERT_GT(soundRows.size(), 100u);

        const std::size_t n = whole->size();
        const std::size_t third = n / 3;
        const struct {
            const char *what;
            std::string bytes;
            std::size_t from; // the first damaged byte
        } damages[] = {
            {"cut", whole->substr(0, n / 2 + 100), n / 2 + 100},
            {"random bytes", randomBytes(n, 3), 0},
            {"random block",
             whole->substr(0, third) + randomBytes(third, 5) + whole->substr(2 * third), third},
            {"empty", "", 0},
        };
        for (const auto &d : damages) {
            SCOPED_TRACE(d.what);
            write(f.name, d.bytes);
            const TestFileContents file = readMakerTestFile(f.name);
            ASSERT_TRUE(file.ok());
            // Named by its bare name, as the catalogue names its files.
            const std::string quoted = "\"" + std::string(f.name) + "\"";
            EXPECT_NE(file.damage.find(quoted + " is damaged"), std::string::npos) << file.damage;
            EXPECT_EQ(file.damage.find(quoted), file.damage.rfind(quoted));
            EXPECT_EQ(file.damage.find(dataDir()), std::string::npos) << file.damage;

            const std::vector<TestListRow> rows = listTests(file, f.kind, 3);
            for (const TestListRow &row : rows) {
                for (const std::string *t :
                     {&row.type, &row.nozzle, &row.pressure, &row.date, &row.extra, &row.shortNote})
                    EXPECT_TRUE(plainText(*t)) << "record " << row.recordNo << ": " << *t;
                EXPECT_TRUE(isBlankOrNumber(row.pressure)) << row.pressure;
            }
            // Every sound test wholly before the damage is listed as before.
            const int before = int(d.from / kRecordLength);
            ASSERT_GE(rows.size(), std::size_t(before));
            for (int r = 0; r < before; ++r) {
                EXPECT_EQ(rows[r].recordNo, soundRows[r].recordNo);
                EXPECT_EQ(rows[r].type, soundRows[r].type);
                EXPECT_EQ(rows[r].pressure, soundRows[r].pressure);
            }
            // After a damaged block, the sound tests keep their record numbers.
            if (std::string_view(d.what) == "random block") {
                EXPECT_EQ(rows.back().recordNo, soundRows.back().recordNo);
                EXPECT_EQ(rows.back().nozzle, soundRows.back().nozzle);
            }
        }
    }
}

// A test handed over from a catalogue whose record is damaged is not found,
// and the message says which file is damaged; a sound record of the same
// file is loaded as before.
class DamagedHandOff : public TestWindowFixture {
protected:
    void TearDown() override {
        TestWindowFixture::TearDown();
        setDataDir(saved);
    }
    QTemporaryDir dir;
    std::string saved = dataDir();
};

TEST_F(DamagedHandOff, NotFoundNamesTheDamagedFile) {
    ASSERT_TRUE(dir.isValid());
    std::string bytes = readWholeFile(saved + "/zradus").value_or("");
    ASSERT_GT(bytes.size(), 3u * kRecordLength);
    bytes.replace(kRecordLength + 40, 40, randomBytes(40, 13)); // over test 2's pressure
    setDataDir(dir.path().toStdString());
    QFile f(dir.filePath(QStringLiteral("zradus")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), qint64(bytes.size()));
    f.close();

    pizraducd *w = showMakerTest2();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_TRUE(lastMessages()[0].text.contains(QStringLiteral("was not found")));
    EXPECT_TRUE(lastMessages()[0].text.contains(QStringLiteral("zradus\" is damaged")));
    Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    clearMessages();
    shared().DistributionRecordNo = "3";
    shared().SelectedModel = "178";
    ASSERT_TRUE(Forms::show("pizraducd"));
    EXPECT_TRUE(lastMessages().isEmpty());
    EXPECT_EQ(
        RadialTestRecord::fromBytes(shared().DistributionRecord.str()).catchHalf(),
        RadialTestRecord::fromBytes(bytes.substr(2 * kRecordLength, kRecordLength)).catchHalf());
}

} // namespace
