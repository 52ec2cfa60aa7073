// The distribution test window driven through its controls: the handed test,
// the spacing table's editor and "Calculate", the test lists, the user's own
// tests, the archive import and the ways out of the window.

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

#include "app/shared_state.h"
#include "common/datafiles.h"
#include "common/vbtext.h"
#include "distribution/archive_browser.h"
#include "distribution/archive_profile.h"
#include "distribution/pizraducd.h"
#include "distribution/radial_files.h"
#include "platform/forms.h"
#include "platform/graph.h"
#include "platform/grid.h"
#include "platform/msgbox.h"
#include "platform/twips.h"
#include "user_click.h"
#include "user_paste.h"

using namespace radial;

namespace {

class StandIn : public Form {};

// A test record with a distinct first catch so that tests can tell records apart.
RadialTestRecord testRecord(const std::string &type, const std::string &nozzle,
                            const std::string &pressure, double firstCatch,
                            const std::string &discharge = "1.2") {
    RadialTestRecord r;
    r.set(TestTypeName, type);
    r.set(TestNozzle, nozzle);
    r.set(TestPressure, pressure);
    r.set(TestDischarge, discharge);
    r.set(TestCanSpacingX10, "15");
    r.set(TestCanArea, "113");
    r.set(TestDate, "01/02/03");
    r.set(TestShortNote, "h=1m");
    r.set(TestNotes, "fixture");
    r.setCatch(0, Trim(Str(firstCatch)));
    for (int k = 1; k < 8; ++k)
        r.setCatch(k, Trim(Str(10 - k)));
    return r;
}

// An own test as a save writes it: no can area and no short note.
RadialTestRecord ownRecord(const std::string &type, const std::string &nozzle, double firstCatch) {
    RadialTestRecord r = testRecord(type, nozzle, "2.5", firstCatch);
    r.set(TestCanArea, "");
    r.set(TestShortNote, "");
    return r;
}

// An archive record of the ".prf" layout: 25 l/min, 12 m over 8 cans, ten
// cans of 20 and a can 8 whose slot holds more digits than are read.
std::string archiveRecord(const std::string &model, const std::string &pressure) {
    ArchiveProfileRecord a;
    a.set(ArchiveModel, model);
    a.set(ArchiveNozzle, "NOZZLE-ABCDEFGHIJK");
    a.set(ArchivePressureX100, pressure);
    a.set(ArchiveDischargeLpm, "25");
    a.set(ArchiveCanRunLength, "12");
    a.set(ArchiveCanCount, "8");
    a.set(ArchiveTestDate, "05/06/07");
    a.set(ArchiveNote, "calm");
    for (int i = 0; i < 10; ++i)
        a.setCatchSlot(i, "20");
    a.setCatchSlot(7, "12345");
    return a.bytes();
}

void writeBytes(const QString &path, const std::string &bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), qint64(bytes.size()));
}

class PizraducdTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tmp.isValid());
        resetSharedState();
        setMessageRecording(true);
        clearMessages();
        setUserDataDir(tmp.filePath("user").toStdString());
        savedDataDir = dataDir();
        standIn("catalcd");
        standIn("camam");
        standIn("Pattern");
    }
    void TearDown() override {
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QString &name : standIns)
            Forms::unregisterForm(name);
        setUserDataDir("");
        setDataDir(savedDataDir);
        pizraducd::hooks() = {};
        setMessageRecording(false);
    }

    // Windows of other parts of the program are plain stand-ins here.
    void standIn(const QString &name) {
        if (Forms::isRegistered(name))
            return;
        Forms::registerForm(name, [] { return static_cast<Form *>(new StandIn); });
        standIns << name;
    }

    pizraducd *open() {
        Forms::unload("pizraducd");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(Forms::show("pizraducd"));
        return Forms::find<pizraducd>("pizraducd");
    }

    // Hands a maker test over as a catalogue does.
    void handModel(const std::string &model, const std::string &file, const std::string &recNo) {
        SharedState &s = shared();
        s.SelectedModel = model;
        s.DistributionFileName = file;
        s.DistributionRecordNo = recNo;
        s.SelectedDischargeText = "1.419";
        s.UnitSystem = 0;
    }

    std::string writeFile(const QString &rel, const std::vector<RadialTestRecord> &records) {
        const std::string p = tmp.filePath(rel).toStdString();
        EXPECT_EQ(writeTestFile(p, records), "");
        return p;
    }

    static std::string text(const TextBox *b) { return b->textBytes(); }
    static std::string cell(const Grid *g, int r, int c) { return g->textMatrixStd(r, c); }
    static std::string catchHalfInHand() {
        return RadialTestRecord::fromBytes(shared().DistributionRecord.str()).catchHalf();
    }

    // Types into the spacing table as a user does: each character into the
    // hidden editor, which the table's click emptied.
    static void typeInto(TextBox *editor, const std::string &keys) {
        for (char k : keys)
            editor->setText(editor->textBytes() + k);
    }

    static void paste(TextBox *box, const QString &clip) { userPaste(box, clip); }

    // A key as the keyboard gives it to a widget with the focus.
    static void pressKey(QWidget *target, int key, const QString &text = {}) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &e);
    }

    // A point of the grid inside the cell, in the grid's coordinates.
    static QPoint cellPoint(const Grid *g, int r, int c) {
        for (int y = 0; y < g->height(); ++y)
            for (int x = 0; x < g->width(); ++x)
                if (int rr = -1, cc = -1; g->cellAt({x, y}, &rr, &cc) && rr == r && cc == c)
                    return {x + 3, y + 3};
        ADD_FAILURE() << "cell " << r << "," << c << " is not in view";
        return {};
    }

    // The mouse pressed on one cell of a row, dragged to another and let go.
    static void dragAcross(Grid *g, int r, int fromCol, int toCol) {
        const QPoint from = cellPoint(g, r, fromCol), to = cellPoint(g, r, toCol);
        QWidget *viewport = g->childAt(from);
        ASSERT_NE(viewport, nullptr);
        const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
            const QPointF local = viewport->mapFrom(g, at);
            QMouseEvent e(type, local, viewport->mapToGlobal(local), Qt::LeftButton, held,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }

    QTemporaryDir tmp;
    std::string savedDataDir;
    QStringList standIns;
};

TEST_F(PizraducdTest, HandedRecordNumberLoadsThatTestAndBuildsAnEmptyTable) {
    handModel("178", "zradus", "12");
    shared().DistributionMode = "11"; // left by an earlier own-test entry
    pizraducd *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Trim(shared().DistributionMode.str()), "1");
    const TestFileContents zradus = readMakerTestFile("zradus");
    ASSERT_GE(zradus.count(), 12);
    EXPECT_EQ(catchHalfInHand(), zradus.record(12).catchHalf());
    EXPECT_EQ(text(w->mamt), "178");
    EXPECT_EQ(text(w->yy), " 1");
    EXPECT_EQ(shared().CanSpacingTimes10.num(), 10);
    EXPECT_EQ(text(w->sugg), "Radius");
    EXPECT_EQ(text(w->scl), " 10");
    EXPECT_TRUE(visibleFlag(w->Panel3D6));
    EXPECT_TRUE(visibleFlag(w->Panel3D4));
    EXPECT_FALSE(visibleFlag(w->Panel3D2));
    EXPECT_GT(w->Graph1->NumPoints(), 10);
    EXPECT_EQ(w->Graph1->GraphTitle(), "Precipitation Curve");
    // A fresh table: row numbers and nothing else.
    EXPECT_EQ(cell(w->Grid1, 0, 5), "mm/h");
    for (int r = 1; r <= 19; ++r) {
        EXPECT_EQ(cell(w->Grid1, r, 0), Str(r));
        for (int c = 1; c <= 8; ++c)
            EXPECT_EQ(cell(w->Grid1, r, c), "");
    }
    EXPECT_TRUE(lastMessages().isEmpty());
}

// The radius curve answers the can spacing and discharge on show: changed,
// it is drawn again with them (twice the spacing, twice the distances and a
// quarter of the rates; twice the discharge, twice the rates), and while the
// spacing or the discharge is refused it holds no point.
TEST_F(PizraducdTest, TheRadiusCurveFollowsTheCanSpacingAndDischarge) {
    handModel("178", "zradus", "12");
    pizraducd *w = open();
    ASSERT_NE(w, nullptr);
    const auto point = [w](int k) {
        w->Graph1->setThisPoint(k);
        return std::pair(w->Graph1->GraphData(), w->Graph1->LabelText().toStdString());
    };
    const int points = w->Graph1->NumPoints();
    ASSERT_GT(points, 3);
    const auto [rate, distance] = point(3);
    ASSERT_GT(rate, 0);
    ASSERT_EQ(distance, "3");
    const double discharge = Val(text(w->spic));

    w->yy->setText("2");
    EXPECT_EQ(w->Graph1->NumPoints(), points);
    EXPECT_EQ(point(3).second, "6");
    EXPECT_NEAR(point(3).first, rate / 4, rate * 1e-9);

    w->spic->setText(Str(2 * discharge));
    EXPECT_NEAR(point(3).first, rate / 2, rate * 1e-9);

    for (const char *refused : {"1,5", "1e308", ""}) {
        SCOPED_TRACE(refused);
        w->yy->setText(refused);
        EXPECT_EQ(w->Graph1->NumPoints(), 1);
        EXPECT_EQ(point(1).first, 0);
        EXPECT_EQ(point(1).second, "");
    }
    w->yy->setText("1");
    EXPECT_EQ(w->Graph1->NumPoints(), points);
    // A discharge its box refuses is read as no prefix of it either.
    w->spic->setText("1,5");
    EXPECT_EQ(w->Graph1->NumPoints(), 1);
    EXPECT_EQ(point(1).first, 0);
    w->spic->setText(Str(discharge));
    EXPECT_EQ(w->Graph1->NumPoints(), points);
    EXPECT_EQ(point(3).second, "3");
    EXPECT_NEAR(point(3).first, rate, rate * 1e-9);
}

TEST_F(PizraducdTest, HandedModelIsFoundWithTheRecordSideNormalised) {
    const std::string file = writeFile("tests.rad", {testRecord("681-u", "4.5X2.5", "3", 11),
                                                     testRecord("681-U", "4.5x2.5", "2.5", 12),
                                                     testRecord("7946- Ris", "2.0", "25", 13),
                                                     testRecord("12/AF", "3.5", "2", 14)});
    struct Case {
        const char *model, *designation, *pressure, *size;
        double selectedRow;
        int expectedRecord; // 0: not found
        const char *shownModel;
    };
    const Case cases[] = {
        {"681-U", "4.5x2.5", "3.0", "", 5, 1, "681-U"},
        {"681-U", "4.5x2.5", "2.5", "", 5, 2, "681-U"},
        {"681-u", "4.5x2.5", "3.0", "", 5, 0, "681-u"}, // only the record side is normalised
        {"681-U", "4.5X2.5", "3.0", "", 5, 0, "681-U"},
        {"Lindaro Ris", "2.0", "25", "", 5, 3, "Lindaro Ris"},
        {"12-AF", "3.5", "2.0", "", 5, 4, "12-AF"},
        {"681-U", "", "3.0", "4.5x2.5", 500, 1, "681-U"}, // single-nozzle table: by size
        {"681-U", "4.5x2.5", "3.0", "", 60, 0, "681-U"},  // row outside the table
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.designation + " " + c.pressure);
        resetSharedState();
        clearMessages();
        SharedState &s = shared();
        s.SelectedModel = c.model;
        s.DistributionFileName = file;
        s.DistributionRecordNo = "";
        s.SelectedRow = c.selectedRow;
        s.SelectedDischargeText = "1.2";
        s.NozzleTable(1, 5) = c.designation;
        s.NozzleTable(2, 5) = c.pressure;
        s.NozzleTable(3, 5) = c.size;
        pizraducd *w = open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(text(w->mamt), c.shownModel);
        if (c.expectedRecord > 0) {
            EXPECT_EQ(RadialTestRecord::fromBytes(shared().DistributionRecord.str()).catchValue(0),
                      10 + c.expectedRecord);
            EXPECT_TRUE(visibleFlag(w->Panel3D4));
            EXPECT_TRUE(lastMessages().isEmpty());
        } else {
            // Said plainly, and no test of another model is left in hand.
            ASSERT_EQ(lastMessages().size(), 1);
            EXPECT_TRUE(lastMessages().front().text.contains("was not found"));
            EXPECT_EQ(catchHalfInHand(), std::string(kHeaderLength, ' '));
            EXPECT_FALSE(visibleFlag(w->Panel3D4));
            EXPECT_FALSE(visibleFlag(w->Panel3D6));
        }
    }
}

