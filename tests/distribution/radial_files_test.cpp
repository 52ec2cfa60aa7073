// Test files: the lists, the maker files opened read-only, and the save and
// delete of own tests in the per-user folder, written whole.
#include <gtest/gtest.h>

#include <QLockFile>
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sys/resource.h>
#include <unistd.h>

#include "common/datafiles.h"
#include "common/record_text.h"
#include "common/vbtext.h"
#include "distribution/radial_files.h"

using namespace radial;
namespace fs = std::filesystem;

namespace {

// Gives each test its own folder under the system's temporary directory and points the program's
// per-user data folder at "user" inside it. A default-built OwnTestFile therefore works on
// dir_/user/self.rad, and no test sees the saves of another. SetUp creates no folder itself, so a
// test that needs one before its first save has to make it.
class OwnTests : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together keep two test runs at the same time, or two
        // tests of one run, out of each other's folder. The remove_all below clears what an
        // earlier run with the same process id may have left.
        dir_ = fs::temp_directory_path() /
               ("vz_own_tests_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        setUserDataDir((dir_ / "user").string());
    }
    // The owner's rights come back first, because one test takes write permission off the folder
    // and remove_all would then throw on the files in it. The error code overload lets this step
    // pass quietly when a test never made the "user" folder.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_ / "user", fs::perms::owner_all, ec);
        fs::remove_all(dir_);
        setUserDataDir("");
    }
    // Builds a typed record with a pressure and one catch. The amount is only compared with 0: the
    // default 10 stores "12" in the first can, while 0 stores "0" and so makes a dry test.
    static RadialTestRecord test(const std::string &type, double firstCatch = 10) {
        RadialTestRecord r;
        r.set(TestTypeName, type);
        r.set(TestPressure, "2.5");
        r.setCatch(0, firstCatch == 0 ? "0" : "12");
        return r;
    }
    // Reads the file anew from disk on each call, so it shows what was really stored and not what
    // an object remembers. It looks at the per-user file alone; tests that use another path must
    // list that file themselves.
    std::vector<std::string> listedTypes() const {
        std::vector<std::string> t;
        for (const TestListRow &row : listTests(OwnTestFile().read(), ListKind::Own))
            t.push_back(row.type);
        return t;
    }
    fs::path dir_;
};

} // namespace

TEST_F(OwnTests, LiveInTheUserFolderAndAMissingFileIsEmptyAndNotCreated) {
    const OwnTestFile own;
    EXPECT_EQ(own.path(), (dir_ / "user" / "self.rad").string());
    // Reading comes before the first save on purpose: a missing file has to give a good, empty
    // result, and the check after it shows that the read did not create the file.
    const TestFileContents c = own.read();
    EXPECT_TRUE(c.ok());
    EXPECT_EQ(c.count(), 0);
    EXPECT_FALSE(fs::exists(own.path()));

    const auto saved = own.append(test("First"));
    ASSERT_TRUE(saved.ok) << saved.message;
    EXPECT_EQ(saved.recordNo, 1);
    // One record is 730 bytes with no header before it, so the file size is the record count times
    // 730.
    EXPECT_EQ(fs::file_size(own.path()), 730u);
    EXPECT_EQ(listedTypes(), std::vector<std::string>{"First"});
}

