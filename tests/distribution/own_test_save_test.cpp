// The own tests of the distribution test window: the test just saved is the
// test in hand, as a click on its row of the list makes it; a test is saved
// once; a saved test shows its numbers as typed; a pasted empty cell is no
// catch; and a can holds only what was typed or pasted into it.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "common/datafiles.h"
#include "common/vbtext.h"
#include "distribution/radial_files.h"
#include "distribution/test_window_fixture.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "user_paste.h"

using namespace radial;

namespace {

class OwnTestSaveTest : public TestWindowFixture {
protected:
    void SetUp() override {
        TestWindowFixture::SetUp();
        ASSERT_TRUE(tmp.isValid());
        setUserDataDir(tmp.filePath("user").toStdString());
        shared().SelectedModel = "";
    }
    void TearDown() override {
        TestWindowFixture::TearDown();
        setUserDataDir("");
    }

    pizraducd *open(double units) {
        Forms::unload("pizraducd");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shared().UnitSystem = units;
        EXPECT_TRUE(Forms::show("pizraducd"));
        return Forms::find<pizraducd>("pizraducd");
    }

    // The test of the boxes and cans 1 to 11, pasted as a user pastes them.
    static void enterTest(pizraducd *w) {
        userPaste(w->mamt, QStringLiteral("Trial G"));
        userPaste(w->piot, QStringLiteral("4.0"));
        userPaste(w->lahz, QStringLiteral("3.0"));
        userPaste(w->spic, QStringLiteral("1.2"));
        userPaste(w->yy, QStringLiteral("1.5"));
        userPaste(w->Text6, QStringLiteral("calm"));
        w->Grid2->clickCell(2, 0);
        const QStringList catches = {"5.1", "5.3", "5.0", "4.6", "4.0", "3.3",
                                     "2.5", "1.8", "1.1", "0.6", "0.3"};
        userPaste(w->Text3, catches.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }

    // What the window holds of the test in hand: what "Calculate", the
    // printed pages and the greenhouse window read.
    static std::vector<std::string> inHand(pizraducd *w) {
        const SharedState &s = shared();
        std::vector<std::string> out = {
            s.DistributionRecord.str(),     s.RecordHalf.str(),
            s.SelectedModel.str(),          s.SelectedNozzle.str(),
            s.SelectedPressureText.str(),   s.SelectedDischargeText.str(),
            s.DistributionRecordNo.str(),   s.DistributionMode.str(),
            Str(s.CanSpacingTimes10.num()), w->mamt->textBytes(),
            w->piot->textBytes(),           w->lahz->textBytes(),
            w->spic->textBytes(),           w->yy->textBytes(),
            w->Text6->textBytes(),
        };
        for (int c = 0; c <= 70; ++c) {
            out.push_back(w->Grid2->textMatrixStd(2, c));
            out.push_back(Str(s.RadialProfile(c + 1).num()));
        }
        return out;
    }

    QTemporaryDir tmp;
};

// After "Save" the test just saved is in hand exactly as a click on its row
// makes it, in either unit: its record with its catches, its model, the
// boxes and the catches as the list brings them.
TEST_F(OwnTestSaveTest, TheSavedTestIsInHandAsAClickOnItsRowMakesIt) {
    for (double units : {0.0, 2.0}) {
        SCOPED_TRACE(units);
        QFile::remove(tmp.filePath("user/self.rad"));
        shared().SelectedModel = "";
        pizraducd *w = open(units);
        enterTest(w);
        w->SSCommand11->click();
        ASSERT_FALSE(visibleFlag(w->InputError)) << w->InputError->caption().toStdString();
        ASSERT_EQ(w->Grid5->textMatrixStd(1, 0), "Trial G");
        const std::vector<std::string> afterSave = inHand(w);
        const std::string catches = OwnTestFile().read().record(1).catchHalf();
        EXPECT_EQ(RadialTestRecord::fromBytes(afterSave[0]).catchHalf(), catches);
        EXPECT_EQ(afterSave[1], catches);
        EXPECT_EQ(Trim(afterSave[2]), "Trial G");
        w->Grid5->clickCell(1, 1); // its row, as a user may click it to be sure
        EXPECT_EQ(inHand(w), afterSave);
        if (units > 0)
            continue;
        // With nothing converted between the boxes and the record, the same
        // whatever the boxes held before the click.
        w->Command1->click();
        w->Grid5->clickCell(1, 1);
        EXPECT_EQ(inHand(w), afterSave);
    }
}

// A save of an entry the own tests already hold adds nothing, says which
// test it is (whatever day that one was saved) and puts it in hand; a changed
// entry is a new test, saved after the first.
TEST_F(OwnTestSaveTest, ATestIsSavedOnce) {
    pizraducd *w = open(0);
    enterTest(w);
    w->SSCommand11->click();
    ASSERT_EQ(OwnTestFile().read().count(), 1);
    RadialTestRecord first = OwnTestFile().read().record(1);
    first.set(TestDate, "01/02/03");
    ASSERT_EQ(writeTestFile(OwnTestFile().path(), {first}), "");
    const QString saidOnce = QStringLiteral("This test is already saved as own test No. 1; nothing "
                                            "was added.");

    w->SSCommand11->click();
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_EQ(lastMessages()[0].text, saidOnce);
    EXPECT_EQ(OwnTestFile().read().count(), 1);
    EXPECT_EQ(w->Grid5->Rows(), 2);

    clearMessages();
    userPaste(w->lahz, QStringLiteral("3.5"));
    w->SSCommand11->click();
    EXPECT_TRUE(lastMessages().isEmpty());
    ASSERT_EQ(OwnTestFile().read().count(), 2);
    EXPECT_EQ(OwnTestFile().read().record(1), first);
    EXPECT_EQ(Trim(OwnTestFile().read().record(2).get(TestPressure)), "3.5");
    EXPECT_EQ(Trim(shared().DistributionRecordNo.str()), "2");

    userPaste(w->lahz, QStringLiteral("3.0"));
    w->SSCommand11->click();
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_EQ(lastMessages()[0].text, saidOnce);
    EXPECT_EQ(OwnTestFile().read().count(), 2);
    EXPECT_EQ(Trim(shared().DistributionRecordNo.str()), "1");
    EXPECT_EQ(shared().DistributionRecord.str(), first.bytes());
}

// In US units the pressure and the discharge are stored in bar and m3/h:
// after the save the boxes show numbers that a save stores as the test's own
// again, so a second save adds nothing.
TEST_F(OwnTestSaveTest, InUsUnitsTheSavedNumbersAreSavedOnce) {
    struct Case {
        const char *pressure, *discharge; // psi, gpm
    } cases[] = {{"46", "4.4"}, {"40.2", "1.234"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.pressure) + " / " + c.discharge);
        QFile::remove(tmp.filePath("user/self.rad"));
        shared().SelectedModel = "";
        pizraducd *w = open(2);
        enterTest(w);
        userPaste(w->lahz, QString::fromLatin1(c.pressure));
        userPaste(w->spic, QString::fromLatin1(c.discharge));
        w->SSCommand11->click();
        EXPECT_EQ(w->lahz->textBytes(), c.pressure);
        EXPECT_EQ(w->spic->textBytes(), c.discharge);
        clearMessages();
        w->SSCommand11->click();
        EXPECT_EQ(OwnTestFile().read().count(), 1);
        EXPECT_EQ(lastMessages().size(), 1);
    }
}

// A saved test picked from the list shows its discharge and can spacing as
// typed boxes show them, without the number text's leading blank or the
// field's padding, in either unit.
TEST_F(OwnTestSaveTest, AListedTestShowsItsNumbersAsTyped) {
    for (double units : {0.0, 2.0}) {
        SCOPED_TRACE(units);
        QFile::remove(tmp.filePath("user/self.rad"));
        pizraducd *w = open(units);
        enterTest(w);
        w->SSCommand11->click();
        w->Command1->click(); // "Self Testing", then the test's row
        w->Grid5->clickCell(1, 1);
        EXPECT_EQ(w->spic->textBytes(), "1.2");
        EXPECT_EQ(w->yy->textBytes(), "1.5");
    }
}

// A spreadsheet's empty cell pasted into a can (a line end, or a tab, alone)
// empties it: the can holds no catch, and "Save" takes the test.
TEST_F(OwnTestSaveTest, APastedEmptyCellEmptiesTheCan) {
    for (const QString &empty : {QStringLiteral("\r\n"), QStringLiteral("\t")}) {
        SCOPED_TRACE(empty.toStdString());
        QFile::remove(tmp.filePath("user/self.rad"));
        pizraducd *w = open(0);
        enterTest(w);
        w->Grid2->setLeftCol(77); // scrolled there with the scroll bar
        w->Grid2->clickCell(2, 79);
        userPaste(w->Text3, empty);
        EXPECT_EQ(w->Grid2->textMatrixStd(2, 79), "");
        w->SSCommand11->click();
        EXPECT_FALSE(visibleFlag(w->InputError)) << w->InputError->caption().toStdString();
        EXPECT_EQ(OwnTestFile().read().count(), 1);
    }
}

// Moving on from a can (a click on another, a blank, Tab, Return, the end of
// a pasted column) writes nothing into the can reached: every can not typed
// into keeps its catch, for the entry's "Calculate" as on screen.
TEST_F(OwnTestSaveTest, MovingOnKeepsEveryCanNotTypedInto) {
    pizraducd *w = open(0);
    QWidget *editor = w->Text3->editor();
    const auto type = [&](int can, const char *keys) {
        w->Grid2->clickCell(2, can);
        QTest::keyClicks(editor, keys);
    };
    const struct Road {
        const char *what;
        std::function<void()> walk;
        std::vector<std::string> cans;
    } roads[] = {
        {"a click on another can",
         [&] {
             type(0, "9");
             w->Grid2->clickCell(2, 2);
         },
         {"9", "2", "3", "4", "5", "6"}},
        {"a blank", [&] { type(1, "7 "); }, {"1", "7", "3", "4", "5", "6"}},
        {"Tab and Return",
         [&] {
             type(0, "9");
             QTest::keyClick(editor, Qt::Key_Tab);
             QTest::keyClicks(editor, "8");
             QTest::keyClick(editor, Qt::Key_Return);
         },
         {"9", "8", "3", "4", "5", "6"}},
        {"a pasted column",
         [&] {
             w->Grid2->clickCell(2, 0);
             userPaste(w->Text3, QStringLiteral("7\r\n8\r\n9\r\n"));
         },
         {"7", "8", "9", "4", "5", "6"}},
    };
    for (const Road &road : roads) {
        SCOPED_TRACE(road.what);
        w->Command1->click(); // "Self Testing": an empty entry
        type(0, "1 2 3 4 5 6 ");
        road.walk();
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(Trim(w->Grid2->textMatrixStd(2, c)), road.cans[std::size_t(c)]) << c + 1;
        w->Command3D9->click();
        ASSERT_FALSE(visibleFlag(w->Panel3D2)) << w->InputError->caption().toStdString();
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(Str(shared().RadialProfile(c + 1).num()), Str(Val(road.cans[std::size_t(c)])))
                << c + 1;
    }
}

// A saved test corrected in one can saves with every other can it holds, and
// reads back so.
TEST_F(OwnTestSaveTest, ASavedTestCorrectedInOneCanKeepsItsOtherCans) {
    pizraducd *w = open(0);
    enterTest(w);
    w->SSCommand11->click();
    w->Command1->click();
    w->Grid5->clickCell(1, 1);
    ASSERT_EQ(w->Grid2->textMatrixStd(2, 1), "5.3");
    w->Grid2->clickCell(2, 0);
    QTest::keyClicks(w->Text3->editor(), "9 ");
    EXPECT_EQ(w->Grid2->textMatrixStd(2, 1), "5.3");
    w->Grid2->clickCell(2, 0);
    QTest::keyClicks(w->Text3->editor(), "5.2 ");
    w->SSCommand11->click();
    ASSERT_FALSE(visibleFlag(w->InputError)) << w->InputError->caption().toStdString();
    ASSERT_EQ(OwnTestFile().read().count(), 2);

    w->Command1->click();
    w->Grid5->clickCell(2, 1);
    const char *cans[] = {"5.2", "5.3", "5.0", "4.6", "4.0", "3.3",
                          "2.5", "1.8", "1.1", "0.6", "0.3"};
    for (int c = 0; c < 11; ++c) {
        EXPECT_EQ(w->Grid2->textMatrixStd(2, c), cans[c]) << c + 1;
        EXPECT_EQ(Trim(OwnTestFile().read().record(2).catchText(c)), cans[c]) << c + 1;
    }
}

} // namespace
