#pragma once
// The main/submain window shown offscreen with a stand-in pipe data base,
// typed into as a user would.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include <string>

#include "app/shared_state.h"
#include "mainline/class4_pipe.h"
#include "mainline/haydrcd.h"
#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/msgbox.h"

class HaydrcdTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedState();
        setMessageRecording(true);
        clearMessages();
        savedPipes = Forms::factoryOf("tavlaot");
        Forms::registerForm("tavlaot", [] { return new Form; });
        ASSERT_TRUE(Forms::show("haydrcd"));
        w = Forms::find<haydrcd>("haydrcd");
        ASSERT_NE(w, nullptr);
    }
    void TearDown() override {
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Forms::unregisterForm("tavlaot");
        if (savedPipes)
            Forms::registerForm("tavlaot", savedPipes);
        setMessageRecording(false);
        resetSharedState();
    }
    // A click on the cell, then the text typed key by key.
    void type(int r, int c, const std::string &text) {
        w->Grid1->clickCell(r, c);
        std::string sofar;
        for (char ch : text) {
            sofar += ch;
            w->Txt1->setText(sofar);
        }
    }
    void typeLine(int r, std::initializer_list<const char *> cells) {
        int c = 2;
        for (const char *t : cells) {
            if (*t)
                type(r, c, t);
            ++c;
        }
    }
    // Cells of a line written directly, from column 2 on.
    void setLine(int r, std::initializer_list<const char *> cells) {
        int c = 2;
        for (const char *t : cells)
            w->Grid1->setTextMatrix(r, c++, t);
    }
    // An ideal telescope of one class-4 line of 145 m run, then "Limited
    // Telescope": the table holds that run's segments, ready for a count.
    void limitedTelescopeAfterIdealRun() {
        w->Command3D5->click();
        handOverClass4();
        setLine(1, {"", "145", "20", "0", "1", "10"});
        type(1, 8, "2");
        w->Command3D8->click();
        ASSERT_TRUE(lastMessages().isEmpty());
        w->Command3D6->click();
    }
    // A key pressed on a widget; `text` is what it types.
    static void press(QWidget *on, int key, const QString &text = {},
                      Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QKeyEvent e(QEvent::KeyPress, key, mods, text);
        QCoreApplication::sendEvent(on, &e);
    }
    // Keys typed into the grid's editor, one by one: digits, the point, the
    // minus, Tab ('\t') and Enter ('\r').
    void keys(const std::string &typed) {
        for (char ch : typed)
            press(w->Txt1->editor(),
                  ch >= '0' && ch <= '9' ? Qt::Key_0 + (ch - '0')
                  : ch == '.'            ? Qt::Key_Period
                  : ch == '\t'           ? Qt::Key_Tab
                  : ch == '\r'           ? Qt::Key_Return
                                         : Qt::Key_Minus,
                  QString(QChar(ch)));
    }
    // The count typed key by key into its box after a click on it: Enter
    // ('\r'), digits, and any other character as it is.
    void typeCount(const QString &typed) {
        w->Txt2->click();
        for (QChar ch : typed)
            press(w->Txt2->editor(),
                  ch == QLatin1Char('\r') ? Qt::Key_Return
                  : ch.isDigit()          ? Qt::Key_0 + ch.digitValue()
                                          : Qt::Key_Comma,
                  QString(ch));
    }
    std::string cell(int r, int c) const { return w->Grid1->textMatrixStd(r, c); }
    haydrcd *w = nullptr;
    Forms::Factory savedPipes;
};
