#pragma once
// The user's hand on the real windows: clicks on controls shown in the active
// window and not covered, clicks on grid cells, and what the event loop runs
// between two actions.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "app/catalcd.h"
#include "app/shell_fixture.h"
#include "app/vimro.h"
#include "common/datafiles.h"
#include "lateral/hadarrcd.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "user_click.h"

class RoadFixture : public ShellTest {
protected:
    // Windows that unloaded themselves are destroyed.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // Whether a user can reach the control: shown, in the active window and
    // the topmost thing under the pointer at `at` (its centre by default).
    [[nodiscard]] static ::testing::AssertionResult reachable(QWidget *c,
                                                              std::optional<QPoint> at = {}) {
        const std::string what = c->objectName().isEmpty() ? c->metaObject()->className()
                                                           : c->objectName().toStdString();
        if (!c->isVisible())
            return ::testing::AssertionFailure() << what << " is not shown";
        Form *active = Forms::active();
        if (!active || c->window() != active)
            return ::testing::AssertionFailure()
                   << what << " is not in the active window ("
                   << (active ? active->formName().toStdString() : "none") << ")";
        const QPoint centre = at.value_or(c->rect().center());
        QWidget *hit = active->childAt(c->mapTo(active, centre));
        if (hit && hit != c && !c->isAncestorOf(hit))
            return ::testing::AssertionFailure()
                   << what << " is covered by " << hit->metaObject()->className() << " "
                   << hit->objectName().toStdString();
        return ::testing::AssertionSuccess();
    }

    // A user's click on a control that can be reached (see above) at `at`.
    [[nodiscard]] static ::testing::AssertionResult press(QWidget *c,
                                                          std::optional<QPoint> at = {}) {
        if (::testing::AssertionResult r = reachable(c, at); !r)
            return r;
        userClick(c, at.value_or(c->rect().center()));
        settle();
        return ::testing::AssertionSuccess();
    }

    // A click in a box that empties itself when clicked, then the keys (digits
    // and '-') typed one by one.
    [[nodiscard]] static ::testing::AssertionResult type(TextBox *box, const std::string &keys) {
        if (auto r = press(box->editor()); !r)
            return r;
        if (!box->textBytes().empty())
            return ::testing::AssertionFailure() << "the click left \"" << box->textBytes() << "\"";
        QWidget *focus = box->editor();
        for (char k : keys) {
            const int code = k == '-' ? Qt::Key_Minus : Qt::Key_0 + (k - '0');
            QKeyEvent down(QEvent::KeyPress, code, Qt::NoModifier, QString(QChar(k)));
            QKeyEvent up(QEvent::KeyRelease, code, Qt::NoModifier, QString(QChar(k)));
            QCoreApplication::sendEvent(focus, &down);
            QCoreApplication::sendEvent(focus, &up);
            settle();
        }
        if (box->textBytes() != keys)
            return ::testing::AssertionFailure() << "the box reads \"" << box->textBytes() << "\"";
        return ::testing::AssertionSuccess();
    }

    // A fresh start: the menu's "Read First", "Catalog+Calculations", then the
    // group window's "Hydraulic  Analysis": the lateral window with its
    // defaults (an agricultural sprinkler, nozzle 5, 12 m, 1 bar, 200 m).
    hadarrcd *hubLateral() {
        EXPECT_TRUE(Forms::show("vimro"));
        auto *v = Forms::find<vimro>("vimro");
        EXPECT_TRUE(press(v->Label2)); // "Read First"
        EXPECT_TRUE(press(v->Label3)); // "Catalog+Calculations"
        auto *cat = Forms::find<catalcd>("catalcd");
        if (!cat)
            return nullptr;
        EXPECT_TRUE(press(cat->Label17)); // "Hydraulic  Analysis"
        return Forms::find<hadarrcd>("hadarrcd");
    }

    // The centre of a cell of a grid as it is shown.
    static QPoint cellCentre(const Grid *g, int row, int col) {
        QRect cell;
        for (int y = 0; y < g->height(); ++y)
            for (int x = 0; x < g->width(); ++x) {
                int r = -1, c = -1;
                if (g->cellAt(QPoint(x, y), &r, &c) && r == row && c == col)
                    cell |= QRect(x, y, 1, 1);
            }
        EXPECT_FALSE(cell.isNull()) << "cell " << row << ", " << col << " is not shown";
        return cell.center();
    }
    // A click of the mouse on a cell, delivered by the window system (a
    // double click with `twice`).
    static void clickCell(Grid *g, int r, int c, bool twice = false) {
        QWidget *top = g->window();
        const QPoint at = g->mapTo(top, cellCentre(g, r, c));
        if (twice)
            QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
        settle();
    }

    // A click on a grid cell of the active window.
    [[nodiscard]] static ::testing::AssertionResult pressCell(Grid *g, int r, int c) {
        if (!g->isVisible())
            return ::testing::AssertionFailure() << "the grid is not shown";
        if (g->window() != Forms::active())
            return ::testing::AssertionFailure() << "the grid is not in the active window";
        g->clickCell(r, c);
        settle();
        return ::testing::AssertionSuccess();
    }
};

// A road whose own tests and settings go to a per-user folder of its own.
class UserFolderRoad : public RoadFixture {
protected:
    void SetUp() override {
        RoadFixture::SetUp();
        setUserDataDir(path("user"));
    }
    void TearDown() override {
        RoadFixture::TearDown();
        setUserDataDir("");
    }
};