TEST_F(PizraducdTest, UnitCaptionsAndCanSpacingFollowTheUnitSystem) {
    const std::string file = writeFile("one.rad", {testRecord("681-U", "4.5x2.5", "3", 11)});
    struct Case {
        double units;
        const char *pressure, *discharge, *spacing, *table, *rateHead, *yy;
        double canSpacingTimes10;
    };
    const Case cases[] = {
        {0, "Pressure (bar)", "Discharge (m3/h)", "Cans Spacings m", "Selection Of  Spacings (m)",
         "mm/h", " 1.5", 15},
        {1.5, "Pressure psi", "Discharge gph", "Cans Spacings ft", "Selection of Spacings(feet)",
         "in./hr", " 4.92", 49.2},
        {2, "Pressure psi", "Discharge gpm", "Cans Spacings ft", "Selection of Spacings(feet)",
         "in./hr", " 4.92", 49.2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.units);
        handModel("681-U", file, "1");
        shared().UnitSystem = c.units;
        pizraducd *w = open();
        EXPECT_EQ(w->Peressur->caption(), c.pressure);
        EXPECT_EQ(w->Label7->caption(), c.discharge);
        EXPECT_EQ(w->Label5->caption(), c.spacing);
        EXPECT_EQ(w->Panel3D4->caption(), c.table);
        EXPECT_EQ(cell(w->Grid1, 0, 5), c.rateHead);
        EXPECT_EQ(text(w->yy), c.yy);
        EXPECT_DOUBLE_EQ(shared().CanSpacingTimes10.num(), c.canSpacingTimes10);
    }
}

TEST_F(PizraducdTest, DischargeLimitIsAThousandCubicMetresAnHourInTheBoxsUnit) {
    const std::string file = writeFile("one.rad", {testRecord("681-U", "4.5x2.5", "3", 11)});
    struct Case {
        double units;
        const char *atLimit, *beyond, *line;
    } cases[] = {
        {0, "1000", "1000.1", "Discharge (m3/h) must be from 0 to 1000."},
        {1.5, "264000", "264001", "Discharge gph must be from 0 to 264000."},
        {2, "4400", "4400.1", "Discharge gpm must be from 0 to 4400."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.units);
        handModel("681-U", file, "1");
        shared().UnitSystem = c.units;
        pizraducd *w = open();
        w->Grid1->setTextMatrix(1, 2, "12");
        w->Grid1->setTextMatrix(1, 3, "18");
        w->Grid1->setSelection(1, 2, 1, 2);
        w->spic->setText(c.beyond);
        w->Command3D6->click();
        EXPECT_EQ(w->InputError->caption().toStdString(), c.line);
        w->spic->setText(c.atLimit);
        w->Command3D6->click();
        EXPECT_FALSE(visibleFlag(w->InputError));
    }
}

TEST_F(PizraducdTest, HandedRecordBeyondTheFileIsReportedNotLoaded) {
    handModel("178", "zradus", "99999");
    pizraducd *w = open();
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_TRUE(lastMessages().front().text.contains("record 99999"));
    EXPECT_EQ(catchHalfInHand(), std::string(kHeaderLength, ' '));
    EXPECT_FALSE(visibleFlag(w->Panel3D6));
}

TEST_F(PizraducdTest, SpacingEditorMarksAndAdvances) {
    handModel("178", "zradus", "2");
    pizraducd *w = open();
    Grid *g = w->Grid1;

    g->clickCell(3, 2);
    typeInto(w->Text1, "12 18 s");
    EXPECT_EQ(cell(g, 3, 2), "12 ");
    EXPECT_EQ(cell(g, 3, 3), "18 ");
    EXPECT_EQ(cell(g, 3, 4), "Squa.");
    EXPECT_EQ(g->Row(), 4);
    EXPECT_EQ(g->Col(), 2);
    EXPECT_EQ(g->SelStartRow(), 4);
    EXPECT_EQ(g->SelEndRow(), 4);
    EXPECT_EQ(g->SelStartCol(), 2);

    // Capitals stay as typed; "t" becomes the triangle mark.
    typeInto(w->Text1, "6 6 S");
    EXPECT_EQ(cell(g, 4, 4), "S");
    g->clickCell(4, 4);
    typeInto(w->Text1, "t");
    EXPECT_EQ(cell(g, 4, 4), "Tria.");
    EXPECT_EQ(g->Row(), 5);

    // Advancing from row 5 to row 6 scrolls the table by six rows.
    typeInto(w->Text1, "10 10 s");
    EXPECT_EQ(g->Row(), 6);
    EXPECT_EQ(g->TopRow(), 6);

    // The buttons mark the current row only, whatever the selection.
    g->clickCell(2, 2);
    g->setSelection(2, 2, 5, 3);
    w->Command3D3->click();
    EXPECT_EQ(cell(g, 2, 4), "Tria.");
    EXPECT_EQ(cell(g, 3, 4), "Squa.");
    w->Command3D2->click();
    EXPECT_EQ(cell(g, 2, 4), "Squa.");

    // Past the last row the value stays in its cell and nothing moves.
    g->clickCell(19, 4);
    typeInto(w->Text1, "t");
    EXPECT_EQ(cell(g, 19, 4), "Tria.");
    EXPECT_EQ(g->Row(), 19);
    g->clickCell(19, 12);
    typeInto(w->Text1, "7 ");
    EXPECT_EQ(cell(g, 19, 12), "7 ");
    EXPECT_EQ(g->Col(), 12);
    EXPECT_EQ(text(w->Text1), "7 ");
}

// The handed model the load leaves in the editor, for the lists, is no text
// of a cell: keys typed after it give the cell only what they type, and keys
// taking characters off it give the cell nothing.
TEST_F(PizraducdTest, TheHandedModelInTheEditorIsWrittenIntoNoCell) {
    handModel("178", "zradus", "2");
    for (const char *typed : {"5", ""}) {
        SCOPED_TRACE(typed);
        pizraducd *w = open();
        Grid *g = w->Grid1;
        ASSERT_EQ(text(w->Text1), "178");
        g->setTextMatrix(1, 2, "12");
        ASSERT_EQ(g->Row(), 1);
        ASSERT_EQ(g->Col(), 2);
        if (*typed)
            typeInto(w->Text1, typed);
        else
            w->Text1->setText("17"); // a Backspace
        EXPECT_EQ(cell(g, 1, 2), *typed ? typed : "12");
        EXPECT_EQ(cell(g, 2, 2), "");
    }
}

// Tab, Enter and the arrows end an entry in the spacing table and move
// within its three input columns.
TEST_F(PizraducdTest, SpacingKeysMoveBetweenInputCells) {
    handModel("178", "zradus", "2");
    pizraducd *w = open();
    Grid *g = w->Grid1;
    QWidget *box = w->Text1->editor();
    const auto press = [&](int key, const QString &text = {}) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(box, &e);
    };
    g->clickCell(3, 2);
    press(Qt::Key_1, "1");
    press(Qt::Key_2, "2");
    press(Qt::Key_Right);
    press(Qt::Key_1, "1");
    press(Qt::Key_8, "8");
    press(Qt::Key_Tab);
    EXPECT_EQ(cell(g, 3, 2), "12");
    EXPECT_EQ(cell(g, 3, 3), "18");
    EXPECT_EQ(g->Col(), 4);
    press(Qt::Key_Return);
    EXPECT_EQ(g->Row(), 4);
    EXPECT_EQ(g->Col(), 2);
    press(Qt::Key_Up);
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(cell(g, 3, 2), "12");
}

