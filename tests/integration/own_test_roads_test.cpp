// An own distribution test typed in the group window's distribution test,
// saved and taken on as a user takes it: through "Calculate" into the
// greenhouse window, which rates the test just saved; saved again as it
// stands, in either unit, or with the notes changed; the listed tests picked
// by their names; and Delete, which removes the test in hand only.
#include <QApplication>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include "app/catalcd.h"
#include "app/shared_state.h"
#include "common/datafiles.h"
#include "common/vbtext.h"
#include "distribution/pizraducd.h"
#include "distribution/radial_files.h"
#include "greenhouse/camam.h"
#include "integration/road_fixture.h"
#include "platform/forms.h"
#include "platform/grid.h"

using namespace radial;

namespace {

class OwnTestRoad : public UserFolderRoad {
protected:
    static std::string text(const TextBox *b) { return Trim(b->textBytes()); }

    // "Self  Distribution  Test" of the group window in metric (0) or US
    // (1, the sprinklers' gpm) units: the own-test entry with its list.
    pizraducd *openEntry(double units) {
        Forms::unloadAll();
        settle();
        shared().UnitSystem = units;
        shared().SelectedModel = "";
        Forms::show("catalcd");
        settle();
        EXPECT_TRUE(press(Forms::find<catalcd>("catalcd")->Label16));
        auto *w = Forms::find<pizraducd>("pizraducd");
        if (w) {
            QApplication::setActiveWindow(w);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        }
        return w;
    }

    struct Entry {
        const char *type, *nozzle, *pressure, *spacing;
        const char *notes = "calm";
        const char *discharge = "1.2";
    };
    // The boxes and the catches of cans 1 to 5 as typed.
    static void enter(pizraducd *w, const Entry &e) {
        w->mamt->setText(e.type);
        w->piot->setText(e.nozzle);
        w->lahz->setText(e.pressure);
        w->spic->setText(e.discharge);
        w->yy->setText(e.spacing);
        w->Text6->setText(e.notes);
        EXPECT_TRUE(pressCell(w->Grid2, 2, 0));
        for (const char *c : {"5.1", "5.3", "5.0", "4.6", "4.0"})
            w->Text3->setText(text(w->Text3) + c + " ");
    }

