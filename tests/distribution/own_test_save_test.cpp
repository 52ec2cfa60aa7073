// The own tests of the distribution test window: a saved test shows its
// numbers as typed, and a pasted empty cell is no catch.

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

    QTemporaryDir tmp;
};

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

} // namespace