TEST_F(PizraducdTest, CalculateFillsTheResultColumnsOfTheSelectedRows) {
    handModel("178", "zradus", "2");
    pizraducd *w = open();
    Grid *g = w->Grid1;
    const char *rows[][3] = {{"12", "12", "Squa."},
                             {"12", "18", "Tria."},
                             {"", "", ""},
                             {"15", "15", "Squa."},
                             {"-3", "12", "Tria."}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            g->setTextMatrix(r + 1, c + 2, rows[r][c]);
    g->setTextMatrix(4, 6, " 77.7"); // a result from an earlier run

    g->setSelection(1, 2, 2, 2);
    w->Command3D6->click();
    for (int r : {1, 2}) {
        SCOPED_TRACE(r);
        const double rate = Val(cell(g, r, 5));
        const double cu = Val(cell(g, r, 6));
        const double du = Val(cell(g, r, 7));
        const double sc = Val(cell(g, r, 8));
        const double nominal = 1.419 * 1000 / (Val(rows[r - 1][0]) * Val(rows[r - 1][1]));
        EXPECT_NEAR(rate, nominal, nominal * 0.01);
        EXPECT_GT(cu, 60);
        EXPECT_LE(cu, 100);
        EXPECT_GT(du, 30);
        EXPECT_LE(du, cu);
        EXPECT_GE(sc, 1);
        EXPECT_LT(sc, 5);
    }
    EXPECT_EQ(cell(g, 4, 5), "");
    EXPECT_TRUE(visibleFlag(w->Panel3D5));
    EXPECT_EQ(w->Graph2->GraphTitle(), "2--12x18 Tria.");
    EXPECT_EQ(w->Graph2->NumSets(), shared().GridCellsX.num());
    EXPECT_EQ(shared().CategoryOrLayout.num(), 1);

    // A row without line spacing ends the run and is blanked, not left with
    // an older result; the rows after it are not computed.
    g->setSelection(3, 2, 4, 2);
    w->Command3D6->click();
    for (int c = 5; c <= 8; ++c)
        EXPECT_EQ(cell(g, 3, c), "");
    EXPECT_EQ(cell(g, 4, 6), " 77.7");

    // A row that cannot be simulated shows marks in every result column.
    g->setSelection(4, 2, 5, 2);
    w->Command3D6->click();
    EXPECT_NE(cell(g, 4, 6), " 77.7");
    EXPECT_GT(Val(cell(g, 4, 6)), 60);
    for (int c = 5; c <= 8; ++c)
        EXPECT_EQ(Trim(cell(g, 5, c)), "--");
    // The row is named where the window names what it refused.
    EXPECT_TRUE(w->InputError->caption().startsWith("Row 5: "));
    // The pattern view and the greenhouse keep the last row computed.
    EXPECT_EQ(shared().GridCellsX.num(), w->lastRun().rows.front().nx);
    EXPECT_EQ(shared().CategoryOrLayout.num(), 0);
}

// "Calculate" over rows without spacings computes nothing and says what to
// do: type spacings while no row holds one, else select the rows that do.
TEST_F(PizraducdTest, CalculateOverRowsWithoutSpacingsSaysWhatToDo) {
    handModel("178", "zradus", "2");
    pizraducd *w = open();
    Grid *g = w->Grid1;
    w->Command3D6->click();
    EXPECT_EQ(cell(g, 1, 5), "");
    EXPECT_TRUE(w->RunNote->caption().contains("no row holds a spacing. Type the spacing"));
    EXPECT_FALSE(w->RunNote->caption().contains("Select"));

    g->clickCell(1, 2);
    typeInto(w->Text1, "12 12 s");
    ASSERT_EQ(g->SelStartRow(), 2); // the editor moved on to the empty row
    w->Command3D6->click();
    EXPECT_EQ(cell(g, 1, 5), "");
    EXPECT_TRUE(w->RunNote->caption().contains("Select the rows to compute"));

    g->clickCell(1, 3);
    w->Command3D6->click();
    EXPECT_GT(Val(cell(g, 1, 6)), 0);
    EXPECT_EQ(w->RunNote->caption(), "");

    // A row with a sprinkler spacing but none between lines says which.
    g->setTextMatrix(2, 2, "12");
    g->setSelection(2, 2, 2, 2);
    w->Command3D6->click();
    EXPECT_TRUE(w->RunNote->caption().contains("row 2 has no spacing between lines"));
}

// A row whose spacings or layout mark change keeps no figure of what it held,
// whichever way the cell changed; the same text written again is no change,
// and the other rows keep theirs.
TEST_F(PizraducdTest, AChangedSpacingRowShowsNoFigureOfItsOldSpacing) {
    handModel("178", "zradus", "2");
    pizraducd *w = open();
    Grid *g = w->Grid1;
    struct Case {
        const char *edit;
        std::function<void()> act;
        bool emptied;
    } cases[] = {
        {"Bet. Sprin. retyped",
         [&] {
             g->clickCell(1, 2);
             typeInto(w->Text1, "10");
         },
         true},
        {"Bet. lines pasted",
         [&] {
             g->clickCell(1, 3);
             paste(w->Text1, QStringLiteral("15"));
         },
         true},
        {"\"&Triangle\"",
         [&] {
             g->clickCell(1, 2);
             w->Command3D3->click();
         },
         true},
        {"\"&Square\" on a square row",
         [&] {
             g->clickCell(1, 2);
             w->Command3D2->click();
         },
         false},
        {"\"s\" typed over \"Squa.\"",
         [&] {
             g->clickCell(1, 4);
             typeInto(w->Text1, "s");
         },
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edit);
        g->clickCell(3, 2); // the editor emptied on an empty cell
        const char *rows[][4] = {{"", "12 ", "12 ", "Squa."}, {"", "12", "18", "Tria."}};
        for (int col = 2; col <= 4; ++col) {
            g->setTextMatrix(1, col, rows[0][col - 1]);
            g->setTextMatrix(4, col, rows[1][col - 1]);
        }
        for (int r : {4, 1}) { // row 1 last: the chart is of row 1
            g->setSelection(r, 2, r, 2);
            w->Command3D6->click();
        }
        std::vector<std::string> row1, row4;
        for (int col = 5; col <= 8; ++col) {
            row1.push_back(cell(g, 1, col));
            row4.push_back(cell(g, 4, col));
            ASSERT_GT(Val(row1.back()), 0) << col;
        }
        ASSERT_TRUE(visibleFlag(w->Panel3D5));

        c.act();
        for (int col = 5; col <= 8; ++col) {
            EXPECT_EQ(cell(g, 1, col), c.emptied ? "" : row1[std::size_t(col - 5)]) << col;
            EXPECT_EQ(cell(g, 4, col), row4[std::size_t(col - 5)]) << col;
        }
        // The chart of the old spacing goes, and with it "Pattern".
        EXPECT_EQ(visibleFlag(w->Panel3D5), !c.emptied);
        EXPECT_EQ(w->lastRun().rows.empty(), c.emptied);
    }
}

TEST_F(PizraducdTest, ChartButtonsBlankSetsZoomAndRunAgain) {
    handModel("178", "zradus", "2");
    pizraducd *w = open();
    w->Grid1->setTextMatrix(1, 2, "12");
    w->Grid1->setTextMatrix(1, 3, "12");
    w->Grid1->setSelection(1, 2, 1, 2);
    w->Command3D6->click();
    Graph *g = w->Graph2;
    const int n = g->NumSets();
    ASSERT_GT(n, 2);
    auto setIsBlank = [g](int set) {
        for (int p = 1; p <= g->NumPoints(); ++p)
            if (g->value(set, p) != 0)
                return false;
        return true;
    };
    w->Command3D8->click(); // "Half"
    EXPECT_FALSE(setIsBlank(1));
    EXPECT_TRUE(setIsBlank(n));
    EXPECT_TRUE(setIsBlank(static_cast<int>(Int(n / 2.0 + 0.5))));
    w->Command3D8->click(); // the whole chart again, by a new run
    EXPECT_FALSE(setIsBlank(n));
    w->Command3D7->click(); // "Line": the last set first
    EXPECT_TRUE(setIsBlank(n));
    EXPECT_FALSE(setIsBlank(n - 1));
    w->Command3D7->click();
    EXPECT_TRUE(setIsBlank(n - 1));

    w->Command3D4->click(); // " Zoom In"
    EXPECT_FALSE(visibleFlag(w->Panel3D6));
    EXPECT_FALSE(visibleFlag(w->Command3D4));
    EXPECT_NEAR(w->Panel3D5->widthTwips(), 6495, 15);
    w->Command3D6->click(); // a run keeps the zoomed place at the normal size
    EXPECT_NEAR(w->Panel3D5->leftTwips(), 1, 15);
    EXPECT_NEAR(w->Panel3D5->widthTwips(), 2890, 15);
    w->Command3D5->click(); // "Zoom Out"
    EXPECT_NEAR(w->Panel3D5->leftTwips(), 5130, 15);
    EXPECT_TRUE(visibleFlag(w->Panel3D6));
    EXPECT_TRUE(visibleFlag(w->Command3D4));
}

TEST_F(PizraducdTest, TreePanelFillsItsBoxesAndAddsTheTreeColumns) {
    handModel("178", "zradus", "2");
    pizraducd *w = open();
    w->SSCommand4->click();
    EXPECT_TRUE(visibleFlag(w->SSPanel2));
    EXPECT_FALSE(visibleFlag(w->SSCommand7));
    EXPECT_EQ(w->SSCommand4->caption(), "Cancel Tree Spac.");
    w->Text8->setText("4");
    EXPECT_EQ(text(w->Text9), "4");
    EXPECT_EQ(text(w->Text10), " 2");
    EXPECT_EQ(text(w->Text11), " 2");
    EXPECT_EQ(text(w->Text12), " 3.6");
    EXPECT_EQ(shared().TreeSettings(12).num(), 3.6);

    w->Grid1->setTextMatrix(1, 2, "12");
    w->Grid1->setTextMatrix(1, 3, "12");
    w->Grid1->setSelection(1, 2, 1, 2);
    w->Command3D6->click();
    for (int c = 9; c <= 12; ++c)
        EXPECT_GT(Val(cell(w->Grid1, 1, c)), 0) << c;
    EXPECT_EQ(text(w->Text15), cell(w->Grid1, 1, 10));
    EXPECT_EQ(text(w->Text17), cell(w->Grid1, 1, 12));

    w->SSCommand4->click(); // "Cancel Tree Spac." empties the five inputs
    for (TextBox *b : {w->Text8, w->Text9, w->Text10, w->Text11, w->Text12})
        EXPECT_EQ(text(b), "");
    EXPECT_TRUE(visibleFlag(w->SSCommand7));
    w->Command3D6->click();
    EXPECT_EQ(cell(w->Grid1, 1, 9), "");
}

TEST_F(PizraducdTest, ChartButtonsStayWithinReachWithTheTreePanelOpen) {
    handModel("178", "zradus", "2");
    pizraducd *w = open();
    w->Grid1->setTextMatrix(1, 2, "12");
    w->Grid1->setTextMatrix(1, 3, "12");
    w->Grid1->setSelection(1, 2, 1, 2);
    w->Command3D6->click();
    w->SSCommand4->click();
    ASSERT_TRUE(visibleFlag(w->SSPanel2));
    // What the mouse meets at the centre of each chart button is that button.
    auto hitAt = [w](QWidget *b) { return w->childAt(b->mapTo(w, b->rect().center())); };
    for (SSCommand *b :
         {w->SSCommand9, w->Command3D4, w->Command3D5, w->Command3D7, w->Command3D8}) {
        QWidget *hit = hitAt(b);
        EXPECT_TRUE(hit == b || b->isAncestorOf(hit)) << b->caption().toStdString();
    }
    QWidget *zoomIn = hitAt(w->Command3D4);
    userClick(zoomIn, zoomIn->rect().center());
    EXPECT_FALSE(visibleFlag(w->Command3D4)); // zoomed
    QWidget *zoomOut = hitAt(w->Command3D5);
    userClick(zoomOut, zoomOut->rect().center());
    EXPECT_NEAR(w->Panel3D5->leftTwips(), 5130, 15);
    // Back at its place the chart lies under the open tree panel again.
    EXPECT_TRUE(w->SSPanel2->isAncestorOf(hitAt(w->Text12)) || hitAt(w->Text12) == w->Text12);
    EXPECT_EQ(w->Label18->caption(), "             Results                Prec.    CU      DU    "
                                     "Water  Rate      %       %        %");
    EXPECT_TRUE(visibleFlag(w->Label18));
}

TEST_F(PizraducdTest, CalculateRefusesABoxThatIsNotANumberInItsRangeAndNamesIt) {
    handModel("178", "zradus", "2");
    pizraducd *w = open();
    EXPECT_FALSE(visibleFlag(w->InputError));
    Grid *g = w->Grid1;
    g->setTextMatrix(1, 2, "12");
    g->setTextMatrix(1, 3, "18");
    g->setSelection(1, 2, 1, 2);
    w->Command3D6->click();
    const std::string computed = cell(g, 1, 6);
    ASSERT_GT(Val(computed), 0);
    const QString canSpacing = w->yy->text();

    struct Case {
        std::function<void()> type;
        const char *line;
        // The row's CU goes with the spacings or the discharge it was computed
        // from; the SC share and the trees shape no CU.
        bool cuGone;
    } cases[] = {
        {[&] { w->spic->setText("1,5"); }, "Discharge (m3/h): \"1,5\" is not a number.", true},
        {[&] { w->spic->setText("1e308"); }, "Discharge (m3/h) must be from 0 to 1000.", true},
        // No can spacing gives no figure at all: refused, never "--".
        {[&] { w->yy->setText(""); }, "Cans Spacings m is empty.", true},
        {[&] { w->yy->setText("0"); }, "Cans Spacings m must be from .01 to 100.", true},
        {[&] { w->yy->setText("-0"); }, "Cans Spacings m must be from .01 to 100.", true},
        {[&] { w->scl->setText("-"); }, "SC Share (%): \"-\" is not a number.", false},
        {[&] { g->setTextMatrix(1, 2, "1,5 "); }, "Row 1 Bet. Sprin.: \"1,5\" is not a number.",
         true},
        {[&] { g->setTextMatrix(1, 3, "99999999999"); },
         "Row 1 Bet. lines must be from -1000 to 1000.", true},
        {[&] {
             w->SSCommand4->click();
             w->Text8->setText("4");
             w->Text9->setText("1e-300");
         },
         "Tree Spacing (Rows) must be 0 or from .01 to 1000.", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        c.type();
        w->Command3D6->click();
        EXPECT_TRUE(visibleFlag(w->InputError));
        EXPECT_EQ(w->InputError->caption().toStdString(), c.line);
        // Nothing was computed.
        EXPECT_EQ(cell(g, 1, 6), c.cuGone ? "" : computed);
        // Put the value back: the next run computes and the line goes.
        w->yy->setText(canSpacing);
        w->spic->setText("1.419");
        w->scl->setText(" 10");
        g->setTextMatrix(1, 2, "12");
        g->setTextMatrix(1, 3, "18");
        if (w->SSPanel2->visibleFlag())
            w->SSCommand4->click();
        w->Command3D6->click();
        EXPECT_FALSE(visibleFlag(w->InputError));
    }
}

TEST_F(PizraducdTest, ACanSpacingThatIsNotANumberIsNeitherShownNorSaved) {
    shared().SelectedModel = "";
    pizraducd *w = open();
    w->mamt->setText("MINE");
    w->Grid2->clickCell(2, 0);
    typeInto(w->Text3, "10 ");
    for (const char *spacing : {"1e308", "-1e308", "1,5"}) {
        SCOPED_TRACE(spacing);
        w->yy->setText(spacing);
        EXPECT_TRUE(visibleFlag(w->InputError));
        EXPECT_TRUE(w->InputError->caption().startsWith("Cans Spacings m"));
        EXPECT_EQ(cell(w->Grid2, 1, 1), "   "); // no distance, no " Inf m"
        EXPECT_EQ(shared().CanSpacingTimes10.num(), 10);
        w->SSCommand11->click();
        EXPECT_EQ(cell(w->Grid5, 1, 0), ""); // nothing was saved
        w->Command3D9->click();
        EXPECT_TRUE(visibleFlag(w->Panel3D2)); // nothing was computed
    }
    w->yy->setText("0.5");
    EXPECT_FALSE(visibleFlag(w->InputError));
    EXPECT_EQ(cell(w->Grid2, 1, 1), " 1");
    w->SSCommand11->click();
    EXPECT_EQ(cell(w->Grid5, 1, 0), "MINE");

    // A catch that is not a number is refused by the entry's "Calculate".
    w->Grid2->clickCell(2, 1);
    typeInto(w->Text3, "8,5 ");
    w->Command3D9->click();
    EXPECT_EQ(w->InputError->caption().toStdString(),
              "Can's Meas., can 2: \"8,5\" is not a number.");
    EXPECT_TRUE(visibleFlag(w->Panel3D2));
}

TEST_F(PizraducdTest, TypingBeforeACellIsChosenGoesIntoTheFirstSpacingCell) {
    shared().SelectedModel = "";
    pizraducd *w = open();
    w->Grid2->clickCell(2, 0);
    typeInto(w->Text3, "10 8 5 ");
    w->Command3D9->click();
    ASSERT_TRUE(visibleFlag(w->Panel3D4));
    typeInto(w->Text1, "12 18 ");
    EXPECT_EQ(cell(w->Grid1, 1, 2), "12 ");
    EXPECT_EQ(cell(w->Grid1, 1, 3), "18 ");
    EXPECT_EQ(cell(w->Grid1, 19, 8), "");
}

TEST_F(PizraducdTest, CanGridTestTakesItsStatisticsFromTheEnteredCans) {
    shared().SelectedModel = "";
    shared().UnitSystem = 0;
    pizraducd *w = open();
    w->Option5->click(); // "Cans Spacing"
    EXPECT_EQ(Trim(shared().DistributionMode.str()), "16");
    EXPECT_EQ(cell(w->Grid2, 1, 0), "   ");
    w->Grid2->clickCell(2, 0);
    for (const char *c : {"10", "10", "10", "10", "10", "0", "10", "10", "10"})
        typeInto(w->Text3, std::string(c) + " ");
    w->Command3D9->click();
    // The bars are the positive cans; the run starts by itself on row 1.
    EXPECT_EQ(w->Graph1->NumPoints(), 8);
    EXPECT_TRUE(visibleFlag(w->Panel3D4));
    EXPECT_EQ(cell(w->Grid1, 1, 7), " 56.2"); // q = 2: (0 + 10) / 2 over the mean 80 / 9
    w->Grid1->setTextMatrix(1, 2, "3");
    w->Grid1->setTextMatrix(1, 3, "3");
    w->Grid1->setSelection(5, 2, 5, 2); // the can grid always takes row 1
    w->Command3D6->click();
    EXPECT_EQ(cell(w->Grid1, 1, 5), " 8.89");
    EXPECT_EQ(cell(w->Grid1, 1, 6), " 77.7");
    EXPECT_EQ(cell(w->Grid1, 1, 7), " 56.2");
    EXPECT_EQ(cell(w->Grid1, 5, 5), "");
}

TEST_F(PizraducdTest, ARunPrintsNothingOutsideTheReport) {
    int pages = 0;
    pizraducd::hooks().printPatternPage = [&pages](pizraducd &, const RowResult &) { ++pages; };
    pizraducd::hooks().printReport = [](pizraducd &w) { w.Command3D6_Click(); };
    handModel("178", "zradus", "2");
    pizraducd *w = open();
    w->Grid1->setTextMatrix(1, 2, "12");
    w->Grid1->setTextMatrix(1, 3, "12");
    w->Grid1->setSelection(1, 2, 1, 2);
    w->SSCommand1->click();
    w->SSCommand2->click(); // pattern printing on
    EXPECT_EQ(shared().PrintPatternFlag.num(), 1);
    EXPECT_EQ(w->SSCommand2->caption(), "Cancel Dist. Pattr.");
    w->Command3D6->click();
    EXPECT_EQ(pages, 0);
    w->Print3d->click();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(shared().PrintPatternFlag.num(), 0);
    EXPECT_EQ(w->SSCommand2->caption(), "Print Dist. Pattren");
    EXPECT_FALSE(visibleFlag(w->SSPanel1));
}

TEST_F(PizraducdTest, ListsStopAtABlankTypeAndAClickLoadsTheTest) {
    const QString data = tmp.filePath("data");
    QDir().mkpath(data);
    RadialTestRecord blankDischarge = testRecord("BB", "3.0x2", "25", 22, "");
    writeFile("data/zradus", {testRecord("AA", "2.5", "3", 21), blankDischarge, RadialTestRecord(),
                              testRecord("DD", "4", "3", 24)});
    RadialTestRecord archived = testRecord("", "5.0x3.0", "30", 31);
    archived.set(TestLongTypeName, "LONG ARCHIVE NAME");
    writeFile("data/piszov", {archived});
    setDataDir(data.toStdString());

    // Opened for model BB: the maker list scrolls to its row.
    handModel("BB", "zradus", "2");
    pizraducd *w = open();
    Grid *g3 = w->Grid3;
    EXPECT_EQ(g3->Rows(), 3);
    EXPECT_EQ(cell(g3, 1, 0), "AA");
    EXPECT_EQ(cell(g3, 2, 2), "2.5");
    EXPECT_EQ(cell(g3, 1, 2), "3.0");
    EXPECT_EQ(cell(g3, 2, 6), " 2");
    EXPECT_EQ(g3->TopRow(), 2);
    EXPECT_EQ(cell(w->Grid4, 1, 0), "LONG ARCHIVE NAME");

    w->SSCommand8->click();
    EXPECT_TRUE(visibleFlag(w->SSPanel3));
    g3->clickCell(2, 1);
    EXPECT_FALSE(visibleFlag(w->SSPanel3));
    EXPECT_EQ(text(w->mamt), "BB");
    EXPECT_EQ(text(w->piot), "3.0x2");
    EXPECT_EQ(text(w->lahz), "2.5");
    EXPECT_EQ(text(w->yy), " 1.5");
    EXPECT_EQ(text(w->shet), " 12");
    EXPECT_EQ(text(w->spic), "?"); // no discharge in the record
    EXPECT_EQ(Trim(shared().DistributionRecordNo.str()), "2");
    EXPECT_EQ(RadialTestRecord::fromBytes(shared().DistributionRecord.str()).catchValue(0), 22);
    EXPECT_TRUE(visibleFlag(w->Panel3D6));
    EXPECT_TRUE(visibleFlag(w->Panel3D4));

    // The maker archive lists and loads by its long type name.
    w->SSCommand10->click();
    EXPECT_EQ(w->SSPanel4->caption(), "Zov  Archive");
    w->Grid4->clickCell(1, 1);
    EXPECT_EQ(text(w->mamt), "LONG ARCHIVE NAME");
    EXPECT_EQ(text(w->Text6), "h=1m  fixture");
    EXPECT_EQ(RadialTestRecord::fromBytes(shared().DistributionRecord.str()).catchValue(0), 31);
}

TEST_F(PizraducdTest, OwnTestIsTypedSavedListedLoadedAndDeleted) {
    shared().SelectedModel = "";
    shared().UnitSystem = 0;
    pizraducd *w = open();
    EXPECT_TRUE(visibleFlag(w->Panel3D2));
    EXPECT_TRUE(visibleFlag(w->SSPanel5));
    EXPECT_EQ(Trim(shared().DistributionMode.str()), "11");
    EXPECT_EQ(cell(w->Grid2, 1, 0), " 1m");
    EXPECT_EQ(cell(w->Grid5, 1, 0), ""); // no own test yet

    auto enterTest = [&](const std::string &type, const std::vector<std::string> &catches) {
        w->mamt->setText(std::string_view(type));
        w->piot->setText("3.5");
        w->lahz->setText("2.5");
        w->spic->setText("1.2");
        w->Text6->setText("my field");
        w->Grid2->clickCell(2, 0);
        for (const std::string &c : catches)
            typeInto(w->Text3, c + " ");
    };
    enterTest("MY1", {"10", "8", "5"});
    EXPECT_EQ(cell(w->Grid2, 2, 0), "10 ");
    EXPECT_EQ(cell(w->Grid2, 2, 2), "5 ");
    EXPECT_EQ(w->Grid2->Col(), 3);
    w->SSCommand11->click();
    enterTest("MY2", {"7", "7", "6", "2"});
    w->SSCommand11->click();
    ASSERT_TRUE(lastMessages().isEmpty());

    Grid *g5 = w->Grid5;
    EXPECT_EQ(g5->Rows(), 3);
    EXPECT_EQ(cell(g5, 1, 0), "MY1");
    EXPECT_EQ(cell(g5, 2, 0), "MY2");
    EXPECT_EQ(cell(g5, 2, 2), "2.5");
    EXPECT_EQ(cell(g5, 2, 5), "my field");
    EXPECT_EQ(text(w->mamt), "MY2"); // the entry stays as saved

    // A click loads the own test into the boxes and the entry grid.
    g5->clickCell(1, 1);
    EXPECT_EQ(text(w->mamt), "MY1");
    EXPECT_EQ(cell(w->Grid2, 2, 0), "10");
    EXPECT_EQ(cell(w->Grid2, 2, 3), "");
    EXPECT_EQ(shared().RadialProfile(2).num(), 8);
    EXPECT_TRUE(visibleFlag(w->SSPanel5));

    // Delete: the list is reloaded with the later test moved up.
    w->SSCommand12->click();
    EXPECT_EQ(g5->Rows(), 2);
    EXPECT_EQ(cell(g5, 1, 0), "MY2");
    EXPECT_EQ(cell(g5, 1, 6), " 1");
    EXPECT_TRUE(visibleFlag(w->Panel3D2));
    EXPECT_EQ(Trim(shared().SelectedModel.str()), "");

    // The entry panel's "Calculate" builds the curve and the empty table.
    g5->clickCell(1, 1);
    w->Command3D9->click();
    EXPECT_FALSE(visibleFlag(w->Panel3D2));
    EXPECT_FALSE(visibleFlag(w->SSPanel5));
    EXPECT_TRUE(visibleFlag(w->Panel3D6));
    EXPECT_TRUE(visibleFlag(w->Panel3D4));
    EXPECT_EQ(w->Graph1->NumPoints(), 5); // four wetted cans and the first dry one
}

TEST_F(PizraducdTest, SelfTestingStartsAnEmptyEntryAtCanOne) {
    shared().SelectedModel = "";
    shared().UnitSystem = 0;
    pizraducd *w = open();
    w->mamt->setText("LONG");
    w->Grid2->clickCell(2, 0);
    for (int k = 1; k <= 12; ++k)
        typeInto(w->Text3, Trim(Str(k)) + " ");
    ASSERT_GT(w->Grid2->LeftCol(), 0); // scrolled on with the typing
    w->SSCommand11->click();
    EXPECT_EQ(cell(w->Grid2, 2, 11), "12"); // the entry shows the test as saved

    // "Self Testing" starts the next test at can 1 in an empty grid: a
    // shorter test typed next is saved without the first one's tail.
    w->Grid2->clickCell(2, 5);
    typeInto(w->Text3, "9 ");
    w->Command1->click();
    for (int c = 0; c <= 99; ++c)
        ASSERT_EQ(cell(w->Grid2, 2, c), "") << c;
    EXPECT_EQ(w->Grid2->LeftCol(), 0);
    EXPECT_EQ(w->Grid2->Col(), 0);
    w->mamt->setText("SHORT");
    w->Grid2->clickCell(2, 0);
    for (const char *c : {"5", "4", "3"})
        typeInto(w->Text3, std::string(c) + " ");
    w->SSCommand11->click();
    const TestFileContents own = OwnTestFile().read();
    ASSERT_EQ(own.count(), 2);
    EXPECT_EQ(own.record(2).catchValue(2), 3);
    EXPECT_EQ(Trim(own.record(2).catchText(3)), "");
    EXPECT_EQ(own.record(1).catchValue(11), 12);
}

TEST_F(PizraducdTest, ADamagedOwnTestFileIsReportedAndItsCopyNamedAtTheNextSave) {
    shared().SelectedModel = "";
    const std::string path = tmp.filePath("user/self.rad").toStdString();
    writeFile("user/self.rad", {ownRecord("OLD", "3.5", 12)});
    {
        QFile f(QString::fromStdString(path));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("partial record");
    }
    pizraducd *w = open();
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_TRUE(lastMessages()[0].text.contains("damaged"));
    EXPECT_EQ(cell(w->Grid5, 1, 0), "OLD");
    clearMessages();

    w->mamt->setText("NEW");
    w->SSCommand11->click();
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_TRUE(lastMessages()[0].text.contains(QString::fromStdString(path + ".damaged")));
    EXPECT_EQ(cell(w->Grid5, 2, 0), "NEW");
}

// Random bytes inside a record: the junk is not listed (its nozzle never
// reaches the boxes), the user is told once, and the save keeps a copy of the
// file and writes the sound tests alone.
TEST_F(PizraducdTest, ADamagedOwnRecordIsNotListedAndTheSaveKeepsACopy) {
    shared().SelectedModel = "";
    const std::string path = tmp.filePath("user/self.rad").toStdString();
    RadialTestRecord junk = ownRecord("JUNK", "JUNKNOZ", 11);
    std::string b = junk.bytes();
    b.replace(20, 12, std::string("\xCBqD\x94\xD6I\x1A\x07\xF3\x02z\x9C", 12));
    junk = RadialTestRecord::fromBytes(b);
    writeFile("user/self.rad", {ownRecord("ONE", "N1", 12), junk, ownRecord("THREE", "N3", 13)});
    const std::string asWritten = *readWholeFile(path);

    pizraducd *w = open();
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_TRUE(lastMessages()[0].text.contains("1 test holds bytes no test can hold"));
    userClick(w->Command1); // a mouse click lists twice: no second message
    EXPECT_EQ(lastMessages().size(), 1);
    clearMessages();
    Grid *g5 = w->Grid5;
    ASSERT_EQ(g5->Rows(), 3);
    EXPECT_EQ(cell(g5, 1, 0), "ONE");
    EXPECT_EQ(cell(g5, 2, 0), "THREE");
    EXPECT_EQ(cell(g5, 2, 6), " 3");
    g5->clickCell(2, 1);
    EXPECT_EQ(text(w->piot), "N3");

    w->Command1->click();
    w->mamt->setText("NEW");
    w->SSCommand11->click();
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_TRUE(lastMessages()[0].text.contains(QString::fromStdString(path + ".damaged")));
    EXPECT_EQ(readWholeFile(path + ".damaged"), asWritten);
    ASSERT_EQ(g5->Rows(), 4);
    EXPECT_EQ(cell(g5, 2, 0), "THREE");
    EXPECT_EQ(cell(g5, 3, 0), "NEW");
    EXPECT_EQ(cell(g5, 3, 6), " 3");
    EXPECT_TRUE(OwnTestFile().read().damagedRecords.empty());
}

// Spreadsheet cells copied with Ctrl+C end in a line break, and a row of
// cells holds tabs: pasted into the one-line boxes and the entry grid, they
// are saved as blanks, and every saved test is listed without a word of
// damage, at this save and the next ones.
TEST_F(PizraducdTest, PastedLineBreaksAndTabsAreSavedAndEveryTestIsListed) {
    shared().SelectedModel = "";
    shared().UnitSystem = 0;
    pizraducd *w = open();
    const auto save = [&](const QString &type, const QString &nozzle, const QString &catchText) {
        paste(w->mamt, type);
        paste(w->piot, nozzle);
        paste(w->lahz, QStringLiteral("2.5\r\n"));
        paste(w->spic, QStringLiteral("1.2\r\n"));
        w->Grid2->clickCell(2, 0);
        paste(w->Text3, catchText);
        w->SSCommand11->click();
    };
    for (const char *t : {"A1", "A2", "A3"})
        save(QString::fromLatin1(t), QStringLiteral("3.5"), QStringLiteral("10 "));
    save(QStringLiteral("MYTEST\r\n"), QStringLiteral("3.5\r\n"), QStringLiteral("12\r\n"));
    save(QStringLiteral("MY\tTAB"), QStringLiteral("3.5\t4"), QStringLiteral("9\t"));
    save(QStringLiteral("LAST"), QStringLiteral("3.5"), QStringLiteral("10 "));
    EXPECT_TRUE(lastMessages().isEmpty()) << lastMessages()[0].text.toStdString();

    Grid *g5 = w->Grid5;
    ASSERT_EQ(g5->Rows(), 7);
    const char *types[] = {"A1", "A2", "A3", "MYTEST", "MY TAB", "LAST"};
    for (int r = 1; r <= 6; ++r) {
        EXPECT_EQ(cell(g5, r, 0), types[r - 1]);
        EXPECT_EQ(cell(g5, r, 2), "2.5");
    }
    EXPECT_EQ(cell(g5, 4, 1), "3.5");
    EXPECT_EQ(cell(g5, 5, 1), "3.5 4");
    const TestFileContents own = OwnTestFile().read();
    EXPECT_TRUE(own.notice.empty()) << own.notice;
    EXPECT_EQ(own.record(4).catchValue(0), 12);
    EXPECT_EQ(own.record(5).catchValue(0), 9);
    EXPECT_EQ(Trim(own.record(4).get(TestDischarge)), "1.2");
}

// The own-test file keeps one byte per character (Windows-1252): a save that
// would store another character as "?" is refused, naming the box and the
// characters, nothing is saved and the boxes keep what was pasted; Western
// European letters are saved, listed and shown again exactly.
TEST_F(PizraducdTest, ASaveKeepsEveryCharacterOrRefusesNamingTheBox) {
    shared().SelectedModel = "";
    shared().UnitSystem = 0;
    pizraducd *w = open();
    struct Case {
        // UTF-8
        const char *type = "T", *nozzle = "3.5", *pressure = "2.5", *discharge = "1.2",
                   *notes = "n", *catchText = "10";
        const char *box, *refused;
    };
    const auto fill = [&](const Case &c) {
        paste(w->mamt, QString::fromUtf8(c.type));
        paste(w->piot, QString::fromUtf8(c.nozzle));
        paste(w->lahz, QString::fromUtf8(c.pressure));
        paste(w->spic, QString::fromUtf8(c.discharge));
        paste(w->Text6, QString::fromUtf8(c.notes));
        w->Grid2->clickCell(2, 0);
        paste(w->Text3, QString::fromUtf8(c.catchText));
    };
    const QString holds = QStringLiteral(" cannot be saved; the own-test file holds only Western "
                                         "European letters, digits and signs (Windows-1252).");
    // A zero-width no-break space, as text copied from a file may carry.
    const char *zwnbsp = "\uFEFF";
    const std::string two = std::string("2") + zwnbsp;
    const Case cases[] = {
        {.type = "\u05DE\u05D8\u05E8\u05D4",
         .box = "Sprinkler Type",
         .refused = "\u05DE \u05D8 \u05E8 \u05D4"},
        {.nozzle = "\u0631\u0634", .box = "Nozzle", .refused = "\u0631 \u0634"},
        {.notes = "\u03A9\u03BC \U0001F600", .box = "Notes", .refused = "\u03A9 \u03BC \U0001F600"},
        {.type = "T\u200F", .box = "Sprinkler Type", .refused = "U+200F"},
        {.nozzle = "3.5\u200E", .box = "Nozzle", .refused = "U+200E"},
        {.type = "T\u0080",
         .box = "Sprinkler Type",
         .refused = "U+0080"}, // its byte is the euro sign
        {.type = two.c_str(), .box = "Sprinkler Type", .refused = "U+FEFF"},
        {.nozzle = two.c_str(), .box = "Nozzle", .refused = "U+FEFF"},
        {.pressure = two.c_str(), .box = "Pressure (bar)", .refused = "U+FEFF"},
        {.discharge = two.c_str(), .box = "Discharge (m3/h)", .refused = "U+FEFF"},
        {.notes = two.c_str(), .box = "Notes", .refused = "U+FEFF"},
        {.catchText = two.c_str(), .box = "Can's Meas., can 1", .refused = "U+FEFF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.refused);
        fill(c);
        w->SSCommand11->click();
        EXPECT_EQ(w->InputError->caption(),
                  QString::fromUtf8(c.box) + ": " + QString::fromUtf8(c.refused) + holds);
        EXPECT_TRUE(visibleFlag(w->InputError));
        EXPECT_EQ(w->mamt->text(), QString::fromUtf8(c.type));
        EXPECT_EQ(w->piot->text(), QString::fromUtf8(c.nozzle));
        EXPECT_EQ(w->lahz->text(), QString::fromUtf8(c.pressure));
        EXPECT_EQ(w->spic->text(), QString::fromUtf8(c.discharge));
        EXPECT_EQ(w->Text6->text(), QString::fromUtf8(c.notes));
        EXPECT_EQ(w->Grid2->TextMatrix(2, 0), QString::fromUtf8(c.catchText));
        EXPECT_EQ(OwnTestFile().read().count(), 0);
        EXPECT_EQ(cell(w->Grid5, 1, 0), "");
    }
    // Half of a character of two UTF-16 units, as a broken paste may bring:
    // named by its own code, not as the replacement character.
    paste(w->mamt, QStringLiteral("T") + QChar(0xD83D));
    ASSERT_EQ(w->mamt->text().size(), 2);
    w->SSCommand11->click();
    EXPECT_EQ(w->InputError->caption(), QStringLiteral("Sprinkler Type: U+D83D") + holds);
    EXPECT_EQ(OwnTestFile().read().count(), 0);

    const Case western = {.type = "D\u00FCse\u20AC",
                          .nozzle = "3,5 \u0152",
                          .notes = "Gr\u00F6\u00DFe \u017D\n\u00C6",
                          .box = "",
                          .refused = ""};
    const QString type = QString::fromUtf8(western.type),
                  nozzle = QString::fromUtf8(western.nozzle);
    const QString notes = QString::fromUtf8(western.notes);
    fill(western);
    w->SSCommand11->click();
    EXPECT_FALSE(visibleFlag(w->InputError));
    EXPECT_EQ(OwnTestFile().read().count(), 1);
    EXPECT_EQ(w->Grid5->TextMatrix(1, 0), type);
    w->Grid5->clickCell(1, 1);
    EXPECT_EQ(w->mamt->text(), type);
    EXPECT_EQ(w->piot->text(), nozzle);
    EXPECT_TRUE(w->Text6->text().contains(QString::fromUtf8("Gr\u00F6\u00DFe \u017D\n\u00C6")));
    EXPECT_TRUE(lastMessages().isEmpty());
}

// The pressure field holds four characters, tenths of a bar above 8 bar: a
// pressure beyond 999.9 bar is refused at the save, never stored as another
// figure (1e308 bar was listed as "Inf").
TEST_F(PizraducdTest, APressureTheOwnTestFileCannotHoldIsRefused) {
    shared().SelectedModel = "";
    struct Case {
        double units;
        const char *pressure, *line; // "" when saved
        const char *listed;
    } cases[] = {
        {0, "1e308", "Pressure (bar) must be from 0 to 999.9.", ""},
        {0, "-2", "Pressure (bar) must be from 0 to 999.9.", ""},
        {0, "999.9", "", "999.9"},
        {2, "14503", "Pressure psi must be from 0 to 14502.", ""},
        {2, "14502", "", "999.9"}, // 999.88 bar, kept to a tenth
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pressure);
        QFile::remove(tmp.filePath("user/self.rad"));
        shared().UnitSystem = c.units;
        pizraducd *w = open();
        w->mamt->setText("P");
        paste(w->lahz, QString::fromLatin1(c.pressure));
        w->SSCommand11->click();
        EXPECT_EQ(visibleFlag(w->InputError) ? w->InputError->caption().toStdString() : "", c.line);
        EXPECT_EQ(cell(w->Grid5, 1, 2), c.listed);
    }
}

// A column or a row of catches copied from a spreadsheet and pasted into one
// can goes into that can and the following ones, as if typed one after the
// other; a block of rows and columns, or more values than cans are left,
// stays in the can, and "Save" and "Calculate" refuse it there: never one
// catch run together from several.
TEST_F(PizraducdTest, PastedCatchesGoIntoTheFollowingCansOrAreRefused) {
    shared().SelectedModel = "";
    shared().UnitSystem = 0;
    struct Case {
        int can; // the column pasted into
        const char *clip;
        std::vector<const char *> cells; // from that column on; empty when refused
        int caret;
    } cases[] = {
        {0, "10\r\n8\r\n5\r\n", {"10", "8", "5", ""}, 3},
        {0, "10\n8\n5", {"10", "8", "5", ""}, 3},
        {0, "10\t8\t5", {"10", "8", "5", ""}, 3},
        {0, "10\t\t5\r\n", {"10", "", "5", ""}, 3}, // an empty cell is an empty can
        {5, "1\n2\n3", {"1", "2", "3", ""}, 8},     // past can 7: scrolled there
        {97, "4\n3\n2", {"4", "3", "2"}, 99},       // the last can keeps its value
        {69, "1\n2\n3", {"1", "2", "3", ""}, 72},
        {0, "10\t8\r\n5\t3\r\n", {}, 0},
        {98, "4\n3\n2", {}, 98},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clip);
        shared().SelectedModel = ""; // a new entry, as the group window opens one
        pizraducd *w = open();
        w->mamt->setText("COL");
        w->Grid2->clickCell(2, c.can);
        paste(w->Text3, QString::fromLatin1(c.clip));
        EXPECT_EQ(w->Grid2->Col(), c.caret);
        if (!c.cells.empty()) {
            for (std::size_t i = 0; i < c.cells.size(); ++i)
                EXPECT_EQ(cell(w->Grid2, 2, c.can + int(i)), c.cells[i]) << "can " << c.can + i + 1;
            if (c.caret == 8)
                EXPECT_EQ(w->Grid2->LeftCol(), 7);
            const auto before = OwnTestFile().read().count();
            w->SSCommand11->click();
            if (c.can + 3 > kOwnCatchSlots) {
                // Cans after 71 have no slot in the file: the save is
                // refused (below), "Calculate" takes them.
                EXPECT_TRUE(w->InputError->caption().endsWith(
                    "the own-test file holds cans 1 to 71; empty the cans after 71 to save the "
                    "test: select them and press Delete."))
                    << w->InputError->caption().toStdString();
                EXPECT_EQ(OwnTestFile().read().count(), before);
                w->Command3D9->click();
                EXPECT_FALSE(visibleFlag(w->InputError));
                EXPECT_EQ(shared().RadialProfile(c.can + 3).num(), Val(c.cells[2]));
                continue;
            }
            EXPECT_FALSE(visibleFlag(w->InputError));
            const RadialTestRecord saved =
                OwnTestFile().read().record(OwnTestFile().read().count());
            for (std::size_t i = 0; i < c.cells.size(); ++i)
                EXPECT_EQ(Trim(saved.catchText(c.can + int(i))), c.cells[i]);
            continue;
        }
        const std::string line = "Can's Meas., can " + std::to_string(c.can + 1) + ": \"";
        const auto before = OwnTestFile().read().count();
        for (CommandButton *b : {w->SSCommand11, w->Command3D9}) {
            if (b == w->SSCommand11 && c.can >= kOwnCatchSlots)
                continue; // a save refuses the cans after 71 first
            b->click();
            EXPECT_TRUE(w->InputError->caption().startsWith(QString::fromStdString(line)))
                << w->InputError->caption().toStdString();
            EXPECT_TRUE(w->InputError->caption().endsWith("enter one value."));
        }
        EXPECT_EQ(OwnTestFile().read().count(), before);
        EXPECT_TRUE(visibleFlag(w->Panel3D2)); // nothing was computed
    }
}

// A save stores every catch the grid shows, as it shows it or with fewer
// decimals, or stores nothing: catches in cans after 71, which the file has
// no slot for, and a catch its slot would store as another number are
// refused, naming the cans, and the grid keeps them.
TEST_F(PizraducdTest, ASaveKeepsEveryCatchOrRefusesNamingTheCans) {
    shared().SelectedModel = "";
    shared().UnitSystem = 0;
    struct Case {
        std::vector<std::pair<int, const char *>> typed; // can (from 1), catch
        const char *line;                                // "" when saved
    } cases[] = {
        {{{70, "1"}, {71, "2"}, {72, "3"}},
         "Can's Meas., can 72: the own-test file holds cans 1 to 71; empty the cans after 71 "
         "to save the test: select them and press Delete."},
        {{{1, "10"}, {73, "3"}, {74, "2"}, {75, "1"}, {100, "5"}},
         "Can's Meas., cans 73 to 75, 100: the own-test file holds cans 1 to 71; empty the "
         "cans after 71 to save the test: select them and press Delete."},
        {{{1, "10"}, {2, "123456"}},
         "Can's Meas., can 2: a catch in the own-test file is at most 99999 (5 characters); "
         "this one would be saved as another number."},
        {{{1, "1.25e3"}},
         "Can's Meas., can 1: a catch in the own-test file is at most 99999 "
         "(5 characters); this one would be saved as another number."},
        {{{1, "99999"}, {2, "12.345"}, {3, "00012.5"}, {71, "7"}, {72, " "}}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        QFile::remove(tmp.filePath("user/self.rad"));
        pizraducd *w = open();
        w->mamt->setText("CANS");
        for (const auto &[can, value] : c.typed) {
            w->Grid2->clickCell(2, can - 1);
            typeInto(w->Text3, value);
        }
        w->SSCommand11->click();
        if (*c.line == 0) {
            EXPECT_FALSE(visibleFlag(w->InputError)) << w->InputError->caption().toStdString();
            ASSERT_EQ(OwnTestFile().read().count(), 1);
            const RadialTestRecord saved = OwnTestFile().read().record(1);
            EXPECT_EQ(saved.catchText(0), "99999");
            EXPECT_EQ(saved.catchText(1), "12.34");
            EXPECT_EQ(saved.catchText(2), "12.5 ");
            EXPECT_EQ(saved.catchValue(70), 7);
            continue;
        }
        EXPECT_EQ(w->InputError->caption().toStdString(), c.line);
        EXPECT_EQ(OwnTestFile().read().count(), 0);
        for (const auto &[can, value] : c.typed)
            EXPECT_EQ(cell(w->Grid2, 2, can - 1), value) << "can " << can;
        // "Calculate" uses every can.
        w->Command3D9->click();
        EXPECT_FALSE(visibleFlag(w->InputError));
        EXPECT_EQ(shared().RadialProfile(c.typed.back().first).num(), Val(c.typed.back().second));
    }
}

// A test saved and then computed is the test just saved: the save keeps the
// entry "Calculate" reads, which rates it at 12 x 12 as the same test loaded
// from the list of own tests does; "Self Testing" then starts an empty entry.
TEST_F(PizraducdTest, SaveThenCalculateRatesTheTestJustSaved) {
    shared().SelectedModel = "";
    shared().UnitSystem = 0;
    struct Case {
        bool canGrid;
        QString catches, spacing; // a can grid of 3 x 3 cans 1.5 m apart
        double rate;              // mm/h
    } cases[] = {
        // The test's 1.2 m3/h over 12 m x 12 m, whatever its pattern.
        {false,
         QStringLiteral(
             "5.1\r\n4.9\r\n4.6\r\n4.2\r\n3.8\r\n3.3\r\n2.7\r\n2.1\r\n1.4\r\n0.8\r\n0.3"),
         QStringLiteral("12"), 1.2 * 1000 / 144},
        // The mean of the nine cans.
        {true, QStringLiteral("5.1\t4.9\t4.6\t4.2\t3.8\t3.3\t2.7\t2.1\t1.4"), QStringLiteral("4.5"),
         32.1 / 9},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.canGrid ? "Cans Spacing" : "Radius");
        QFile::remove(tmp.filePath("user/self.rad"));
        pizraducd *w = open();
        if (c.canGrid)
            userClick(w->Option5);
        paste(w->mamt, QStringLiteral("Trial B"));
        paste(w->piot, QStringLiteral("4.0"));
        paste(w->lahz, QStringLiteral("3.0"));
        paste(w->spic, QStringLiteral("1.2"));
        paste(w->yy, QStringLiteral("1.5"));
        w->Grid2->clickCell(2, 0);
        paste(w->Text3, c.catches);
        w->SSCommand11->click();
        ASSERT_FALSE(visibleFlag(w->InputError)) << w->InputError->caption().toStdString();
        ASSERT_EQ(cell(w->Grid5, 1, 0), "Trial B");

        // The entry panel's "Calculate", then the table's: rate, CU, DU.
        const auto rated = [&] {
            w->Command3D9->click();
            EXPECT_FALSE(visibleFlag(w->InputError)) << w->InputError->caption().toStdString();
            Grid *g = w->Grid1;
            g->setTextMatrix(1, 2, c.spacing);
            g->setTextMatrix(1, 3, c.spacing);
            g->setTextMatrix(1, 4, "Squa.");
            g->setSelection(1, 2, 1, 2);
            w->Command3D6->click();
            return std::vector<std::string>{cell(g, 1, 5), cell(g, 1, 6), cell(g, 1, 7)};
        };
        const std::vector<std::string> afterSave = rated();
        EXPECT_NEAR(Val(afterSave[0]), c.rate, 0.01 * c.rate);
        EXPECT_GT(Val(afterSave[1]), 50);
        EXPECT_GT(Val(afterSave[2]), 0);

        w->Command1->click(); // "Self Testing": an empty entry
        EXPECT_EQ(cell(w->Grid2, 2, 0), "");
        w->Grid5->clickCell(1, 1);
        if (c.canGrid) // the mode is not saved with the test
            userClick(w->Option5);
        EXPECT_EQ(rated(), afterSave);
    }
}

// A catch can be taken back: Delete empties the chosen can or the cans
// selected with the mouse, from the entry box or from the grid itself, and
// so does Backspace once the entry box holds nothing more; a save refused for
// catches after can 71 says how, and goes through once they are emptied.
TEST_F(PizraducdTest, DeleteAndBackspaceEmptyTheChosenCans) {
    shared().SelectedModel = "";
    shared().UnitSystem = 0;
    pizraducd *w = open();
    Grid *g = w->Grid2;
    QWidget *editor = w->Text3->editor();
    w->mamt->setText("DEL");
    g->clickCell(2, 0);
    typeInto(w->Text3, "10 8 5 ");
    g->setLeftCol(70); // scrolled there with the scroll bar
    g->clickCell(2, 71);
    typeInto(w->Text3, "3 2 1 7 ");
    w->SSCommand11->click();
    EXPECT_EQ(w->InputError->caption().toStdString(),
              "Can's Meas., cans 72 to 75: the own-test file holds cans 1 to 71; empty the cans "
              "after 71 to save the test: select them and press Delete.");

    dragAcross(g, 2, 71, 74);
    ASSERT_EQ(g->SelStartCol(), 71);
    ASSERT_EQ(g->SelEndCol(), 74);
    pressKey(editor, Qt::Key_Delete, QStringLiteral("\x7F"));
    for (int c = 71; c <= 74; ++c)
        EXPECT_EQ(cell(g, 2, c), "") << "can " << c + 1;

    // The grid itself with the focus (reached with Tab).
    g->setLeftCol(0);
    g->clickCell(2, 0);
    pressKey(g->childAt(cellPoint(g, 2, 0))->parentWidget(), Qt::Key_Delete,
             QStringLiteral("\x7F"));
    EXPECT_EQ(cell(g, 2, 0), "");
    // Backspace: the clicked can, or the last figure typed.
    g->clickCell(2, 1);
    pressKey(editor, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(cell(g, 2, 1), "");
    g->clickCell(2, 2);
    pressKey(editor, Qt::Key_4, QStringLiteral("4"));
    pressKey(editor, Qt::Key_5, QStringLiteral("5"));
    pressKey(editor, Qt::Key_Backspace, QStringLiteral("\b"));
    EXPECT_EQ(cell(g, 2, 2), "4");

    w->SSCommand11->click();
    EXPECT_FALSE(visibleFlag(w->InputError)) << w->InputError->caption().toStdString();
    ASSERT_EQ(OwnTestFile().read().count(), 1);
    const RadialTestRecord saved = OwnTestFile().read().record(1);
    EXPECT_EQ(saved.catchText(0), "     ");
    EXPECT_EQ(saved.catchText(1), "     ");
    EXPECT_EQ(saved.catchText(2), "4    ");
}

// The pressure and the discharge are checked at "Save" as "Calculate" checks
// a number box, and each is stored as typed (or converted, in US units) with
// at most fewer decimals, or refused naming its box: never saved as another
// number, nor as no number.
TEST_F(PizraducdTest, APressureOrDischargeIsSavedAsItsNumberOrRefusedNamingTheBox) {
    shared().SelectedModel = "";
    const std::string cut4 =
        "\" would be saved as another number; the own-test file keeps 4 characters of it.";
    const std::string cut5 =
        "\" would be saved as another number; the own-test file keeps 5 characters of it.";
    struct Case {
        double units;
        const char *pressure, *discharge; // UTF-8, pasted
        std::string line;                 // "" when saved
        const char *storedPressure = "", *storedDischarge = "";
    } cases[] = {
        {0, "abc", "1.2", "Pressure (bar): \"abc\" is not a number."},
        {0, "\u20AC2", "1.2", "Pressure (bar): \"\u20AC2\" is not a number."},
        {0, "\u00A02", "1.2", "Pressure (bar): \"<U+00A0>2\" is not a number."},
        {0, "0.5e1", "1.2", "Pressure (bar): \"0.5e1" + cut4},
        {0, "2.5", "\u00A02", "Discharge (m3/h): \"<U+00A0>2\" is not a number."},
        {0, "2.5", "\u20AC2", "Discharge (m3/h): \"\u20AC2\" is not a number."},
        {0, "2.5", "1.25e1", "Discharge (m3/h): \"1.25e1" + cut5},
        {0, "2.5", "\r\n0.0001", "Discharge (m3/h): \"0.0001" + cut5}, // 0: no discharge
        {0, "2.5", "123456", "Discharge (m3/h) must be from 0 to 1000."},
        {2, "abc", "4.4", "Pressure psi: \"abc\" is not a number."},
        {2, "\u00A02", "4.4", "Pressure psi: \"<U+00A0>2\" is not a number."},
        {2, "40", "abc", "Discharge gpm: \"abc\" is not a number."},
        {0, "2.756", "1.23456", "", "2.75", "1.234"}, // decimals cut to fit
        {0, "00002.5", "00002.5", "", "2.5", "2.5"},  // zeros before the number say nothing
        {0, "", "?", "", "", ""},                     // no pressure, no discharge
        {2, "0.5e1", "1.25e1", "", ".345", "2.841"},  // 5 psi, 12.5 gpm
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.pressure) + " / " + c.discharge);
        QFile::remove(tmp.filePath("user/self.rad"));
        shared().UnitSystem = c.units;
        pizraducd *w = open();
        w->mamt->setText("P");
        paste(w->lahz, QString::fromUtf8(c.pressure));
        paste(w->spic, QString::fromUtf8(c.discharge));
        w->Grid2->clickCell(2, 0);
        typeInto(w->Text3, "10");
        w->SSCommand11->click();
        EXPECT_EQ(visibleFlag(w->InputError) ? w->InputError->caption().toStdString() : "", c.line);
        if (!c.line.empty()) {
            EXPECT_EQ(w->lahz->text(), QString::fromUtf8(c.pressure));
            EXPECT_EQ(w->spic->text(), QString::fromUtf8(c.discharge));
            EXPECT_EQ(OwnTestFile().read().count(), 0);
            continue;
        }
        ASSERT_EQ(OwnTestFile().read().count(), 1);
        const RadialTestRecord saved = OwnTestFile().read().record(1);
        EXPECT_EQ(Trim(saved.get(TestPressure)), c.storedPressure);
        EXPECT_EQ(Trim(saved.get(TestDischarge)), c.storedDischarge);
    }
}