    // The saved tests; a delete leaves a free record at the file's end.
    static std::vector<RadialTestRecord> ownTests() {
        std::vector<RadialTestRecord> tests;
        const TestFileContents file = OwnTestFile().read();
        for (int r = 1; r <= file.count(); ++r)
            if (!file.record(r).typeName(TypeField::Short).empty())
                tests.push_back(file.record(r));
        return tests;
    }
    static QString lastMessage() {
        return lastMessages().isEmpty() ? QString() : lastMessages().back().text;
    }
    // The line under the buttons, as shown (empty when hidden).
    static QString line(const pizraducd *w) {
        return w->InputError->isVisible() ? w->InputError->caption() : QString();
    }
    static std::vector<std::string> ownTypes() {
        std::vector<std::string> types;
        for (const RadialTestRecord &r : ownTests())
            types.push_back(r.typeName(TypeField::Short));
        return types;
    }
    // A key pressed where the window system sends it: to the focus.
    static void key(Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        settle();
    }
    // The notes of the test in hand changed to "windy" and saved: a second
    // test, alike in every field the notes leave (and the catches, where
    // asked), is added without a word.
    static void saveWithOtherNotes(pizraducd *w, const std::vector<Field> &alike,
                                   bool catchesAlike) {
        const std::size_t before = ownTests().size();
        ASSERT_GE(before, 1u);
        const RadialTestRecord first = ownTests().back();
        ASSERT_TRUE(press(w->Text6->editor())); // a click empties the notes
        w->Text6->setText("windy");
        clearMessages();
        ASSERT_TRUE(press(w->SSCommand11));
        EXPECT_TRUE(lastMessages().isEmpty()) << lastMessage().toStdString();
        ASSERT_EQ(ownTests().size(), before + 1);
        const RadialTestRecord second = ownTests().back();
        for (Field f : alike)
            EXPECT_EQ(second.get(f), first.get(f)) << f.pos;
        if (catchesAlike)
            EXPECT_EQ(second.catchHalf(), first.catchHalf());
        EXPECT_EQ(Trim(second.get(TestNotes)), "windy");
    }
    // The tests "Trial A", "Trial B" and "Trial C" saved, and the entry
    // opened afresh on their list.
    pizraducd *openThreeTests() {
        pizraducd *w = openEntry(0);
        for (const char *type : {"Trial A", "Trial B", "Trial C"}) {
            enter(w, {type, "4.0", "3.0", "1.5"});
            EXPECT_TRUE(press(w->SSCommand11));
        }
        EXPECT_EQ(ownTests().size(), 3u);
        return openEntry(0);
    }
};

const QString kPickFirst =
    QStringLiteral("Delete: no test is picked; click the test to delete in the list first.");

// Saved, the test is in hand: "Calculate" at 12 x 12 and "Greenhoues" put
// it in both sprinkler boxes, and zone B is rated from its catches.
TEST_F(OwnTestRoad, TheTestJustSavedIsRatedInTheGreenhouse) {
    shared().UnitSystem = 0;
    Forms::show("catalcd");
    settle();
    ASSERT_TRUE(press(Forms::find<catalcd>("catalcd")->Label16)); // "Self  Distribution  Test"
    auto *w = Forms::find<pizraducd>("pizraducd");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Panel3D2->isVisible()); // the own-test entry
    w->mamt->setText("Trial G");
    w->piot->setText("4.0");
    w->lahz->setText("3.0");
    ASSERT_TRUE(pressCell(w->Grid2, 2, 0));
    for (const char *c :
         {"5.1", "5.3", "5.0", "4.6", "4.0", "3.3", "2.5", "1.8", "1.1", "0.6", "0.3"})
        w->Text3->setText(text(w->Text3) + c + " ");
    ASSERT_TRUE(press(w->SSCommand11)); // "Save"
    ASSERT_TRUE(press(w->Command3D9));  // "Calculate" of the entry
    ASSERT_TRUE(pressCell(w->Grid1, 1, 2));
    for (char k : std::string("12 12 s"))
        w->Text1->setText(w->Text1->textBytes() + k);
    ASSERT_TRUE(pressCell(w->Grid1, 1, 2));
    ASSERT_TRUE(press(w->Command3D6)); // "Calculate"
    ASSERT_TRUE(pressCell(w->Grid1, 1, 2));
    ASSERT_TRUE(press(w->SSCommand7)); // "Greenhoues"

    auto *g = Forms::find<camam>("camam");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(text(g->Text15), "Trial G");
    EXPECT_EQ(text(g->Text16), "Trial G");
    ASSERT_TRUE(press(g->Label1[1])); // "Zone B", clear of the catch window
    EXPECT_FALSE(g->ZoneMessage->isVisible()) << g->ZoneMessage->caption().toStdString();
    EXPECT_EQ(text(g->Text17), "3.47"); // mm/h
    EXPECT_EQ(text(g->Text13), "35.4"); // CU
    EXPECT_EQ(text(g->Text14), "6.6");  // DU
    EXPECT_TRUE(lastMessages().isEmpty());
}

// "Save" pressed again and again on an entry saved as it stands stores it
// once, whatever texts the boxes showed it back in: a whole pressure or
// none, a nozzle longer than the list shows, a can spacing of three
// decimals.
TEST_F(OwnTestRoad, SaveAfterSaveStoresOneTest) {
    const Entry cases[] = {
        {"Trial P3", "4.0", "3", "1.5"},
        {"Trial P3", "4.0", "", "1.5"},
        {"Trial P3", "NOZZLE-12345", "3", "1.5"},
        {"Trial P3", "4.0", "3", "1.255"},
    };
    for (const Entry &e : cases) {
        SCOPED_TRACE(std::string(e.nozzle) + " / " + e.pressure + " / " + e.spacing);
        QFile::remove(QString::fromStdString(OwnTestFile().path()));
        pizraducd *w = openEntry(0);
        ASSERT_NE(w, nullptr);
        enter(w, e);
        ASSERT_TRUE(press(w->SSCommand11)); // "Save"
        ASSERT_EQ(ownTests().size(), 1u);
        const RadialTestRecord first = ownTests()[0];
        EXPECT_EQ(text(w->piot), e.nozzle);
        EXPECT_EQ(text(w->lahz), e.pressure);
        EXPECT_EQ(text(w->yy), e.spacing);
        for (int again = 0; again < 2; ++again) {
            clearMessages();
            ASSERT_TRUE(press(w->SSCommand11));
            EXPECT_EQ(lastMessage(), QStringLiteral("This test is already saved as own test No. "
                                                    "1; nothing was added."));
        }
        ASSERT_EQ(ownTests().size(), 1u);
        EXPECT_EQ(ownTests()[0], first);
        EXPECT_EQ(w->Grid5->Rows(), 2);
    }
}