TEST_F(OwnTests, RemovingTheSecondOfThreeLeavesABlankEndThatTheNextSaveFills) {
    const OwnTestFile own;
    for (const char *t : {"One", "Two", "Three"})
        ASSERT_TRUE(own.append(test(t)).ok);
    // Removing moves the later records down by one and blanks the last place, so the file keeps
    // its length: One, Two, Three becomes One, Three, blank, and the count stays 3.
    ASSERT_TRUE(own.remove(2).ok);
    TestFileContents c = own.read();
    ASSERT_EQ(c.count(), 3);
    EXPECT_EQ(c.record(1).typeName(TypeField::Short), "One");
    EXPECT_EQ(c.record(2).typeName(TypeField::Short), "Three");
    EXPECT_EQ(c.record(3), RadialTestRecord());
    const std::vector<TestListRow> rows = listTests(c, ListKind::Own);
    ASSERT_EQ(rows.size(), 2u);
    // "Three" now has number 2. Record numbers are places in the file, so a number taken before a
    // delete may name another test afterwards.
    EXPECT_EQ(rows[1].recordNo, 2);

    // The blank at the end is taken before the file grows, hence number 3 and still three records.
    const auto saved = own.append(test("Four"));
    ASSERT_TRUE(saved.ok);
    EXPECT_EQ(saved.recordNo, 3);
    EXPECT_EQ(own.read().count(), 3);
    EXPECT_EQ(listedTypes(), (std::vector<std::string>{"One", "Three", "Four"}));

    // The only record removed: the next save is record 1 again, same length.
    const OwnTestFile single((dir_ / "single.rad").string());
    ASSERT_TRUE(single.append(test("Solo")).ok);
    ASSERT_TRUE(single.remove(1).ok);
    EXPECT_EQ(single.append(test("Again")).recordNo, 1);
    EXPECT_EQ(single.read().count(), 1);
}

TEST_F(OwnTests, ATypedTestWithoutCatchesIsKeptAndAnUntypedOneIsRefused) {
    const OwnTestFile own;
    // Whether a place is free depends on the type and not on the catches. If a dry test counted as
    // free, the next save would overwrite it and return number 1 in place of 2.
    ASSERT_TRUE(own.append(test("Dry", 0)).ok);
    EXPECT_EQ(own.append(test("Next")).recordNo, 2); // the dry test is not overwritten

    // A type of nothing but blanks would make a record that the list passes over and a later save
    // reuses, so the save is refused with a message and the count stays 2.
    const auto refused = own.append(test("   "));
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.message.empty());
    EXPECT_EQ(own.read().count(), 2);

    // Two zero catches followed by a 3 still count as having a catch, so the search must not stop
    // at the first zero.
    RadialTestRecord zeros = test("Zeros");
    zeros.setCatch(0, "0.0");
    zeros.setCatch(1, "0.0");
    zeros.setCatch(2, "3");
    EXPECT_FALSE(zeros.hasNoCatch());
    EXPECT_FALSE(isFreeOwnRecord(test("Dry", 0)));
    EXPECT_TRUE(isFreeOwnRecord(RadialTestRecord()));

    // Number 7 lies past the two records in the file. The delete has to fail and leave both in
    // place.
    const auto bad = own.remove(7);
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ(own.read().count(), 2);
}

TEST_F(OwnTests, AFailedWriteIsReportedAndKeepsTheOldFile) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind the superuser";
    const OwnTestFile own;
    ASSERT_TRUE(own.append(test("Kept")).ok);
    // With read and search rights but no write right, nothing can be created or replaced in the
    // folder, while the existing self.rad stays readable. Both the save and the delete must then
    // fail and leave the old content.
    fs::permissions(dir_ / "user", fs::perms::owner_read | fs::perms::owner_exec);
    const auto saved = own.append(test("Lost?"));
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.message.find("not saved"), std::string::npos);
    EXPECT_FALSE(own.remove(1).ok);
    fs::permissions(dir_ / "user", fs::perms::owner_all);
    EXPECT_EQ(listedTypes(), std::vector<std::string>{"Kept"});
}

TEST_F(OwnTests, AWriteIntoAPlainFileInPlaceOfTheFolderIsReported) {
    // Works for every user: the folder cannot be created where a file stands.
    fs::create_directories(dir_);
    // The temporary stream closes at the end of this statement, so "blocker" stands as a plain
    // file before the save tries to use it as a folder.
    std::ofstream(dir_ / "blocker") << "x";
    const OwnTestFile own((dir_ / "blocker" / "self.rad").string());
    const auto saved = own.append(test("Any"));
    EXPECT_FALSE(saved.ok);
    EXPECT_FALSE(saved.message.empty());
}

