// The requirements search's offers as a designer uses them: opened by a
// click anywhere on the row or from the keyboard, with the opened test
// ready to rate the offered layout (a tunnel offer: saying where it is
// rated), and a search without offers saying so.
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/catalcd.h"
#include "app/shared_state.h"
#include "common/vbtext.h"
#include "distribution/pizraducd.h"
#include "integration/layout_check.h"
#include "integration/road_fixture.h"
#include "platform/forms.h"
#include "platform/grid.h"

namespace {

class OffersTest : public RoadFixture {
protected:
    catalcd *openPanel(double units) {
        shared().UnitSystem = units;
        EXPECT_TRUE(Forms::show("catalcd"));
        auto *cat = Forms::find<catalcd>("catalcd");
        EXPECT_TRUE(press(cat->Label15)); // "Define Irrigation Requirements"
        return cat;
    }

    static QWidget *focused() {
        Form *f = Forms::active();
        if (!f)
            return nullptr;
        if (QApplication::activeWindow() != f)
            QApplication::setActiveWindow(f);
        return f->focusWidget();
    }

    static void key(int k) {
        QWidget *w = focused();
        ASSERT_NE(w, nullptr);
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
        QCoreApplication::sendEvent(w, &release);
        settle();
    }
};

// Offer row 1 by every way in: a click on its name (the first column), a
// click on another cell, and Down + Enter from the list. Each opens the
// offer's test with the offered spacing in the first row of its spacing
// table, so one "Calculate" there rates the offered layout. The window rates
// it with its own finer simulation, so its figures may differ from the
// search's by a little; they must be there, for the offered row.
TEST_F(OffersTest, AnOfferOpensFromAnyCellAndFromTheKeyboard) {
    enum class Way { NameCell, OtherCell, Keyboard };
    struct Case {
        double units;
        Way way;
        const char *spacing; // the panel's default spacings, both ways
    } cases[] = {
        {0, Way::NameCell, "3"},
        {0, Way::OtherCell, "3"},
        {0, Way::Keyboard, "3"},
        {2, Way::Keyboard, "10"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way));
        SCOPED_TRACE(c.units);
        catalcd *cat = openPanel(c.units);
        // The keyboard starts in the panel, not on the menu entry it covers.
        ASSERT_NE(focused(), nullptr);
        EXPECT_TRUE(cat->SSPanel3->isAncestorOf(focused()));
        cat->Text4->setText("0");
        ASSERT_TRUE(press(cat->Label21)); // "Search"
        ASSERT_TRUE(cat->Grid4->isVisible());
        EXPECT_FALSE(cat->OfferMessage->isVisible());
        EXPECT_EQ(cat->Grid4->LeftCol(), 0); // the names are in view
        const std::string model = Trim(cat->Grid4->textMatrixStd(1, 0));
        ASSERT_FALSE(model.empty());

        switch (c.way) {
        case Way::NameCell:
            ASSERT_TRUE(pressCell(cat->Grid4, 1, 0));
            break;
        case Way::OtherCell:
            ASSERT_TRUE(pressCell(cat->Grid4, 1, 3));
            break;
        case Way::Keyboard:
            EXPECT_TRUE(cat->SSPanel2->isAncestorOf(focused()));
            key(Qt::Key_Down);
            EXPECT_TRUE(Forms::isLoaded("catalcd"));
            EXPECT_FALSE(Forms::isLoaded("pizraducd"));
            key(Qt::Key_Return);
            break;
        }
        ASSERT_TRUE(Forms::isLoaded("pizraducd"));
        auto *w = Forms::find<pizraducd>("pizraducd");
        EXPECT_EQ(Trim(w->mamt->textBytes()), model);
        EXPECT_EQ(w->Grid1->textMatrixStd(1, 2), c.spacing);
        EXPECT_EQ(w->Grid1->textMatrixStd(1, 3), c.spacing);
        EXPECT_EQ(w->Grid1->textMatrixStd(1, 4), "Squa.");
        EXPECT_EQ(w->Grid1->textMatrixStd(2, 2), "");
        ASSERT_TRUE(press(w->Command3D6)); // "Calculate"
        const std::string cu = Trim(w->Grid1->textMatrixStd(1, 6));
        const std::string du = Trim(w->Grid1->textMatrixStd(1, 7));
        ASSERT_FALSE(cu.empty());
        ASSERT_FALSE(du.empty());
        EXPECT_GT(Val(cu), 0);
        EXPECT_LE(Val(cu), 100);
        EXPECT_GT(Val(du), 0);
        EXPECT_LE(Val(du), 100);
        EXPECT_EQ(shared().OfferSprinklerSpacing.num(), 0); // read once
        Forms::unloadAll();
        settle();
    }
}