// A US can spacing of 5 ft is stored as 15.23 tenths of a metre, which shows
// as 5 ft again: three saves keep one test, and a test saved from it with
// other notes keeps its numbers.
TEST_F(OwnTestRoad, AUsTestSavesBackAsItsOwnNumbers) {
    pizraducd *w = openEntry(1);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(shared().UnitSystem.num(), 2);
    enter(w, {"Trial U", "4.0", "46", "5"});
    for (int save = 0; save < 3; ++save)
        ASSERT_TRUE(press(w->SSCommand11));
    ASSERT_EQ(ownTests().size(), 1u);
    const RadialTestRecord first = ownTests()[0];
    EXPECT_EQ(Trim(first.get(TestCanSpacingX10)), "15.23");
    EXPECT_EQ(text(w->yy), "5");
    EXPECT_EQ(text(w->lahz), "46");

    saveWithOtherNotes(
        w, {TestCanSpacingX10, TestPressure, TestDischarge, TestNozzle, TestTypeName}, false);
}

// A test saved in one unit and picked in the other shows numbers that save
// back as its own: "Save" adds nothing.
TEST_F(OwnTestRoad, ATestPickedInTheOtherUnitsSavesAsItself) {
    struct Case {
        double savedIn, pickedIn;
        Entry entry;
        const char *pressureShown, *spacingShown;
    } cases[] = {
        {0, 1, {"Trial M", "4.0", "3.0", "1.5"}, "43.5", "4.922"},
        {1, 0, {"Trial U", "4.0", "46", "1.5"}, "3.17", ".4571"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry.type);
        QFile::remove(QString::fromStdString(OwnTestFile().path()));
        pizraducd *w = openEntry(c.savedIn);
        ASSERT_NE(w, nullptr);
        enter(w, c.entry);
        ASSERT_TRUE(press(w->SSCommand11));
        ASSERT_EQ(ownTests().size(), 1u);

        w = openEntry(c.pickedIn);
        ASSERT_NE(w, nullptr);
        clickCell(w->Grid5, 1, 0); // the test's name
        EXPECT_EQ(text(w->lahz), c.pressureShown);
        EXPECT_EQ(text(w->yy), c.spacingShown);
        clearMessages();
        ASSERT_TRUE(press(w->SSCommand11));
        EXPECT_EQ(lastMessage(), QStringLiteral("This test is already saved as own test No. 1; "
                                                "nothing was added."));
        EXPECT_EQ(ownTests().size(), 1u);
    }
}