// One file is read in three ways. The own list steps over the blank second record and shows two
// rows, while both maker lists stop there and show one. The texts are longer than some of the
// columns, so each kind's cut is visible: the nozzle gives 11 characters in the own list and 14 in
// the archive, the pressure 4 in the own list and 3 in the maker list.
TEST_F(OwnTests, MakerListsEndAtABlankTypeOwnTestsPassItAndEachReadsItsWidths) {
    RadialTestRecord a;
    a.set(TestLongTypeName, "4731 Bla.");
    a.set(TestTypeName, "842");
    a.set(TestNozzle, "12345678901234");
    a.set(TestPressure, "2.55");
    a.set(TestExtraText, "0123456789ABCDE");
    a.set(TestShortNote, "short");
    RadialTestRecord gap; // blank type: ends the maker lists, no own test
    RadialTestRecord after = a;
    after.set(TestTypeName, "843");
    const std::string path = (dir_ / "list.rad").string();
    // An empty string is the success result of writeTestFile.
    ASSERT_EQ(writeTestFile(path, {a, gap, after}), "");
    const TestFileContents c = readTestFile(path);
    ASSERT_TRUE(c.ok());

    const auto own = listTests(c, ListKind::Own);
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[1].type, "843");
    // The row is second in the list but its record is third in the file, as the blank one keeps
    // its number. A delete has to use recordNo and not the row's index.
    EXPECT_EQ(own[1].recordNo, 3);
    EXPECT_EQ(own[0].nozzle, "12345678901");
    EXPECT_EQ(own[0].pressure, "2.55");
    EXPECT_EQ(own[0].extra, "0123456789");
    const auto list = listTests(c, ListKind::MakerList);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].pressure, "2.5");
    EXPECT_EQ(list[0].shortNote, "short");
    const auto archive = listTests(c, ListKind::MakerArchive);
    ASSERT_EQ(archive.size(), 1u);
    // The archive row joins the long type name and the short one into a single text.
    EXPECT_EQ(archive[0].type, "4731 Bla.  842");
    EXPECT_EQ(archive[0].nozzle, "12345678901234");
}

TEST_F(OwnTests, ARecordOfNulBytesIsABlankTypeThatEndsTheListsAndIsReused) {
    const OwnTestFile own;
    ASSERT_TRUE(own.append(test("First")).ok);
    {
        // The inner block closes the stream, which flushes the bytes to disk before the file is
        // read again. Appending a whole record's length keeps the file a multiple of the record
        // size, so it is not taken as cut off.
        std::ofstream out(own.path(), std::ios::binary | std::ios::app);
        out << std::string(kRecordLength, '\0');
    }
    const TestFileContents c = own.read();
    ASSERT_EQ(c.count(), 2);
    EXPECT_EQ(listedTypes(), std::vector<std::string>{"First"});
    EXPECT_TRUE(listTests(c, ListKind::MakerList).size() == 1 &&
                listTests(c, ListKind::MakerArchive).size() == 1);
    // The record of NUL bytes is number 2 and is filled in place; had it counted as used, the new
    // test would be number 3.
    EXPECT_EQ(own.append(test("Second")).recordNo, 2);
    EXPECT_EQ(listedTypes(), (std::vector<std::string>{"First", "Second"}));
}

// Two separate processes each save 40 tests into one file that already holds "Old". A save reads
// the file and writes it whole, so without a lock around both steps one process would write back a
// state that lacks the other's newest test.
TEST_F(OwnTests, TwoProgramsSavingAtOnceLoseNoTest) {
    const OwnTestFile own;
    ASSERT_TRUE(own.append(test("Old")).ok);
    constexpr int kEach = 40;
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const char *prefix : {"A", "B"}) {
        // Both writers are started before either is waited for, so that their saves can overlap.
        // QProcess can be neither copied nor moved, hence the pointers in the vector.
        writers.push_back(std::make_unique<QProcess>());
        writers.back()->start(VZ_OWN_TEST_WRITER,
                              {QString::fromStdString(own.path()), QString::fromLatin1(prefix),
                               QString::fromStdString(NumText(kEach))});
    }
    for (auto &w : writers) {
        ASSERT_TRUE(w->waitForFinished(300000)); // minutes for a loaded machine
        EXPECT_EQ(w->exitCode(), 0) << w->readAllStandardError().toStdString();
    }
    // The expected names are Old, A1 to A40 and B1 to B40, 81 in all. The order between A and B is
    // left open, so sets are compared; the separate size check catches a test saved twice, which a
    // set would hide.
    std::set<std::string> expected{"Old"};
    for (const char *prefix : {"A", "B"})
        for (int i = 1; i <= kEach; ++i)
            expected.insert(prefix + NumText(i));
    const std::vector<std::string> listed = listedTypes();
    EXPECT_EQ(listed.size(), expected.size());
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), expected);
    EXPECT_EQ(listed.front(), "Old");
}

