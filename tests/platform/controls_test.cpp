// The controls' event rules: change handlers, option and ribbon selection,
// click versus mouse-down, twin clicks and twip geometry.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShortcut>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/twips.h"
#include "user_click.h"

namespace {

void typeChar(QWidget *w, char ch) {
    QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(ch)));
    QCoreApplication::sendEvent(w, &k);
}

TEST(TwipsTest, FifteenTwipsMakeAPixelAt96Dpi) {
    ASSERT_DOUBLE_EQ(twips::perPixelX(), 15.0); // the offscreen screen is 96 dpi
    QWidget parent;
    Label l(&parent);
    l.setTwipsGeometry(240, 720, 2550, 570);
    EXPECT_EQ(l.geometry(), QRect(16, 48, 170, 38));
    EXPECT_DOUBLE_EQ(l.leftTwips(), 240);
    EXPECT_DOUBLE_EQ(l.heightTwips(), 570);
    EXPECT_EQ(vbColor(0xC00000), QColor(0, 0, 0xC0)); // &H00C00000& is blue
}

TEST(TextBoxTest, ChangeRunsAtOnceOnEveryRealChange) {
    for (bool multi : {false, true}) {
        SCOPED_TRACE(multi ? "multi-line" : "single line");
        QWidget parent;
        TextBox box(&parent, multi);
        QStringList seen;
        QObject::connect(&box, &TextBox::Change, [&] { seen << box.text(); });

        box.setText("12");
        ASSERT_EQ(seen, QStringList{"12"}); // ran inside the write
        box.setText("12");                  // the same text: no change
        EXPECT_EQ(seen.size(), 1);
        box.setText(std::string("ab\0cd", 5)); // a NUL ends the text
        EXPECT_EQ(box.text(), "ab");
        box.setText(std::string(5, '\0')); // an untouched fixed text shows empty
        EXPECT_EQ(box.text(), "");
        EXPECT_EQ(seen, (QStringList{"12", "ab", ""}));

        typeChar(box.editor(), '7'); // typing runs it too
        EXPECT_EQ(box.text(), "7");
        EXPECT_EQ(seen.size(), 4);
    }
}

TEST(TextBoxTest, NestedWritesRunInOrder) {
    QWidget parent;
    TextBox a(&parent), b(&parent);
    QStringList log;
    QObject::connect(&a, &TextBox::Change, [&] {
        log << "a:" + a.text();
        b.setText(a.text() + "!");
        log << "a done";
    });
    QObject::connect(&b, &TextBox::Change, [&] { log << "b:" + b.text(); });
    a.setText("x");
    EXPECT_EQ(log, (QStringList{"a:x", "b:x!", "a done"}));
}

TEST(TextBoxTest, KeepsLineBreaksOfAWrittenText) {
    QWidget parent;
    TextBox box(&parent, true);
    box.setText("line 1\r\nline 2\r\n");
    EXPECT_EQ(box.text(), "line 1\r\nline 2\r\n");
    EXPECT_EQ(box.textBytes(), "line 1\r\nline 2\r\n");
}

TEST(TextBoxTest, WindowsTextsComeBackAsTheirBytes) {
    // Degree sign, en dash, euro sign and a right quote of a data file's text.
    const std::string bytes = "20\xB0"
                              "C \x96 5\x80 \x92"
                              "a";
    for (bool multi : {false, true}) {
        QWidget parent;
        TextBox box(&parent, multi);
        box.setText(std::string_view(bytes));
        EXPECT_EQ(box.text(), QString::fromUtf8("20\u00B0C \u2013 5\u20AC \u2019a"));
        EXPECT_EQ(box.textBytes(), bytes);
    }
}

TEST(OptionTest, ProcedureSelectsWithClickButNoMouseDown) {
    QWidget parent;
    SSOption o1(&parent, "one"), o2(&parent, "two");
    int clicks1 = 0, clicks2 = 0, downs2 = 0;
    QObject::connect(&o1, &Control::Click, [&] { ++clicks1; });
    QObject::connect(&o2, &Control::Click, [&] { ++clicks2; });
    QObject::connect(&o2, &Control::MouseDown, [&] { ++downs2; });

    o2.setValue(true);
    EXPECT_TRUE(o2.value());
    EXPECT_EQ(clicks2, 1);
    EXPECT_EQ(downs2, 0);
    o2.setValue(true); // already chosen: nothing runs
    EXPECT_EQ(clicks2, 1);

    userClick(&o1); // the user's choice
    EXPECT_TRUE(o1.value());
    EXPECT_FALSE(o2.value());
    EXPECT_EQ(clicks1, 1);

    userClick(&o2);
    EXPECT_EQ(downs2, 1);
    EXPECT_EQ(clicks2, 2);
    EXPECT_FALSE(o1.value());
}