// A press on a listed test's name picks it, singly or doubly, and "Delete"
// removes the test on show as picked, saying which it was; with no test
// picked it removes none.
TEST_F(OwnTestRoad, APressOnATestsNamePicksItAndDeleteRemovesThatTest) {
    pizraducd *w = openEntry(0);
    ASSERT_NE(w, nullptr);
    for (const char *type : {"Trial A", "Trial B", "Trial C"}) {
        enter(w, {type, "4.0", "3.0", "1.5"});
        ASSERT_TRUE(press(w->SSCommand11));
    }
    ASSERT_EQ(ownTests().size(), 3u);

    w = openEntry(0);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(press(w->SSCommand12)); // "Delete", nothing picked yet
    EXPECT_EQ(ownTests().size(), 3u);
    EXPECT_TRUE(w->InputError->isVisible());

    clickCell(w->Grid5, 2, 0, true); // a double click on "Trial B"
    EXPECT_EQ(text(w->mamt), "Trial B");
    EXPECT_EQ(Trim(shared().DistributionRecordNo.str()), "2");
    clickCell(w->Grid5, 1, 0); // "Trial A"
    EXPECT_EQ(text(w->mamt), "Trial A");
    EXPECT_EQ(w->Grid2->textMatrixStd(2, 0), "5.1");
    EXPECT_EQ(w->Grid5->SelStartRow(), 1);

    ASSERT_TRUE(press(w->SSCommand12));
    const std::vector<RadialTestRecord> left = ownTests();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].typeName(TypeField::Short), "Trial B");
    EXPECT_EQ(left[1].typeName(TypeField::Short), "Trial C");
    EXPECT_TRUE(w->InputError->isVisible());
    EXPECT_EQ(w->InputError->caption(),
              QStringLiteral("Own test No. 1 was deleted: Trial A, nozzle 4.0, 3.0 bar."));
    EXPECT_TRUE(lastMessages().isEmpty()) << lastMessage().toStdString();
}

// Delete removes the test in hand, and then none is: a second press asks
// for a click on a test, as in a window just opened, where it once removed
// the test the highlight fell on.
TEST_F(OwnTestRoad, DeleteTwiceRemovesOneTest) {
    pizraducd *w = openThreeTests();
    ASSERT_NE(w, nullptr);
    clickCell(w->Grid5, 3, 0); // "Trial C", the last row
    ASSERT_EQ(text(w->mamt), "Trial C");
    ASSERT_TRUE(press(w->SSCommand12));
    EXPECT_EQ(line(w), QStringLiteral("Own test No. 3 was deleted: Trial C, nozzle 4.0, 3.0 bar."));
    EXPECT_EQ(text(w->mamt), "");
    ASSERT_TRUE(press(w->SSCommand12));
    EXPECT_EQ(line(w), kPickFirst);
    EXPECT_EQ(ownTypes(), (std::vector<std::string>{"Trial A", "Trial B"}));
    EXPECT_TRUE(lastMessages().isEmpty()) << lastMessage().toStdString();
}

// The arrow keys move the highlight and load nothing: Delete then removes
// no test, naming the test highlighted and the test the boxes show.
TEST_F(OwnTestRoad, DeleteRemovesNoTestTheBoxesDoNotShow) {
    pizraducd *w = openThreeTests();
    ASSERT_NE(w, nullptr);
    clickCell(w->Grid5, 1, 1); // "Trial A"
    key(Qt::Key_Down);
    ASSERT_EQ(w->Grid5->SelStartRow(), 2);
    ASSERT_EQ(text(w->mamt), "Trial A");
    ASSERT_TRUE(press(w->SSCommand12));
    EXPECT_EQ(ownTests().size(), 3u);
    EXPECT_EQ(line(w), QStringLiteral("Delete: the list highlights own test No. 2, Trial B, but "
                                      "the boxes show own test No. 1, Trial A; nothing was "
                                      "deleted. Click the test to delete in the list first."));
    key(Qt::Key_Up); // the highlight back on the test in hand
    ASSERT_TRUE(press(w->SSCommand12));
    EXPECT_EQ(ownTypes(), (std::vector<std::string>{"Trial B", "Trial C"}));
}

