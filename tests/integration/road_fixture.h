#pragma once
// The user's hand on the real windows: clicks on controls shown in the active
// window and not covered, clicks on grid cells, and what the event loop runs
// between two actions.

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <optional>
#include <string>

#include "app/shell_fixture.h"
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

    // A user's click: the control must be shown, lie in the active window and
    // be the topmost thing under the pointer. `at` is the point of the control
    // the pointer is on (its centre by default).
    [[nodiscard]] static ::testing::AssertionResult press(QWidget *c,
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
        userClick(c, centre);
        settle();
        return ::testing::AssertionSuccess();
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