TEST(RibbonTest, GroupedRibbonsExcludeEachOtherAndMarkingRunsNothing) {
    QWidget parent;
    SSRibbon us(&parent), metric(&parent);
    us.setGroupNumber(1);
    metric.setGroupNumber(1);
    int usClicks = 0;
    QObject::connect(&us, &Control::Click, [&] { ++usClicks; });

    metric.setValue(true);
    us.setValue(true);
    EXPECT_FALSE(metric.value());
    EXPECT_EQ(usClicks, 0);

    userClick(&us); // pressed ribbon of a group stays pressed
    EXPECT_TRUE(us.value());
    EXPECT_EQ(usClicks, 1);
    userClick(&metric);
    EXPECT_TRUE(metric.value());
    EXPECT_FALSE(us.value());
}

TEST(ClickTest, CaptionAndPictureAnswerAlikeAndMouseDownIsSeparate) {
    QWidget parent;
    Image picture(&parent);
    Label caption(&parent, "Read First");
    Label strip(&parent, "no handler");
    int runs = 0, downs = 0;
    onClick({&caption, &picture}, [&] { ++runs; });
    QObject::connect(&caption, &Control::MouseDown, [&] { ++downs; });

    userClick(&caption);
    userClick(&picture);
    userClick(&strip);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(downs, 1);

    // A press released outside the control is no click.
    const QPointF in(2, 2), out(-50, -50);
    QMouseEvent press(QEvent::MouseButtonPress, in, caption.mapToGlobal(in), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, out, caption.mapToGlobal(out), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&caption, &press);
    QCoreApplication::sendEvent(&caption, &release);
    EXPECT_EQ(downs, 2);
    EXPECT_EQ(runs, 2);
}

TEST(ControlTest, OwnVisibilityFlagInsideAHiddenContainer) {
    QWidget window;
    SSPanel panel(&window);
    Label inside(&panel);
    panel.hide();
    EXPECT_TRUE(inside.visibleFlag());
    EXPECT_FALSE(panel.visibleFlag());
    inside.hide();
    panel.show();
    EXPECT_FALSE(inside.visibleFlag());
}

TEST(ScrollAndListTest, WritesFromProceduresRaiseTheirEvents) {
    QWidget parent;
    ScrollBar bar(&parent);
    bar.setMin(0);
    bar.setMax(100);
    int changes = 0;
    QObject::connect(&bar, &ScrollBar::Change, [&] { ++changes; });
    bar.setValue(40);
    bar.setValue(40);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(bar.value(), 40);

    ListBox list(&parent);
    list.addItem("a");
    list.addItem(std::string_view("b\xE9")); // Windows-1252 e acute
    int clicks = 0;
    QObject::connect(&list, &Control::Click, [&] { ++clicks; });
    list.setListIndex(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.text(), QString::fromUtf8("b\xC3\xA9"));
    EXPECT_EQ(list.listCount(), 2);
}

} // namespace

namespace {

TEST(CommandButtonTest, AmpersandCaptionGivesAnAltKeyThatClicks) {
    QWidget window;
    CommandButton square(&window, "&Square");
    window.show();
    int clicks = 0;
    QObject::connect(&square, &Control::Click, [&] { ++clicks; });
    auto *key = square.findChild<QShortcut *>();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->key(), QKeySequence(Qt::ALT | Qt::Key_S));
    emit key->activated();
    EXPECT_EQ(clicks, 1);

    square.setCaption("Square"); // no ampersand: no key
    EXPECT_EQ(square.findChild<QShortcut *>(), nullptr);
}

} // namespace

