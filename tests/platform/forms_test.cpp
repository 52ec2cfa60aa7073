// The window registry: load, show, hide, unload by name and the activation
// rules every window relies on.
#include <QApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/forms.h"
#include "platform/msgbox.h"

namespace {

struct Counts {
    int load = 0, activate = 0, unload = 0;
};

class CountingForm : public Form {
public:
    explicit CountingForm(Counts &c) : c_(c) {}
    void Form_Load() override { ++c_.load; }
    void Form_Activate() override { ++c_.activate; }
    void Form_Unload() override { ++c_.unload; }

private:
    Counts &c_;
};

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setMessageRecording(true);
        clearMessages();
        Forms::registerForm("first", [this] { return new CountingForm(a); });
        Forms::registerForm("second", [this] { return new CountingForm(b); });
        Forms::registerForm("third", [this] { return new CountingForm(c); });
    }
    void TearDown() override {
        Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char *n : {"first", "second", "third"})
            Forms::unregisterForm(n);
        setMessageRecording(false);
    }
    Counts a, b, c;
};

TEST_F(FormsTest, LoadRunsFormLoadOnceAndShowActivates) {
    Form *f = Forms::load("first");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(Forms::load("FIRST"), f); // names compare without case
    EXPECT_EQ(a.load, 1);
    EXPECT_EQ(a.activate, 0); // loaded, not shown
    EXPECT_TRUE(Forms::show("first"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(a.activate, 1);
    EXPECT_TRUE(Forms::show("first")); // already the active window: nothing runs
    EXPECT_EQ(a.activate, 1);
    EXPECT_EQ(a.load, 1);
    EXPECT_EQ(Forms::find<CountingForm>("first"), f);
}

TEST_F(FormsTest, ActivationFollowsTheWindowsOfThisProgram) {
    Forms::show("first");
    Forms::show("second");
    EXPECT_EQ(Forms::active()->formName(), "second");
    EXPECT_EQ(a.activate, 1);
    EXPECT_EQ(b.activate, 1);

    // The window above unloads itself: the one beneath regains the focus.
    Forms::unload("second");
    EXPECT_EQ(b.unload, 1);
    EXPECT_EQ(a.activate, 2);
    EXPECT_EQ(Forms::active()->formName(), "first");

    // Showing another window and bringing this one back activates it again.
    Forms::show("third");
    Forms::show("first");
    EXPECT_EQ(a.activate, 3);

    // Hiding a window that is not the active one activates nothing.
    Forms::hide("third");
    EXPECT_EQ(a.activate, 3);

    // Hiding the active one hands activation to the most recent one still shown.
    Forms::show("second");
    Forms::hide("second");
    EXPECT_EQ(a.activate, 4);
}

TEST_F(FormsTest, OwnMessageBoxAndSystemEchoesDoNotActivate) {
    Form *f = Forms::load("first");
    Forms::show(f);
    msgBox("A message", "Title");
    Forms::noteSystemActivation(f); // the window system reports the focus back
    EXPECT_EQ(a.activate, 1);
    ASSERT_EQ(lastMessages().size(), 1);
    EXPECT_EQ(lastMessages()[0].title, "Title");
}

TEST_F(FormsTest, UnloadRunsOnceAndReloadStartsAfresh) {
    Forms::unload("first"); // not loaded: nothing
    EXPECT_EQ(a.unload, 0);
    Forms::show("first");
    Forms::unload("first");
    Forms::unload("first");
    EXPECT_EQ(a.unload, 1);
    EXPECT_FALSE(Forms::isLoaded("first"));
    EXPECT_EQ(Forms::active(), nullptr);
    Forms::show("first");
    EXPECT_EQ(a.load, 2);
    EXPECT_EQ(a.activate, 2);
}

TEST_F(FormsTest, WindowMayUnloadItselfInsideItsOwnHandler) {
    class SelfClosing : public Form {
    public:
        void Form_Activate() override {
            Forms::unload(this);
            setWindowTitle("still usable until the handler ends");
        }
    };
    Forms::registerForm("selfclosing", [] { return new SelfClosing; });
    Forms::show("first");
    EXPECT_TRUE(Forms::show("selfclosing"));
    EXPECT_FALSE(Forms::isLoaded("selfclosing"));
    EXPECT_EQ(Forms::active()->formName(), "first");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Forms::unregisterForm("selfclosing");
}

TEST_F(FormsTest, UnregisteredWindowSaysItIsNotAvailableYet) {
    EXPECT_FALSE(Forms::isRegistered("nosuchwindow"));
    EXPECT_FALSE(Forms::show("nosuchwindow"));
    EXPECT_EQ(Forms::load("nosuchwindow"), nullptr);
    ASSERT_EQ(lastMessages().size(), 2);
    EXPECT_EQ(lastMessages()[0].text, Forms::notAvailableText());
    EXPECT_TRUE(Forms::isRegistered("Second"));
}

TEST_F(FormsTest, EndProgramGoesThroughTheHandler) {
    int ended = 0;
    Forms::setEndProgramHandler([&] { ++ended; });
    Forms::resetEndRequest();
    Forms::endProgram();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(Forms::endRequested());
    Forms::setEndProgramHandler(nullptr);
    Forms::resetEndRequest();
}

} // namespace

namespace {

// A window as the keyboard meets it: pictures with captions, a caption over
// a picture, a hidden button, a button under a panel, a text box.
class TabWindow : public Form {
public:
    TabWindow() {
        setTwipsSize(9000, 6000);
        entry = placeTwips<PictureBox>(this, 100, 100, 3000, 700);
        caption = placeTwips<Label>(entry, 200, 200, 2000, 270, QStringLiteral("Hydraulic"));
        image = placeTwips<Image>(this, 100, 1000, 3000, 600);
        over = placeTwips<Label>(this, 300, 1150, 2500, 270, QStringLiteral("Read First"));
        hidden = placeTwips<SSCommand>(this, 100, 1800, 1000, 400, QStringLiteral("Hidden"));
        hidden->hide();
        under = placeTwips<SSCommand>(this, 100, 2400, 1000, 400, QStringLiteral("Under"));
        plain = placeTwips<Label>(this, 100, 3000, 1000, 270, QStringLiteral("no handler"));
        box = placeTwips<TextBox>(this, 4000, 100, 1000, 285);
        last = placeTwips<SSCommand>(this, 4000, 600, 1000, 400, QStringLiteral("Last"));
        cover = placeTwips<SSPanel>(this, 0, 2200, 3000, 800);
        for (Control *c : std::initializer_list<Control *>{entry, caption, image, over})
            connect(c, &Control::Click, this, [] {});
    }
    PictureBox *entry;
    Label *caption;
    Image *image;
    Label *over;
    SSCommand *hidden, *under, *last;
    Label *plain;
    TextBox *box;
    SSPanel *cover;
};

std::vector<QWidget *> tabRound(Form &w, bool forward) {
    std::vector<QWidget *> seen;
    for (int i = 0; i < 6; ++i) {
        QKeyEvent k(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier);
        QCoreApplication::sendEvent(w.focusWidget(), &k);
        seen.push_back(w.focusWidget());
    }
    return seen;
}

TEST(TabOrderTest, TabStopsAtWhatAUserSeesInTheWindowsOrder) {
    TabWindow w;
    w.show();
    QApplication::setActiveWindow(&w);
    // The window comes up on its first stop: the picture, not its caption.
    EXPECT_EQ(w.focusWidget(), w.entry);

    // Made order: the picture with its caption, the caption standing over
    // the image, the text box, the last button. Hidden, covered and plain
    // controls are left out.
    const std::vector<QWidget *> made = {w.over,  w.box->editor(), w.last,
                                         w.entry, w.over,          w.box->editor()};
    EXPECT_EQ(tabRound(w, true), made);
    const std::vector<QWidget *> back = {w.over, w.entry, w.last, w.box->editor(), w.over, w.entry};
    EXPECT_EQ(tabRound(w, false), back);

    // A listed order comes first; the panel gone, the button under it is a stop.
    w.setTabOrder({w.last, w.under, w.box});
    w.cover->hide();
    w.last->setFocus();
    const std::vector<QWidget *> listed = {w.under, w.box->editor(), w.entry,
                                           w.over,  w.last,          w.under};
    EXPECT_EQ(tabRound(w, true), listed);
}

TEST(TabOrderTest, KeyboardClickThatHidesOrCoversItsControlMovesTheFocusOn) {
    TabWindow w;
    // "Read First" opens a panel over itself; "Last" hides itself.
    SSPanel menu(&w);
    menu.setGeometry(w.over->geometry().adjusted(-4, -4, 4, 4));
    menu.hide();
    QObject::connect(w.over, &Control::Click, [&] { menu.show(); });
    QObject::connect(w.last, &Control::Click, [&] { w.last->hide(); });
    w.show();
    QApplication::setActiveWindow(&w);

    w.over->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w.over, &enter);
    EXPECT_EQ(w.focusWidget(), w.box->editor());

    w.last->setFocus();
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QCoreApplication::sendEvent(w.last, &space);
    EXPECT_FALSE(w.last->isVisible());
    EXPECT_EQ(w.focusWidget(), w.entry);
}

// Coming back to a window keeps a focus its handler gave on purpose, such as a
// cell editor lying behind its grid; only a window without a focus takes its
// first stop.
TEST(TabOrderTest, ReturningToAWindowKeepsTheFocusItGave) {
    TabWindow w;
    Form other;
    w.show();
    other.show();
    QApplication::setActiveWindow(&w);
    w.under->setFocus(); // under the panel: no stop, but focused by the window
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(&w);
    EXPECT_EQ(w.focusWidget(), w.under);
}

} // namespace