TEST_F(OwnTests, ADeleteOfATestAnotherCopyHasMovedRemovesNothing) {
    const OwnTestFile own;
    for (const char *t : {"One", "Two", "Three"})
        ASSERT_TRUE(own.append(test(t)).ok);
    // This is a copy of the record as the user saw it listed, and it stays the same while the file
    // changes below.
    const RadialTestRecord listedTwo = own.read().record(2);
    ASSERT_TRUE(own.remove(1).ok); // another copy deletes "One": "Two" is record 1 now

    // The number alone would hit "Three". Passing the listed record lets the delete compare it
    // with what stands there now, refuse on a difference and set listChanged, so that a caller can
    // tell this from a failed write.
    const auto refused = own.remove(2, &listedTwo); // record 2 holds "Three"
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.listChanged);
    EXPECT_NE(refused.message.find("No test was deleted"), std::string::npos);
    EXPECT_EQ(listedTypes(), (std::vector<std::string>{"Two", "Three"}));

    // The same record with its present number is accepted, so the refusal came from the mismatch
    // and not from the record itself.
    EXPECT_TRUE(own.remove(1, &listedTwo).ok);
    EXPECT_EQ(listedTypes(), std::vector<std::string>{"Three"});
}

TEST_F(OwnTests, ASaveThatCannotHaveTheLockChangesNothingAndSaysSo) {
    OwnTestFile own;
    ASSERT_TRUE(own.append(test("Kept")).ok);
    // The lock is a file beside the data file with ".lock" added. Holding it here stands in for a
    // second running copy; the name must agree with the one the save uses, or nothing would be
    // blocked.
    QLockFile other(QString::fromStdString(own.path() + ".lock"));
    ASSERT_TRUE(other.tryLock(0));
    // A short wait makes the save and the delete give up soon while the lock is held. After the
    // unlock the same object must be able to save again, with nothing left over from the failed
    // tries.
    own.setLockWait(50);
    const auto saved = own.append(test("Blocked"));
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.message.find("Another copy of the program"), std::string::npos);
    EXPECT_NE(saved.message.find("not saved"), std::string::npos);
    EXPECT_FALSE(own.remove(1).ok);
    other.unlock();
    EXPECT_TRUE(own.append(test("After")).ok);
    EXPECT_EQ(listedTypes(), (std::vector<std::string>{"Kept", "After"}));
}

TEST_F(OwnTests, ASavedFileKeepsItsPermissionsAndLeavesNoOtherFile) {
    const OwnTestFile own;
    ASSERT_TRUE(own.append(test("One")).ok);
    const auto shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                        fs::perms::others_read;
    for (const auto perms : {fs::perms::owner_read | fs::perms::owner_write, shared}) {
        fs::permissions(own.path(), perms);
        ASSERT_TRUE(own.append(test("Next")).ok);
        EXPECT_EQ(fs::status(own.path()).permissions(), perms);
    }
    // The folder is listed as a whole instead of being asked for known names, so a leftover fails
    // the check whatever it is called.
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(dir_ / "user"))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"self.rad"}); // no lock or temporary file left
}