// The offer's model, which the test window keeps for its lists, is no text
// of the spacing table: a click on the offered row's first spacing leaves
// it as offered, and "Calculate" then rates the offered row.
TEST_F(OffersTest, AClickOnTheOfferedRowKeepsItsSpacing) {
    catalcd *cat = openPanel(0);
    const std::pair<TextBox *, const char *> boxes[] = {{cat->Text2, "10"},
                                                        {cat->Text3, "10"},
                                                        {cat->Text6, "6"},
                                                        {cat->Text8, "20"},
                                                        {cat->Text4, "85"}};
    for (auto [box, text] : boxes)
        box->setText(text);
    ASSERT_TRUE(press(cat->Label21)); // "Search"
    int offer = 0;
    for (int r = 1; r < cat->Grid4->Rows() && !offer; ++r)
        if (Trim(cat->Grid4->textMatrixStd(r, 0)) == "681" &&
            Trim(cat->Grid4->textMatrixStd(r, 1)) == "3.0")
            offer = r;
    ASSERT_GT(offer, 0);
    ASSERT_TRUE(pressCell(cat->Grid4, offer, 0));
    auto *w = Forms::find<pizraducd>("pizraducd");
    ASSERT_NE(w, nullptr);
    Grid *g = w->Grid1;
    ASSERT_EQ(g->textMatrixStd(1, 2), "10");
    ASSERT_EQ(Trim(w->Text1->textBytes()), "681");

    clickCell(g, 1, 2);
    EXPECT_EQ(g->textMatrixStd(1, 2), "10");
    EXPECT_EQ(g->textMatrixStd(1, 3), "10");
    ASSERT_TRUE(press(w->Command3D6)); // "Calculate"
    EXPECT_FALSE(w->InputError->isVisible());
    for (int c = 5; c <= 8; ++c) {
        EXPECT_GT(Val(g->textMatrixStd(1, c)), 0) << c;
        EXPECT_EQ(Trim(g->textMatrixStd(1, c)).find("--"), std::string::npos) << c;
    }
}