// A value pasted after a line end or a tab goes into the can the user is
// on, as a number box takes it; a column pasted fills the cans from there.
TEST_F(PizraducdTest, ACatchPastedAfterALineEndGoesIntoTheCanTheUserIsOn) {
    shared().SelectedModel = "";
    shared().UnitSystem = 0;
    struct Case {
        QString clip;
        std::vector<const char *> stored; // cans 1 to 4
    } cases[] = {
        {QStringLiteral("\r\n5"), {"10", "5", "", ""}},
        {QStringLiteral("\n5"), {"10", "5", "", ""}},
        {QStringLiteral("\t5"), {"10", "5", "", ""}},
        {QStringLiteral("\r\n\t5\r\n"), {"10", "5", "", ""}},
        {QStringLiteral("\r\n5\r\n6\r\n"), {"10", "5", "6", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clip.toStdString());
        QFile::remove(tmp.filePath("user/self.rad"));
        pizraducd *w = open();
        w->mamt->setText("LINE");
        w->Grid2->clickCell(2, 0);
        typeInto(w->Text3, "10 ");
        ASSERT_EQ(w->Grid2->Col(), 1);
        paste(w->Text3, c.clip);
        w->SSCommand11->click();
        EXPECT_FALSE(visibleFlag(w->InputError)) << w->InputError->caption().toStdString();
        ASSERT_EQ(OwnTestFile().read().count(), 1);
        const RadialTestRecord saved = OwnTestFile().read().record(1);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Trim(saved.catchText(k)), c.stored[std::size_t(k)]) << "can " << k + 1;
    }
}