// The line naming the test deleted stays until another test comes in hand:
// a listed test picked, "Zov Site" or "Self Testing". A Delete that removes
// nothing, on a list left empty, says so in its place.
TEST_F(OwnTestRoad, TheDeletedLineGoesWhenAnotherTestIsLoaded) {
    pizraducd *w = openThreeTests();
    ASSERT_NE(w, nullptr);
    const auto deleted = [](const char *type) {
        return QStringLiteral("Own test No. 1 was deleted: ") + QLatin1String(type) +
               QStringLiteral(", nozzle 4.0, 3.0 bar.");
    };
    clickCell(w->Grid5, 1, 0);
    ASSERT_TRUE(press(w->SSCommand12));
    ASSERT_EQ(line(w), deleted("Trial A"));
    clickCell(w->Grid5, 1, 0); // "Trial B"
    EXPECT_EQ(line(w), QString());

    ASSERT_TRUE(press(w->SSCommand12));
    ASSERT_EQ(line(w), deleted("Trial B"));
    ASSERT_TRUE(press(w->SSCommand10)); // "Zov Site"
    EXPECT_EQ(line(w), QString());

    ASSERT_TRUE(press(w->Command1)); // "Self Testing"
    enter(w, {"Trial D", "4.0", "3.0", "1.5"});
    ASSERT_TRUE(press(w->SSCommand11)); // saved, and so in hand
    ASSERT_TRUE(press(w->SSCommand12));
    ASSERT_EQ(line(w), QStringLiteral("Own test No. 2 was deleted: Trial D, nozzle 4.0, 3.0 bar."));
    ASSERT_TRUE(press(w->Command1));
    EXPECT_EQ(line(w), QString());

    clickCell(w->Grid5, 1, 0);
    ASSERT_TRUE(press(w->SSCommand12));
    ASSERT_EQ(line(w), deleted("Trial C"));
    ASSERT_TRUE(ownTests().empty());
    ASSERT_TRUE(press(w->SSCommand12));
    EXPECT_EQ(line(w), QStringLiteral("Delete: the list holds no own test to delete."));
    EXPECT_TRUE(lastMessages().isEmpty()) << lastMessage().toStdString();
}

// A field left as the test in hand showed it saves as the file holds it,
// whatever text shows it: a discharge or a can spacing no text of its box
// can save back (2.29 m3/h shows as 10.08 gpm; 1200 gpm, stored as 272.7,
// as the box's cut "1199."; 0.03 ft as .00914 m, below the metric range).
TEST_F(OwnTestRoad, FieldsLeftAsShownSaveAsStored) {
    struct Case {
        double savedIn, pickedIn;
        const char *discharge, *spacing;
        const char *dischargeShown, *spacingShown;
        const char *storedDischarge, *storedSpacing;
    } cases[] = {
        {0, 1, "2.29", "1.5", "10.08", "4.922", "2.29", "15"},
        {1, 1, "100.2", "5", "100.1", "5", "22.77", "15.23"},
        {1, 1, "1200", "5", "1199.", "5", "272.7", "15.23"},
        {1, 0, "4.4", "0.03", "1", ".00914", "1", ".0914"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.discharge) + " / " + c.spacing);
        QFile::remove(QString::fromStdString(OwnTestFile().path()));
        pizraducd *w = openEntry(c.savedIn);
        ASSERT_NE(w, nullptr);
        Entry e{"Trial D", "4.0", "3", c.spacing};
        e.discharge = c.discharge;
        enter(w, e);
        ASSERT_TRUE(press(w->SSCommand11));
        ASSERT_EQ(ownTests().size(), 1u);
        const RadialTestRecord first = ownTests()[0];
        EXPECT_EQ(Trim(first.get(TestDischarge)), c.storedDischarge);
        EXPECT_EQ(Trim(first.get(TestCanSpacingX10)), c.storedSpacing);

        w = openEntry(c.pickedIn);
        ASSERT_NE(w, nullptr);
        clickCell(w->Grid5, 1, 0);
        EXPECT_EQ(text(w->spic), c.dischargeShown);
        EXPECT_EQ(text(w->yy), c.spacingShown);
        saveWithOtherNotes(
            w, {TestDischarge, TestCanSpacingX10, TestPressure, TestNozzle, TestTypeName}, true);
    }
}

// A field changed is read from its box: a pressure typed anew on a test
// picked in the other units is saved as typed there.
TEST_F(OwnTestRoad, AFieldChangedIsReadFromItsBox) {
    pizraducd *w = openEntry(0);
    ASSERT_NE(w, nullptr);
    enter(w, {"Trial E", "4.0", "3", "1.5"});
    ASSERT_TRUE(press(w->SSCommand11));
    w = openEntry(1);
    ASSERT_NE(w, nullptr);
    clickCell(w->Grid5, 1, 0);
    ASSERT_TRUE(type(w->lahz, "58")); // psi
    ASSERT_TRUE(press(w->SSCommand11));
    ASSERT_EQ(ownTests().size(), 2u);
    EXPECT_EQ(Trim(ownTests()[1].get(TestPressure)), "4");
    EXPECT_EQ(ownTests()[1].get(TestDischarge), ownTests()[0].get(TestDischarge));
}