// A tunnel offer was rated in its tunnel, not at spacings of the table: its
// test opens with an empty spacing table, and "Calculate" there computes
// nothing and says where the offer is rated ("Greenhoues", which lays out
// the searched tunnel) and what to type for an open field, never to select
// rows that hold nothing. The word goes with the offer: an open-field offer
// opened next gets its spacing and no word of a tunnel.
TEST_F(OffersTest, ATunnelOffersCalculateSaysWhereItIsRated) {
    for (double units : {0.0, 2.0}) {
        SCOPED_TRACE(units);
        catalcd *cat = openPanel(units);
        ASSERT_TRUE(press(cat->Label19)); // "Select Pattern 1-2": tunnels
        ASSERT_TRUE(press(cat->Label21)); // "Search"
        ASSERT_TRUE(cat->Grid4->isVisible());
        ASSERT_TRUE(pressCell(cat->Grid4, 1, 0));
        auto *w = Forms::find<pizraducd>("pizraducd");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Grid1->textMatrixStd(1, 2), "");
        ASSERT_TRUE(press(w->Command3D6)); // "Calculate"
        for (int c = 5; c <= 8; ++c)
            EXPECT_EQ(w->Grid1->textMatrixStd(1, c), "");
        const std::string note = w->RunNote->caption().toStdString();
        EXPECT_NE(note.find("no row holds a spacing. This offer was rated in its tunnel: press "
                            "\"Greenhoues\"."),
                  std::string::npos)
            << note;
        EXPECT_EQ(note.find("Select"), std::string::npos) << note;
        QList<layout_check::Finding> found;
        layout_check::checkCaption(w->RunNote, found);
        for (const layout_check::Finding &f : found)
            ADD_FAILURE() << f.text().toStdString();
        ASSERT_TRUE(press(w->SSCommand7)); // "Greenhoues"
        EXPECT_TRUE(Forms::isLoaded("camam"));
        Forms::unloadAll();
        settle();

        cat = openPanel(units);
        cat->Text4->setText("0");
        ASSERT_TRUE(press(cat->Label21)); // an open-field search
        ASSERT_TRUE(pressCell(cat->Grid4, 1, 0));
        w = Forms::find<pizraducd>("pizraducd");
        ASSERT_NE(w, nullptr);
        w->Grid1->setTextMatrix(1, 2, ""); // the offered spacing typed away
        w->Grid1->setTextMatrix(1, 3, "");
        ASSERT_TRUE(press(w->Command3D6));
        EXPECT_TRUE(w->RunNote->caption().contains("no row holds a spacing. Type the spacing"));
        Forms::unloadAll();
        settle();
    }
}

// A search that finds nothing says so where the list would be; the next
// search with offers shows the list again.
TEST_F(OffersTest, ASearchWithoutOffersSaysSo) {
    catalcd *cat = openPanel(0);
    ASSERT_TRUE(press(cat->Label19)); // the tunnel layout, one lateral
    cat->Text1->setText("60");        // wider than any wetted diameter
    cat->Text2->setText(".01");
    ASSERT_TRUE(press(cat->Label21)); // "Search"
    EXPECT_TRUE(cat->OfferMessage->isVisible());
    EXPECT_NE(cat->OfferMessage->caption().indexOf("No test meets"), -1);
    EXPECT_FALSE(cat->Grid4->isVisible());

    ASSERT_TRUE(press(cat->Label19)); // back to the open field
    cat->Text2->setText("3");
    cat->Text4->setText("0");
    ASSERT_TRUE(press(cat->Label21));
    EXPECT_FALSE(cat->OfferMessage->isVisible());
    EXPECT_TRUE(cat->Grid4->isVisible());
    EXPECT_FALSE(Trim(cat->Grid4->textMatrixStd(1, 0)).empty());
}

// Every heading and offer of the list shows whole, for the search and the
// CU-only search in both units, and a new search shows the list from the
// sprinkler names again after the user scrolled it sideways.
TEST_F(OffersTest, OffersShowWholeAndOpenOnTheirNames) {
    struct Case {
        double units;
        bool cuOnly;
    } const cases[] = {{0, false}, {2, false}, {0, true}, {2, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cuOnly);
        SCOPED_TRACE(c.units);
        catalcd *cat = openPanel(c.units);
        cat->Text4->setText("0");
        Control *search = c.cuOnly ? static_cast<Control *>(cat->Image1) : cat->Label21;
        ASSERT_TRUE(press(search));
        ASSERT_TRUE(cat->Grid4->isVisible());
        QList<layout_check::Finding> found;
        layout_check::checkGrid(cat->Grid4, found);
        for (const layout_check::Finding &f : found)
            ADD_FAILURE() << f.text().toStdString();

        cat->Grid4->setLeftCol(4);
        ASSERT_TRUE(press(search));
        EXPECT_EQ(cat->Grid4->LeftCol(), 0);
        Forms::unloadAll();
        settle();
    }
}

} // namespace