TEST_F(OwnTests, ATruncatedFileIsReportedAndKeptBesideItBeforeTheFirstRewrite) {
    const OwnTestFile own;
    ASSERT_TRUE(own.append(test("One")).ok);
    ASSERT_TRUE(own.append(test("Two")).ok);
    // The first 100 bytes of a record stand for a write that was cut off. After two whole records
    // the file has 2 * 730 + 100 = 1560 bytes: two tests are still read, and the notice gives the
    // 100 bytes left over.
    const std::string part = test("Cut").bytes().substr(0, 100);
    {
        std::ofstream out(own.path(), std::ios::binary | std::ios::app);
        out << part;
    }
    // Taken before the next save, because that save rewrites the file and the copy beside it must
    // match these bytes exactly, the torn end included.
    const std::string damaged = *readWholeFile(own.path());

    const TestFileContents c = own.read();
    EXPECT_EQ(c.count(), 2);
    EXPECT_NE(c.notice.find("damaged"), std::string::npos);
    EXPECT_NE(c.notice.find("100 bytes"), std::string::npos);

    const auto saved = own.append(test("Three"));
    ASSERT_TRUE(saved.ok) << saved.message;
    const std::string copy = own.path() + ".damaged";
    EXPECT_NE(saved.notice.find(copy), std::string::npos);
    EXPECT_EQ(readWholeFile(copy), damaged);
    // The torn end is dropped and not padded to a record: two whole tests and the new one give
    // 2190 bytes.
    EXPECT_EQ(fs::file_size(own.path()), 3u * kRecordLength);
    EXPECT_TRUE(own.read().notice.empty());
    EXPECT_TRUE(own.append(test("Four")).notice.empty()); // the file is whole again

    // A later damage is kept under the next free name; the first copy stays.
    {
        std::ofstream out(own.path(), std::ios::binary | std::ios::app);
        out << part;
    }
    const auto removed = own.remove(1);
    ASSERT_TRUE(removed.ok);
    // A delete rewrites the file too, so it also keeps a copy first. The name ".damaged" is taken,
    // so this copy gets "-2" and the first one is compared again to show it was not overwritten.
    EXPECT_NE(removed.notice.find(copy + "-2"), std::string::npos);
    EXPECT_EQ(readWholeFile(copy), damaged);
    EXPECT_EQ(listedTypes(), (std::vector<std::string>{"Two", "Three", "Four"}));
}

// Nothing typed is checked when a test is saved: only what the save writes
// itself, and the blanks it leaves, show damage in an own test.
TEST(OwnTestRecords, AreSoundWhenTheyHoldWhatASaveWrites) {
    // The record that the cases below damage. Its odd values are ones a user may type, so an own
    // test holding them must still count as sound.
    const auto saved = [] {
        RadialTestRecord r;
        r.set(TestTypeName, "P\xE9rez");        // typed, in Windows-1252
        r.set(TestPressure, "abc");             // typed, not a number
        r.set(TestNotes, "first\r\nsecond\tx"); // the notes box takes lines
        r.set(TestDate, "14/12/26");
        r.set(TestCanSpacingX10, "15");
        r.setCatch(0, "12");
        r.setCatch(1, "x");
        return r;
    };
    // Each case overwrites as many bytes as it brings, which keeps the record at its full length.
    // The first case has no bytes and checks the untouched record.
    struct Case {
        const char *what;
        int pos; // 1-based place of the damage
        std::string bytes;
        bool sound;
    };
    const Case cases[] = {
        {"as saved", 1, "", true},
        {"a control byte in the type", 21, std::string("\xCBqD\x94\x05", 5), false},
        {"a line break in the nozzle", 38, "12\n3", false},
        {"bytes where a save writes none", 60, "\xCBqD\x94\xD6I", false},
        {"a catch slot a save leaves blank", kCatchHalfStart + kCatchWidth * 72, "7", false},
        {"a can spacing of other bytes", 152, "1\xD6", false},
        {"a date of other bytes", 30, "\xCBqD\x94\xD6I", false},
    };
    for (const Case &c : cases) {
        std::string b = saved().bytes();
        // Field positions count from 1 and string offsets from 0: the type case at position 21
        // starts at offset 20.
        b.replace(std::size_t(c.pos - 1), c.bytes.size(), c.bytes);
        EXPECT_EQ(isSoundTestRecord(RadialTestRecord::fromBytes(b), ListKind::Own), c.sound)
            << c.what;
    }
    // A record of nothing but NUL bytes is a blank and not damage; the lists and the next save
    // treat it as a free place.
    EXPECT_TRUE(isSoundTestRecord(RadialTestRecord::fromBytes(std::string(kRecordLength, '\0')),
                                  ListKind::Own));
    // The maker's files are held to their numbers.
    EXPECT_FALSE(isSoundTestRecord(saved(), ListKind::MakerList));
}