namespace {

void sendKey(QWidget *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
             bool autoRepeat = false) {
    QKeyEvent k(QEvent::KeyPress, key, mods, QString(), autoRepeat);
    QCoreApplication::sendEvent(w, &k);
}

// Every control that acts as a button answers Enter and Space with the
// handlers of a mouse click, in the order a click runs them; a control with
// no Click handler is no button.
TEST(KeyboardTest, ButtonsAnswerEnterAndSpaceAsAMouseClick) {
    QWidget window;
    Label label(&window, "Help");
    PictureBox picture(&window);
    SSPanel panel(&window);
    SSRibbon ribbon(&window);
    SSCommand command(&window, "Back");
    // An option chosen by the keyboard runs what its press runs.
    OptionButton option(&window, "1");
    Label plain(&window, "caption only");
    TextBox box(&window);

    struct Case {
        Control *control;
        bool button;
    } cases[] = {{&label, true},   {&picture, true}, {&panel, true},  {&ribbon, true},
                 {&command, true}, {&option, true},  {&plain, false}, {&box, false}};
    for (const Case &c : cases) {
        QStringList log;
        if (c.control != &plain) {
            QObject::connect(c.control, &Control::MouseDown, [&] { log << "down"; });
            QObject::connect(c.control, &Control::MouseUp, [&] { log << "up"; });
            QObject::connect(c.control, &Control::Click, [&] { log << "click"; });
        }
        SCOPED_TRACE(c.control->metaObject()->className());
        EXPECT_EQ(c.control->keyboardButton(), c.button);
        EXPECT_EQ(bool(c.control->focusPolicy() & Qt::TabFocus), c.button);
        for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            sendKey(c.control, key);
        // Held keys and Ctrl or Alt with them click nothing.
        sendKey(c.control, Qt::Key_Space, Qt::NoModifier, true);
        sendKey(c.control, Qt::Key_Return, Qt::ControlModifier);
        sendKey(c.control, Qt::Key_A);
        const QStringList once = {"down", "up", "click"};
        EXPECT_EQ(log, c.button ? once + once + once : QStringList());
    }
    // The text box itself never takes the focus: its editor does.
    EXPECT_EQ(box.focusPolicy(), Qt::NoFocus);
}

// The focus frame is painted: a focused control looks different.
TEST(KeyboardTest, FocusedButtonShowsItsFrame) {
    Form window;
    window.setTwipsSize(4000, 3000);
    auto *picture = placeTwips<PictureBox>(&window, 100, 100, 2000, 600);
    auto *label = placeTwips<Label>(&window, 100, 900, 2000, 270, QStringLiteral("Read First"));
    for (Control *c : {static_cast<Control *>(picture), static_cast<Control *>(label)})
        QObject::connect(c, &Control::Click, [] {});
    window.show();
    QApplication::setActiveWindow(&window);
    for (Control *c : {static_cast<Control *>(picture), static_cast<Control *>(label)}) {
        window.setFocus();
        const QImage before = c->grab().toImage();
        c->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(c->hasFocus());
        EXPECT_NE(c->grab().toImage(), before) << c->metaObject()->className();
    }
}

// A disabled control, or a control of a disabled window or of a window under a
// modal one, hears nothing: presses the window system delivers to a text
// box's editor, double clicks, keys and the wheel raise none of its events
// and leave its text as it was.
TEST(DeafTest, DisabledControlsAndWindowsTakeNoInput) {
    Form window;
    window.setTwipsSize(6000, 3000);
    auto *line = placeTwips<TextBox>(&window, 100, 100, 2000, 300);
    auto *area = placeTwips<TextBox>(&window, 100, 600, 2000, 900, true);
    auto *caption = placeTwips<Label>(&window, 2400, 100, 2000, 300, QStringLiteral("Print"));
    QStringList log;
    for (Control *c : {static_cast<Control *>(line), static_cast<Control *>(area),
                       static_cast<Control *>(caption)}) {
        const QString name = c->metaObject()->className();
        QObject::connect(c, &Control::MouseDown, [&log, name] { log << name + " down"; });
        QObject::connect(c, &Control::Click, [&log, name] { log << name + " click"; });
        QObject::connect(c, &Control::DblClick, [&log, name] { log << name + " double"; });
    }
    for (TextBox *b : {line, area}) {
        b->setText("12");
        QObject::connect(b, &TextBox::Change, [&log] { log << "change"; });
        QObject::connect(b, &TextBox::KeyPress, [&log] { log << "key"; });
        // Boxes that empty themselves when clicked, as the windows' boxes do.
        QObject::connect(b, &Control::Click, [b] { b->setText(""); });
    }
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Where the window system delivers a press: the inner widget under it.
    const auto pressEverything = [&] {
        for (QWidget *w : {line->editor(), static_cast<QWidget *>(area->editor()),
                           static_cast<QWidget *>(caption)}) {
            const QPoint at = w->mapTo(&window, w->rect().center());
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {}, at);
            userClick(w); // sent to the widget itself
        }
        for (TextBox *b : {line, area}) {
            QTest::keyClick(b->editor(), Qt::Key_7);
            QWheelEvent wheel(QPointF(2, 2), b->editor()->mapToGlobal(QPointF(2, 2)), {}, {0, -120},
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(b->editor(), &wheel);
        }
    };

    QDialog modal;
    struct Case {
        const char *what;
        std::function<void()> deafen, hear;
    } cases[] = {
        {"each control disabled",
         [&] {
             for (QWidget *c : {static_cast<QWidget *>(line), static_cast<QWidget *>(area),
                                static_cast<QWidget *>(caption)})
                 c->setEnabled(false);
         },
         [&] {
             for (QWidget *c : {static_cast<QWidget *>(line), static_cast<QWidget *>(area),
                                static_cast<QWidget *>(caption)})
                 c->setEnabled(true);
         }},
        {"the window disabled", [&] { window.setEnabled(false); },
         [&] { window.setEnabled(true); }},
        {"a modal window above it",
         [&] {
             modal.setWindowModality(Qt::ApplicationModal);
             modal.show();
         },
         [&] { modal.hide(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.deafen();
        pressEverything();
        EXPECT_EQ(log, QStringList());
        EXPECT_EQ(line->text(), "12");
        EXPECT_EQ(area->text(), "12");
        c.hear();
        log.clear();
    }

    // Enabled again, the same presses are heard: the box's click empties it.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {},
                      line->editor()->mapTo(&window, line->editor()->rect().center()));
    EXPECT_EQ(log, (QStringList{"TextBox down", "TextBox click", "change"}));
    EXPECT_EQ(line->text(), "");
}

} // namespace