// A catch typed in a can the own-test file does not hold is refused on a
// test in hand as on a new entry, naming the can; a click on a listed test
// empties the cans it does not hold.
TEST_F(OwnTestRoad, ACanBeyondTheSavedOnesIsRefusedAndGoesWithTheNextTest) {
    pizraducd *w = openEntry(0);
    ASSERT_NE(w, nullptr);
    enter(w, {"Trial A", "4.0", "3.0", "1.5"});
    ASSERT_TRUE(press(w->SSCommand11)); // the test in hand
    w->Grid2->setLeftCol(77);           // scrolled there with the scroll bar
    ASSERT_TRUE(pressCell(w->Grid2, 2, 79));
    w->Text3->setText("7");
    ASSERT_EQ(w->Grid2->textMatrixStd(2, 79), "7");
    clearMessages();
    ASSERT_TRUE(press(w->SSCommand11));
    EXPECT_EQ(line(w), QStringLiteral("Can's Meas., can 80: the own-test file holds cans 1 to 71; "
                                      "empty the cans after 71 to save the test: select them and "
                                      "press Delete."));
    EXPECT_TRUE(lastMessages().isEmpty()) << lastMessage().toStdString();
    EXPECT_EQ(ownTests().size(), 1u);

    clickCell(w->Grid5, 1, 0);
    EXPECT_EQ(w->Grid2->textMatrixStd(2, 79), "");
    EXPECT_EQ(w->Grid2->textMatrixStd(2, 0), "5.1");
    EXPECT_EQ(line(w), QString());
    ASSERT_TRUE(press(w->SSCommand11));
    EXPECT_EQ(lastMessage(), QStringLiteral("This test is already saved as own test No. 1; "
                                            "nothing was added."));
}

// An empty pressure is none, not a pressure of 0: the two are two tests,
// as the list shows them.
TEST_F(OwnTestRoad, AnEmptyPressureAndZeroAreTwoTests) {
    pizraducd *w = openEntry(0);
    ASSERT_NE(w, nullptr);
    enter(w, {"Trial Z", "4.0", "", "1.5"});
    ASSERT_TRUE(press(w->SSCommand11));
    ASSERT_TRUE(press(w->Command1)); // "Self Testing": a fresh entry
    enter(w, {"Trial Z", "4.0", "0", "1.5"});
    clearMessages();
    ASSERT_TRUE(press(w->SSCommand11));
    EXPECT_TRUE(lastMessages().isEmpty()) << lastMessage().toStdString();
    ASSERT_EQ(ownTests().size(), 2u);
    EXPECT_EQ(text(w->lahz), "0");
    EXPECT_EQ(Trim(w->Grid5->textMatrixStd(1, 2)), ".0");
    EXPECT_EQ(Trim(w->Grid5->textMatrixStd(2, 2)), "0.0");
}

// In the maker's archive a press on a test's name loads it, as a press on
// its nozzle does.
TEST_F(OwnTestRoad, APressOnAnArchiveTestsNameLoadsIt) {
    pizraducd *w = openEntry(0);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(press(w->SSCommand10)); // "Zov Site"
    ASSERT_TRUE(w->Grid4->isVisible());
    const std::string type = Trim(w->Grid4->textMatrixStd(2, 0));
    ASSERT_FALSE(type.empty());
    clickCell(w->Grid4, 2, 0);
    EXPECT_FALSE(w->SSPanel4->isVisible());
    EXPECT_EQ(text(w->mamt), type);
    EXPECT_EQ(Trim(shared().DistributionRecordNo.str()), "2");
    EXPECT_TRUE(w->Panel3D6->isVisible()); // its radius curve
}

} // namespace