// Whatever the boxes hold when a test is saved, in every field and in both
// unit systems, the own-test reader takes the saved test: it is listed, and
// the file is not called damaged. A control character in a one-line box is
// stored as a blank; the notes keep their line breaks.
TEST_F(OwnTests, EveryFieldTakesHostileTextAndTheSavedTestIsListed) {
    // The lone NUL is built with a length because a plain literal would end at it and give an
    // empty string.
    const std::string hostile[] = {
        "\r\n", "\n",   "\r",           "\t",       std::string(1, '\0'), "\x01",
        "\x1b", "\x7f", "\x80\x81\x9d", "\xe9\xff", "\r\n\t\x0b\x0c",
    };
    using Box = std::string OwnTestEntry::*;
    const struct {
        const char *name;
        Box box;
    } boxes[] = {
        {"type", &OwnTestEntry::type},
        {"nozzle", &OwnTestEntry::nozzle},
        {"pressure", &OwnTestEntry::pressure},
        {"discharge", &OwnTestEntry::discharge},
        {"notes", &OwnTestEntry::notes},
        {"date", &OwnTestEntry::date},
        {"can spacing", &OwnTestEntry::canSpacing},
    };
    // Two unit systems, 7 boxes, 3 placings and 11 texts give 462 records, which are kept and
    // later written as one file.
    std::vector<RadialTestRecord> saved;
    for (double units : {0.0, 2.0})
        for (const auto &b : boxes)
            for (int at = 0; at <= 2; ++at) // the text ends in it, holds it, or is it
                for (const std::string &h : hostile) {
                    // The running number keeps the types apart (T0, T1 and so on), and the other
                    // boxes hold ordinary values, so a failure points to the one box under test.
                    OwnTestEntry e{"T" + NumText(double(saved.size())),
                                   "3.5",
                                   "2.5",
                                   "1.2",
                                   "1",
                                   "notes",
                                   "01/02/26",
                                   {"10", "8", "5"}};
                    std::string &text = e.*b.box;
                    // For the pressure "2.5" and a line feed, the three placings are the feed
                    // after the 5, the feed between the 2 and the point, and the feed alone.
                    text = at == 0   ? text + h
                           : at == 1 ? text.substr(0, 1) + h + text.substr(1)
                                     : h;
                    // This goes into each record whichever box is under test. The value must still
                    // read as 8 after the file has been written and read back, which the loop over
                    // the file's records checks.
                    e.catches[1] = "8" + h; // a catch pasted into the entry grid
                    if (b.box == &OwnTestEntry::type && at == 2)
                        e.type += "T"; // a test without a type is refused
                    SCOPED_TRACE(std::string(b.name) + " with bytes " + NumText(double(at)) +
                                 " of " + NumText(double(h.size())) + ", units " + NumText(units));
                    const RadialTestRecord rec = buildOwnTestRecord(e, units);
                    // The offset counts from 0 and field positions from 1, hence i + 1. A control
                    // byte may stand only inside the notes, and there only if it is one of the
                    // accepted line break characters.
                    for (int i = 0; i < kRecordLength; ++i) {
                        const unsigned char c = static_cast<unsigned char>(rec.bytes()[i]);
                        if (isControlByte(c))
                            ASSERT_TRUE(i + 1 >= TestNotes.pos &&
                                        i + 1 < TestNotes.pos + TestNotes.width &&
                                        kNotesLineBreaks.find(char(c)) != std::string::npos)
                                << "byte " << int(c) << " at " << i + 1;
                    }
                    ASSERT_TRUE(isSoundTestRecord(rec, ListKind::Own));
                    saved.push_back(rec);
                }
    // Read back from the file as the list reads it.
    const OwnTestFile own;
    ASSERT_EQ(writeTestFile(own.path(), saved), "");
    const TestFileContents file = own.read();
    EXPECT_TRUE(file.notice.empty()) << file.notice;
    // Equal sizes mean that no record was passed over as blank or left out as damaged.
    EXPECT_EQ(listTests(file, ListKind::Own).size(), saved.size());
    for (int r = 1; r <= file.count(); ++r)
        EXPECT_EQ(file.record(r).catchValue(1), 8) << r;

    // The save itself writes no test the reader would call damaged.
    RadialTestRecord next = saved.back();
    // One catch is changed because a save of a test already in the file is answered as already
    // saved and adds nothing, and the count at the end expects one more.
    next.setCatch(2, "6");
    ASSERT_TRUE(own.append(next).ok);
    // This record gets its line break straight through set, without buildOwnTestRecord to blank
    // it. The save has to check the finished record itself, or it would store a test that its own
    // reader then calls damaged.
    RadialTestRecord raw = saved.back();
    raw.set(TestTypeName, "RAW\r\n");
    const auto refused = own.append(raw);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.message.find("not saved"), std::string::npos);
    EXPECT_EQ(listTests(own.read(), ListKind::Own).size(), saved.size() + 1);
}

