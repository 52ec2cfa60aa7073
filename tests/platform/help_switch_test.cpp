// The help panel's round trip: Help loads the text by unit system and hides
// and remembers the working panels; Exit Help brings the window back.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/datafiles.h"
#include "platform/controls.h"
#include "platform/help_switch.h"

namespace {

// The fixture joins a HelpSwitch to a small window with a control for each way of hiding: always,
// remembered in slots, remembered in text, and on a condition. The test framework builds a new
// fixture for each test, so no flag or remembered value carries over.
class HelpSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The data folder outlives the fixture, so it is read before being replaced and TearDown
        // puts it back.
        saved = dataDir();
        setDataDir(dir.path().toStdString());
        // Both editions share the base name and differ in extension and text, so the box's content
        // tells which one was loaded.
        write("sample.txt", "Metric help\r\nsecond line\r\n");
        write("sample.usa", "US help\r\n");

        help.setLabels(&helpLabel, &exitLabel);
        help.setBox(&box, &holder);
        help.setTextBase([] { return std::string("sample"); });
        help.hideAlways({&picture});
        help.rememberInSlots(memory, 4, {&panel1, &panel2});
        help.rememberInText(&frame, frameField);
        // The lambda reads the member through this, so a test can change the condition after
        // SetUp.
        help.hideShowIf(&conditional, [this] { return showConditional; });
        holder.hide();
        exitLabel.hide();
    }
    void TearDown() override { setDataDir(saved); }
    void write(const char *name, const QByteArray &bytes) {
        QFile f(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir;
    std::string saved;
    // Declared before the controls that take it as parent: members are destroyed in reverse order,
    // so the children go first and the window never deletes them itself.
    QWidget window;
    Label helpLabel{&window, "Help"}, exitLabel{&window, "Exit Help"};
    SSPanel holder{&window};
    TextBox box{&holder, true};
    PictureBox picture{&window}, conditional{&window};
    SSPanel panel1{&window}, panel2{&window};
    Frame frame{&window};
    HelpSwitch help;
    HelpSwitch::Slots memory;
    // Five characters fit "False" exactly, and "True" is padded with one blank.
    FixedText<5> frameField;
    bool showConditional = false;
};

TEST_F(HelpSwitchTest, RoundTripRestoresTheWindowAsItWas) {
    panel2.hide();
    memory(3) = 1; // cleared by Help

    help.showHelp(Variant());
    EXPECT_EQ(box.textBytes(), "Metric help\r\nsecond line\r\n");
    // The window is never shown in this test, so Qt's own isVisible() would be false for its
    // children; the control's flag is checked instead.
    EXPECT_TRUE(holder.visibleFlag());
    EXPECT_FALSE(helpLabel.visibleFlag());
    EXPECT_TRUE(exitLabel.visibleFlag());
    for (Control *c :
         std::initializer_list<Control *>{&picture, &panel1, &panel2, &frame, &conditional})
        EXPECT_FALSE(c->visibleFlag());
    // Slots count from 1 in the order the panels were given: panel1 was showing and gives 1,
    // panel2 was hidden and gives 0. Slot 3 has no panel and drops from 1 to 0.
    EXPECT_EQ(memory(1).num(), 1);
    EXPECT_EQ(memory(2).num(), 0);
    EXPECT_EQ(memory(3).num(), 0);
    EXPECT_EQ(frameField.str(), "True ");

    help.exitHelp();
    EXPECT_FALSE(holder.visibleFlag());
    EXPECT_TRUE(helpLabel.visibleFlag());
    EXPECT_FALSE(exitLabel.visibleFlag());
    EXPECT_TRUE(picture.visibleFlag());
    EXPECT_TRUE(panel1.visibleFlag());
    EXPECT_FALSE(panel2.visibleFlag()); // hidden before Help, hidden after
    EXPECT_TRUE(frame.visibleFlag());
    EXPECT_FALSE(conditional.visibleFlag());                      // its condition does not hold
    EXPECT_EQ(box.textBytes(), "Metric help\r\nsecond line\r\n"); // kept until the next Help

    showConditional = true;
    help.showHelp(Variant(0));
    help.exitHelp();
    EXPECT_TRUE(conditional.visibleFlag());
}

TEST_F(HelpSwitchTest, EveryUsValueReadsTheUsEdition) {
    // The value 1.5 shows that the US edition does not depend on an exact 1 or 2.
    for (double unit : {1.0, 1.5, 2.0}) {
        // Exit Help keeps the text, so without clearing it a later pass could succeed on what an
        // earlier one loaded.
        box.setText("");
        help.showHelp(Variant(unit));
        EXPECT_EQ(box.textBytes(), "US help\r\n") << unit;
        help.exitHelp();
    }
}

// The help text is read, not edited: select-all and typing leave it whole.
TEST_F(HelpSwitchTest, HelpTextIsReadOnlyBoldAtEightPoints) {
    help.showHelp(Variant());
    window.show();
    QApplication::setActiveWindow(&window);
    box.editor()->setFocus();
    for (QKeySequence::StandardKey k : {QKeySequence::SelectAll, QKeySequence::Cut}) {
        const QKeyCombination c = QKeySequence(k)[0];
        QKeyEvent e(QEvent::KeyPress, c.key(), c.keyboardModifiers());
        QCoreApplication::sendEvent(box.editor(), &e);
    }
    // With everything selected, any one of these keys would replace or delete the whole text in an
    // editable box.
    for (int key : {Qt::Key_X, Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Return}) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_X ? "x" : "");
        QCoreApplication::sendEvent(box.editor(), &e);
    }
    EXPECT_EQ(box.textBytes(), "Metric help\r\nsecond line\r\n");
    // The editor's plain text separates lines with \n alone, while textBytes gives the file's
    // \r\n.
    EXPECT_EQ(static_cast<QPlainTextEdit *>(box.editor())->toPlainText(),
              "Metric help\nsecond line\n");
    EXPECT_TRUE(box.editor()->font().bold());
    EXPECT_DOUBLE_EQ(box.editor()->font().pointSizeF(), 8.25);
}

TEST_F(HelpSwitchTest, MissingFileSaysSoInTheBox) {
    help.setTextBase([] { return std::string("nohelp"); });
    help.showHelp(Variant(1));
    EXPECT_NE(box.textBytes().find("\"nohelp.usa\" is not available"), std::string::npos);
    // Help opens even without its file, so Exit Help must be there to lead back.
    EXPECT_TRUE(exitLabel.visibleFlag());
    help.exitHelp();
    EXPECT_TRUE(helpLabel.visibleFlag());
}

} // namespace