// A paste into the notes, a field of 80 characters, is cut to what the box
// takes, so that a million characters are laid out at once; the window says
// where it was cut, and the box takes no more by typing.
TEST_F(PizraducdTest, ALongPasteIntoTheNotesIsCutAndSaysSo) {
    shared().SelectedModel = "";
    pizraducd *w = open();
    paste(w->Text6, QString(200, QLatin1Char('n')));
    EXPECT_EQ(w->Text6->text().size(), 200);
    EXPECT_FALSE(visibleFlag(w->InputError));

    QString million(1000000, QLatin1Char('x'));
    // A character of two UTF-16 units across the cut goes whole.
    million[9999] = QChar(0xD83D);
    million[10000] = QChar(0xDE00);
    paste(w->Text6, million);
    EXPECT_EQ(w->Text6->text(), million.left(9999));
    EXPECT_TRUE(visibleFlag(w->InputError));
    EXPECT_EQ(w->InputError->caption().toStdString(),
              "Notes: the paste was cut after its first 10000 characters, as many as the notes "
              "box takes.");
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QCoreApplication::sendEvent(w->Text6->editor(), &key);
    QCoreApplication::sendEvent(w->Text6->editor(), &key);
    EXPECT_EQ(w->Text6->text().size(), 10000);
    EXPECT_TRUE(w->Text6->text().endsWith(QLatin1Char('z')));
    QCoreApplication::sendEvent(w->Text6->editor(), &key);
    EXPECT_EQ(w->Text6->text().size(), 10000);
    QKeyEvent backspace(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
    QCoreApplication::sendEvent(w->Text6->editor(), &backspace);
    EXPECT_EQ(w->Text6->text().size(), 9999);

    // A word an input method commits is held to the bound as a paste is.
    w->InputError->hide();
    QInputMethodEvent commit;
    commit.setCommitString(QString(40, QLatin1Char('i')));
    QCoreApplication::sendEvent(w->Text6->editor(), &commit);
    EXPECT_EQ(w->Text6->text().size(), 10000);
    EXPECT_TRUE(w->Text6->text().endsWith(QStringLiteral("xi")));
    EXPECT_TRUE(visibleFlag(w->InputError));
    EXPECT_TRUE(w->InputError->caption().startsWith("Notes: the paste was cut after its first"));

    // So is one key event that brings many characters at once.
    w->InputError->hide();
    QCoreApplication::sendEvent(w->Text6->editor(), &backspace);
    QKeyEvent many(QEvent::KeyPress, Qt::Key_K, Qt::NoModifier, QString(50, QLatin1Char('k')));
    QCoreApplication::sendEvent(w->Text6->editor(), &many);
    EXPECT_EQ(w->Text6->text().size(), 10000);
    EXPECT_TRUE(w->Text6->text().endsWith(QStringLiteral("xk")));
    EXPECT_TRUE(visibleFlag(w->InputError));
}

// A spreadsheet cell copied with Ctrl+C ends in a line break: in a number
// box it is the number. Cells run together by a tab or a line break are
// refused, naming the box, and no error line shows a control character.
TEST_F(PizraducdTest, APastedCellIsItsNumberAndPastedCellsAreRefusedNamingTheBox) {
    shared().SelectedModel = "";
    shared().UnitSystem = 0;
    pizraducd *w = open();
    const auto noControl = [&] {
        for (QChar ch : w->InputError->caption())
            EXPECT_GE(ch.unicode(), 32) << w->InputError->caption().toStdString();
    };
    w->mamt->setText("CELL");
    paste(w->yy, QStringLiteral("1\r\n"));
    EXPECT_FALSE(visibleFlag(w->InputError));
    EXPECT_EQ(cell(w->Grid2, 1, 1), " 2");
    paste(w->lahz, QStringLiteral("2\t5"));
    paste(w->spic, QStringLiteral("1.2\r\n"));
    w->Grid2->clickCell(2, 0);
    paste(w->Text3, QStringLiteral("12\r\n"));
    w->SSCommand11->click();
    EXPECT_EQ(w->InputError->caption().toStdString(),
              "Pressure (bar): \"2 5\" holds a line break or tab between values; enter one value.");
    EXPECT_EQ(OwnTestFile().read().count(), 0);
    paste(w->lahz, QStringLiteral("2.5\n"));
    w->SSCommand11->click();
    EXPECT_FALSE(visibleFlag(w->InputError));
    ASSERT_EQ(OwnTestFile().read().count(), 1);
    const RadialTestRecord saved = OwnTestFile().read().record(1);
    EXPECT_EQ(Trim(saved.get(TestCanSpacingX10)), "10");
    EXPECT_EQ(Trim(saved.get(TestPressure)), "2.5");
    EXPECT_EQ(saved.catchValue(0), 12);

    w->Grid2->clickCell(2, 0);
    paste(w->Text3, QStringLiteral("12\r\n"));
    paste(w->spic, QStringLiteral("1\t2"));
    w->Command3D9->click();
    EXPECT_EQ(
        w->InputError->caption().toStdString(),
        "Discharge (m3/h): \"1 2\" holds a line break or tab between values; enter one value.");
    paste(w->spic, QStringLiteral("1.2\r\n"));
    w->Command3D9->click();
    EXPECT_FALSE(visibleFlag(w->InputError));
    EXPECT_TRUE(visibleFlag(w->Panel3D4));

    // The spacing table, through its editor.
    Grid *g = w->Grid1;
    const auto pasteCell = [&](int r, int c, const QString &clip) {
        g->clickCell(r, c);
        paste(w->Text1, clip);
    };
    pasteCell(1, 2, QStringLiteral("5\r\n"));
    pasteCell(1, 3, QStringLiteral("8\r\n"));
    g->setSelection(1, 2, 1, 2);
    w->Command3D6->click();
    EXPECT_FALSE(visibleFlag(w->InputError));
    EXPECT_NE(cell(g, 1, 6), ""); // computed
    struct Case {
        QString clip;
        const char *line;
    } cases[] = {
        {QStringLiteral("12\t18"),
         "Row 1 Bet. Sprin.: \"12 18\" holds a line break or tab between values; enter one value."},
        {QStringLiteral("5\r\n6\r\n"),
         "Row 1 Bet. Sprin.: \"5  6\" holds a line break or tab between values; enter one value."},
        {QStringLiteral("5") + QChar(0) + QStringLiteral("x"), nullptr},
        {QStringLiteral("5\x01"), "Row 1 Bet. Sprin.: \"5<U+0001>\" is not a number."},
        {QStringLiteral("5\x7F"), "Row 1 Bet. Sprin.: \"5<U+007F>\" is not a number."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.clip.toStdString());
        pasteCell(1, 2, c.clip);
        g->setSelection(1, 2, 1, 2);
        w->Command3D6->click();
        EXPECT_TRUE(visibleFlag(w->InputError));
        if (c.line)
            EXPECT_EQ(w->InputError->caption().toStdString(), c.line);
        EXPECT_TRUE(w->InputError->caption().startsWith("Row 1 Bet. Sprin."));
        noControl();
    }
}

// A paste that brings a tab or a line end before its value is that value. A
// text that is no number is quoted as typed, in any script, a character that
// shows nothing by its code; a cell of the spacing table keeps what was typed.
TEST_F(PizraducdTest, ALeadingTabIsTakenAndARefusalQuotesWhatWasTyped) {
    shared().SelectedModel = "";
    shared().UnitSystem = 0;
    pizraducd *w = open();
    w->mamt->setText("TAB");
    paste(w->yy, QStringLiteral("\t1"));
    EXPECT_FALSE(visibleFlag(w->InputError));
    EXPECT_EQ(cell(w->Grid2, 1, 1), " 2");
    paste(w->lahz, QStringLiteral("\r\n2.5"));
    paste(w->spic, QStringLiteral("\n1.2"));
    w->Grid2->clickCell(2, 0);
    paste(w->Text3, QStringLiteral("10"));
    w->SSCommand11->click();
    EXPECT_FALSE(visibleFlag(w->InputError));
    ASSERT_EQ(OwnTestFile().read().count(), 1);
    const RadialTestRecord saved = OwnTestFile().read().record(1);
    EXPECT_EQ(Trim(saved.get(TestCanSpacingX10)), "10");
    EXPECT_EQ(Trim(saved.get(TestPressure)), "2.5");
    EXPECT_EQ(Trim(saved.get(TestDischarge)), "1.2");

    w->Command3D9->click(); // the entry's "Calculate": the spacing table opens
    ASSERT_TRUE(visibleFlag(w->Panel3D4));
    Grid *g = w->Grid1;
    struct Case {
        TextBox *box;             // nullptr: the table's first spacing cell, through its editor
        const char *typed, *line; // UTF-8
    } cases[] = {
        {nullptr, "\u0661\u0662", "Row 1 Bet. Sprin.: \"\u0661\u0662\" is not a number."},
        {nullptr, "\t12", nullptr},
        {w->yy, " \u00A010", "Cans Spacings m: \"<U+00A0>10\" is not a number."},
        {w->spic, "1.2\u0301", "Discharge (m3/h): \"1.2<U+0301>\" is not a number."},
        {w->scl, "\uFE0F10", "SC Share (%): \"<U+FE0F>10\" is not a number."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        g->clickCell(1, 3);
        paste(w->Text1, QStringLiteral("8"));
        g->clickCell(1, 2);
        paste(w->Text1, c.box ? QStringLiteral("5") : typed);
        if (c.box)
            paste(c.box, typed);
        EXPECT_EQ(c.box ? c.box->text() : g->TextMatrix(1, 2), typed);
        g->setSelection(1, 2, 1, 2);
        w->Command3D6->click();
        EXPECT_EQ(visibleFlag(w->InputError) ? w->InputError->caption() : QString(),
                  QString::fromUtf8(c.line ? c.line : ""));
        EXPECT_EQ(c.box ? c.box->text() : g->TextMatrix(1, 2), typed);
        if (c.box) // the box is put right for the next case
            paste(c.box, c.box == w->spic ? QStringLiteral("1.2") : QStringLiteral("1"));
    }
}

// A record of the own tests overwritten with NUL bytes or blanks, or with its
// type alone blanked, is no test: the tests after it are listed all the same,
// a save is listed after them, and a delete keeps every other test.
TEST_F(PizraducdTest, ABlankOwnRecordHidesNoTest) {
    const struct {
        const char *what;
        std::function<void(std::string &)> blank; // record 2's bytes
    } cases[] = {
        {"NUL bytes", [](std::string &b) { b.assign(kRecordLength, '\0'); }},
        {"blanks", [](std::string &b) { b.assign(kRecordLength, ' '); }},
        {"a blank type",
         [](std::string &b) { b.replace(TestTypeName.pos - 1, TestTypeName.width, 9, ' '); }},
    };
    shared().SelectedModel = "";
    QDir().mkpath(tmp.filePath("user"));
    const std::string path = tmp.filePath("user/self.rad").toStdString();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Forms::unload("pizraducd");
        clearMessages();
        std::string two = ownRecord("A2", "N2", 12).bytes();
        c.blank(two);
        writeBytes(QString::fromStdString(path),
                   ownRecord("A1", "N1", 11).bytes() + two + ownRecord("A3", "N3", 13).bytes());
        pizraducd *w = open();
        Grid *g5 = w->Grid5;
        ASSERT_EQ(g5->Rows(), 3);
        EXPECT_EQ(cell(g5, 1, 0), "A1");
        EXPECT_EQ(cell(g5, 2, 0), "A3");
        EXPECT_EQ(cell(g5, 2, 6), " 3");
        g5->clickCell(2, 1);
        EXPECT_EQ(text(w->piot), "N3");

        w->mamt->setText("NEW");
        w->SSCommand11->click();
        ASSERT_EQ(g5->Rows(), 4);
        EXPECT_EQ(cell(g5, 3, 0), "NEW");
        EXPECT_EQ(cell(g5, 3, 6), " 4");

        g5->clickCell(1, 1); // A1
        w->SSCommand12->click();
        ASSERT_EQ(g5->Rows(), 3);
        EXPECT_EQ(cell(g5, 1, 0), "A3");
        EXPECT_EQ(cell(g5, 2, 0), "NEW");
        EXPECT_TRUE(lastMessages().isEmpty()) << lastMessages()[0].text.toStdString();
        // The blanked record moved up with the rest, what it held kept.
        const TestFileContents own = OwnTestFile().read();
        ASSERT_EQ(own.count(), 4);
        EXPECT_EQ(own.record(1).bytes(), two);
    }
}

TEST_F(PizraducdTest, DeleteRefusesARowAnotherCopyOfTheProgramHasChanged) {
    shared().SelectedModel = "";
    writeFile("user/self.rad", {ownRecord("ONE", "3.5", 12), ownRecord("TWO", "3.5", 13)});
    pizraducd *w = open();
    ASSERT_EQ(cell(w->Grid5, 2, 0), "TWO");
    ASSERT_TRUE(OwnTestFile().remove(1).ok); // the other copy deletes "ONE"

    w->Grid5->clickCell(2, 1);
    w->SSCommand12->click();
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_TRUE(lastMessages()[0].text.contains("No test was deleted"));
    EXPECT_EQ(cell(w->Grid5, 1, 0), "TWO"); // the list is read again
    EXPECT_EQ(w->Grid5->Rows(), 2);
    EXPECT_EQ(OwnTestFile().read().record(1).typeName(TypeField::Short), "TWO");
}

TEST_F(PizraducdTest, EntryGridEditorStopsAtTheLastCan) {
    shared().SelectedModel = "";
    pizraducd *w = open();
    w->Grid2->clickCell(2, 98);
    typeInto(w->Text3, "4 ");
    EXPECT_EQ(w->Grid2->Col(), 99);
    typeInto(w->Text3, "3 ");
    EXPECT_EQ(cell(w->Grid2, 2, 98), "4 ");
    EXPECT_EQ(cell(w->Grid2, 2, 99), "3 ");
    EXPECT_EQ(w->Grid2->Col(), 99);
}

TEST_F(PizraducdTest, ArchiveFileIsListedAndImportedWithItsConversions) {
    // A folder name long enough to take the path past 50 characters.
    const QString folder = tmp.filePath("archives of the field station, season two");
    QDir().mkpath(folder);
    ArchiveProfileRecord noCans = ArchiveProfileRecord::fromBytes(archiveRecord("NOCANS", "250"));
    noCans.set(ArchiveCanCount, "");
    std::string bytes = archiveRecord("ARCH-1", "250") + archiveRecord("ARCH-2", "300") +
                        noCans.bytes() + std::string(500, ' ') + std::string(250, 'x');
    writeBytes(QDir(folder).filePath("field.prf"), bytes);
    writeBytes(QDir(folder).filePath("notes.txt"), "");

    handModel("178", "zradus", "2");
    pizraducd *w = open();
    RadialTestRecord before = RadialTestRecord::fromBytes(shared().DistributionRecord.str());
    w->SSCommand13->click();
    EXPECT_TRUE(visibleFlag(w->SSPanel6));
    ASSERT_TRUE(w->Dir2->setPath(folder));
    ASSERT_EQ(w->File2->listCount(), 1);
    EXPECT_EQ(w->File2->list(0), "field.prf");
    w->File2->chooseFile(0);

    const std::string path = QDir(folder).filePath("field.prf").toStdString();
    ASSERT_GT(path.size(), 50u);
    EXPECT_FALSE(visibleFlag(w->SSPanel6));
    EXPECT_TRUE(visibleFlag(w->SSPanel4));
    EXPECT_EQ(w->SSPanel4->caption().toStdString(), path + "  Archive");
    Grid *g4 = w->Grid4;
    EXPECT_EQ(g4->Rows(), 4); // three listed tests; the blank model ends the list
    EXPECT_EQ(cell(g4, 1, 1), "NOZZLE-ABCDEFGHI");
    EXPECT_EQ(cell(g4, 1, 2), "2.5");
    EXPECT_EQ(cell(g4, 2, 2), "3.0");

    g4->clickCell(1, 1);
    EXPECT_FALSE(visibleFlag(w->SSPanel4));
    EXPECT_EQ(text(w->mamt), "ARCH-1");
    EXPECT_EQ(text(w->piot), "NOZZLE-ABCDEFGHIJK");
    EXPECT_EQ(text(w->lahz), "2.5");
    EXPECT_EQ(Trim(shared().SelectedPressureText.str()), "2.5");
    EXPECT_EQ(text(w->spic), " 1.5");
    EXPECT_EQ(text(w->yy), " 1.5");
    EXPECT_EQ(shared().CanSpacingTimes10.num(), 15);
    EXPECT_EQ(shared().RadialProfile(8).num(), 123);
    const RadialTestRecord rec = RadialTestRecord::fromBytes(shared().DistributionRecord.str());
    EXPECT_EQ(Trim(rec.catchText(7)), "123");
    EXPECT_EQ(Trim(rec.catchText(51)), "");
    EXPECT_EQ(Trim(rec.get(TestLongTypeName)), "ARCH-1");
    EXPECT_EQ(Trim(rec.get(TestDischarge)), "1.5");
    // The archive note, and nothing of the earlier test's notes.
    EXPECT_EQ(Trim(rec.get(TestShortNote)), "calm");
    EXPECT_EQ(Trim(rec.get(TestNotes)), "");
    EXPECT_EQ(Trim(text(w->Text6)), "calm");
    EXPECT_EQ(Trim(rec.get(TestDate)), "05/06/07");
    EXPECT_NE(Trim(before.get(TestNotes)), "");
    EXPECT_TRUE(visibleFlag(w->Panel3D6));
    EXPECT_TRUE(visibleFlag(w->Panel3D4));

    // A whole number of bar completes to ".0" in the shared pressure.
    w->SSCommand13->click();
    w->File2->chooseFile(0);
    g4->clickCell(2, 1);
    EXPECT_EQ(text(w->lahz), "3");
    EXPECT_EQ(Trim(shared().SelectedPressureText.str()), "3.0");

    // A test without a can count has no can spacing: refused, test in hand kept.
    const std::string inHand = shared().DistributionRecord.str();
    clearMessages();
    w->SSCommand13->click();
    w->File2->chooseFile(0);
    g4->clickCell(3, 1);
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_EQ(shared().DistributionRecord.str(), inHand);
}

TEST_F(PizraducdTest, ArchiveImportShowsUSUnitsInUSWindows) {
    writeBytes(tmp.filePath("us.prf"), archiveRecord("ARCH-1", "250"));
    handModel("178", "zradus", "2");
    shared().UnitSystem = 2;
    pizraducd *w = open();
    w->Dir2->setPath(tmp.path());
    w->File2->chooseFile(0);
    w->Grid4->clickCell(1, 1);
    EXPECT_EQ(text(w->lahz), "36.2"); // 2.5 bar
    EXPECT_EQ(text(w->spic), " 6.6"); // 1.5 m3/h in gpm
    EXPECT_EQ(text(w->yy), " 4.92");  // 1.5 m in feet
    EXPECT_NEAR(shared().CanSpacingTimes10.num(), 49.2126, 1e-4);
    // The record in hand keeps the archive's metric values.
    const RadialTestRecord rec = RadialTestRecord::fromBytes(shared().DistributionRecord.str());
    EXPECT_EQ(Trim(rec.get(TestDischarge)), "1.5");
    EXPECT_EQ(Trim(rec.get(TestCanSpacingX10)), "15");
}

TEST_F(PizraducdTest, MissingArchiveFileIsReportedAndNeverCreated) {
    handModel("178", "zradus", "2");
    pizraducd *w = open();
    const QString missing = tmp.filePath("gone/none.prf");
    ASSERT_TRUE(QDir().mkpath(tmp.filePath("gone")));
    QFile f(missing);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    w->Dir2->setPath(tmp.filePath("gone"));
    QFile::remove(missing); // gone between the listing of the folder and the click
    w->File2->chooseFile(0);
    EXPECT_EQ(lastMessages().size(), 1);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(w->Grid4->Rows(), 2);
    EXPECT_EQ(cell(w->Grid4, 1, 0), "");
}

TEST_F(PizraducdTest, BackFollowsTheReturnTag) {
    struct Case {
        const char *tag;
        bool groupWindowShown;
    };
    for (const Case &c : {Case{"cat", true}, Case{"fo3", false}}) {
        SCOPED_TRACE(c.tag);
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        handModel("178", "zradus", "2");
        shared().ReturnTag = c.tag;
        shared().DistributionMode = "16";
        shared().PageNumber = 3;
        pizraducd *w = open();
        w->Command7->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(Forms::isLoaded("pizraducd"));
        EXPECT_EQ(Forms::isLoaded("catalcd"), c.groupWindowShown);
        EXPECT_EQ(Trim(shared().DistributionMode.str()), "1");
        EXPECT_EQ(shared().PageNumber.num(), 0);
    }
}

TEST_F(PizraducdTest, GreenhouseGetsTheFirstSelectedRow) {
    handModel("178", "zradus", "2");
    pizraducd *w = open();
    w->Grid1->setTextMatrix(3, 2, "12");
    w->Grid1->setTextMatrix(3, 3, "18");
    w->Grid1->setTextMatrix(3, 4, "Tria.");
    w->Grid1->setTextMatrix(4, 4, " Tria.");
    w->Grid1->setSelection(3, 2, 5, 2);
    w->SSCommand7->click();
    EXPECT_EQ(shared().ChosenSprinklerSpacing.num(), 12);
    EXPECT_EQ(shared().ChosenLineSpacing.num(), 18);
    EXPECT_EQ(shared().CategoryOrLayout.num(), 1);
    EXPECT_TRUE(Forms::isLoaded("camam"));
    EXPECT_TRUE(Forms::isLoaded("pizraducd"));
    w->Grid1->setSelection(4, 2, 4, 2);
    w->SSCommand7->click();
    EXPECT_EQ(shared().CategoryOrLayout.num(), 0);
}

TEST_F(PizraducdTest, HelpKeepsItsOwnSlotsAndRestoresThePanels) {
    handModel("178", "zradus", "2");
    shared().HelpSavedVisibility(10) = 1; // the lateral window's open tables
    pizraducd *w = open();
    w->Label20->click();
    EXPECT_TRUE(visibleFlag(w->SSPanel7));
    EXPECT_FALSE(w->helptext->text().isEmpty());
    EXPECT_FALSE(visibleFlag(w->Panel3D4));
    EXPECT_FALSE(visibleFlag(w->Panel3D6));
    EXPECT_FALSE(visibleFlag(w->Command7));
    EXPECT_EQ(shared().HelpSavedVisibility(4).num(), 1);
    EXPECT_EQ(shared().HelpSavedVisibility(6).num(), 1);
    EXPECT_EQ(shared().HelpSavedVisibility(2).num(), 0);
    EXPECT_EQ(shared().HelpSavedVisibility(10).num(), 1);
    w->Label21->click();
    EXPECT_FALSE(visibleFlag(w->SSPanel7));
    EXPECT_TRUE(visibleFlag(w->Panel3D4));
    EXPECT_TRUE(visibleFlag(w->Panel3D6));
    EXPECT_FALSE(visibleFlag(w->Panel3D2));
    EXPECT_TRUE(visibleFlag(w->Command7));
}

} // namespace