TEST_F(OwnTests, ADamagedRecordIsNotListedAndTheNextRewriteKeepsACopyAndDropsIt) {
    const OwnTestFile own;
    for (const char *t : {"One", "Junk", "Three", "Four"})
        ASSERT_TRUE(own.append(test(t)).ok);
    std::string bytes = *readWholeFile(own.path());
    // Record 2 starts at offset 730, so offset 750 is its position 21, inside the type. Six bytes
    // replace six, so the later records stay in step and only this one is damaged.
    bytes.replace(kRecordLength + 20, 6, std::string("\xCBqD\x94\x01I", 6));
    {
        std::ofstream out(own.path(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    const TestFileContents c = own.read();
    EXPECT_EQ(c.damagedRecords, std::vector<int>{2});
    EXPECT_NE(c.notice.find("is damaged: 1 test holds bytes no test can hold, which is not listed"),
              std::string::npos)
        << c.notice;
    const std::vector<TestListRow> rows = listTests(c, ListKind::Own);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].type, "Three");
    // The damaged record is hidden but keeps its number, so "Three" is still record 3 and a delete
    // made from the list finds it.
    EXPECT_EQ(rows[1].recordNo, 3);

    // "Four" saved once more is not saved again: it is named as listed, and
    // the file is left as it is.
    const auto again = own.append(test("Four"));
    ASSERT_TRUE(again.ok) << again.message;
    EXPECT_TRUE(again.alreadySaved);
    EXPECT_EQ(again.recordNo, 4);
    // The file stays the same byte for byte, damaged record included: a repeated save does no
    // rewrite, so it neither drops the record nor needs a copy.
    EXPECT_EQ(readWholeFile(own.path()), bytes);

    // The delete of "Three" as listed, numbered with the damaged record.
    const RadialTestRecord three = c.record(3);
    // The number 3 is matched against the file as listed, before the damaged record is dropped. Of
    // four records the junk one goes and the deleted one leaves a blank at the end: One, Four,
    // blank, three records long.
    const auto removed = own.remove(3, &three);
    ASSERT_TRUE(removed.ok) << removed.message;
    EXPECT_NE(removed.notice.find(own.path() + ".damaged"), std::string::npos);
    EXPECT_EQ(readWholeFile(own.path() + ".damaged"), bytes);
    EXPECT_EQ(listedTypes(), (std::vector<std::string>{"One", "Four"}));
    EXPECT_TRUE(own.read().notice.empty());
    EXPECT_EQ(fs::file_size(own.path()), 3u * kRecordLength); // the deleted test's blank
}

TEST_F(OwnTests, AFileSizeLimitFailsTheSaveWithAMessageInsteadOfEndingTheProgram) {
    const OwnTestFile own;
    ASSERT_TRUE(own.append(test("One")).ok);
    // Writing past the limit raises a signal that by default ends the process. Once it is ignored,
    // the write fails with an error that the save can report, so this has to come before the limit
    // is lowered.
    ignoreFileSizeLimitSignal();
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // The limit is 730 + 365 = 1095 bytes, while the file with two tests needs 1460. Only the soft
    // limit is lowered, so the process may raise it again without special rights. It holds for
    // every file the process writes, so it is put back right after the save.
    small.rlim_cur = kRecordLength + kRecordLength / 2; // room for one test, not two
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto saved = own.append(test("Two"));
    ::setrlimit(RLIMIT_FSIZE, &before);
    EXPECT_FALSE(saved.ok);
    EXPECT_NE(saved.message.find("size limit"), std::string::npos) << saved.message;
    EXPECT_NE(saved.message.find("not saved"), std::string::npos);
    EXPECT_EQ(listedTypes(), std::vector<std::string>{"One"});
}

TEST(MakerFiles, AMissingMakerFileIsReportedAndNeverCreated) {
    // The data folder is a setting of the whole process, so it is put back straight after the
    // read, before any check, and other tests keep their maker files.
    const std::string saved = dataDir();
    const fs::path empty = fs::temp_directory_path() / ("vz_no_data_" + std::to_string(::getpid()));
    fs::create_directories(empty);
    setDataDir(empty.string());
    const TestFileContents c = readMakerTestFile(kMakerArchiveFile);
    setDataDir(saved);
    EXPECT_FALSE(c.ok());
    EXPECT_NE(c.error.find("piszov"), std::string::npos);
    EXPECT_FALSE(fs::exists(empty / "piszov"));
    fs::remove_all(empty);
}

// Two own tests are one when every field but the date is alike, the numbers
// read as numbers: "3" and "3.0" bar are one pressure, an empty can and a
// can of 0 are not one catch, nor are an empty pressure and one of 0.
TEST(OwnTestRecords, AreOneTestWhenTheirNumbersAreAlike) {
    // Makes a record that differs from the others only in the arguments given, so each case below
    // tests one field, or in the first case the number spelling and the date together.
    const auto test = [](const char *pressure, const char *spacing, const char *can1,
                         const char *date, const char *nozzle = "4.0") {
        RadialTestRecord r;
        r.set(TestTypeName, "T");
        r.set(TestNozzle, nozzle);
        r.set(TestPressure, pressure);
        r.set(TestCanSpacingX10, spacing);
        r.set(TestDate, date);
        r.setCatch(0, "5");
        r.setCatch(1, can1);
        return r;
    };
    const RadialTestRecord first = test("3", "15", "4", "01/02/03");
    struct Case {
        RadialTestRecord other;
        bool same;
    } cases[] = {
        {test("3.0", "15.00", "4.0", "02/02/03"), true},
        {test("30", "15", "4", "01/02/03"), true}, // tenths of a bar
        {test("3.5", "15", "4", "01/02/03"), false},
        {test("3", "15.01", "4", "01/02/03"), false},
        {test("3", "15", "", "01/02/03"), false},
        {test("3", "15", "4", "01/02/03", "4.0 red"), false},
        {test("", "15", "4", "01/02/03"), false},
    };
    for (const Case &c : cases) {
        // Both orders are tried because the answer must not depend on which of the two tests is
        // the stored one.
        EXPECT_EQ(sameOwnTest(first, c.other), c.same) << c.other.header();
        EXPECT_EQ(sameOwnTest(c.other, first), c.same) << c.other.header();
    }
    RadialTestRecord zero = test("3", "15", "0", "01/02/03");
    RadialTestRecord empty = test("3", "15", "", "01/02/03");
    EXPECT_FALSE(sameOwnTest(zero, empty));
    EXPECT_FALSE(sameOwnTest(test("0", "15", "4", "01/02/03"), test("", "15", "4", "01/02/03")));
    // A blank and an empty pressure are alike, since both mean that nothing was entered; the dates
    // differ and do not count.
    EXPECT_TRUE(sameOwnTest(test("", "15", "4", "01/02/03"), test(" ", "15", "4", "02/02/03")));
}
