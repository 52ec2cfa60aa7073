// A note longer than its label: only whole lines are shown, and while more
// follow below, the last line shown ends in a small arrow that says so.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QScrollBar>
#include <QWidget>

#include "platform/scrolling_label.h"

namespace {

// Whether any pixel of the rectangle differs from the white background.
bool inked(const QImage &img, const QRect &r) {
    for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
            if (img.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}

TEST(ScrollingLabel, ShowsWholeLinesAndMarksWhatFollows) {
    QWidget window;
    ScrollingLabel note(&window);
    note.setBackColor(0xFFFFFF);
    note.setCaption("one\ntwo\nthree\nfour\nfive");
    note.setGeometry(0, 0, 200, 20);
    note.refit();
    const int line = note.bar()->singleStep(); // a line, as the label sets them
    ASSERT_GE(line, QFontMetrics(note.font()).lineSpacing());
    // Room for two lines and a half.
    note.setGeometry(0, 0, 200, 2 * line + line / 2);
    window.resize(220, 3 * line);
    note.refit();
    ASSERT_TRUE(note.scrolls());
    const int textWidth = note.width() - note.bar()->width();
    const auto shown = [&] { return note.grab().toImage(); };
    // The right end of the second line, where the arrow stands, and what lies
    // below the second line.
    const QRect arrow(textWidth - line, line, line, line - 1);
    const QRect below(0, 2 * line, textWidth, note.height() - 2 * line);

    QImage img = shown();
    EXPECT_TRUE(inked(img, QRect(0, 0, textWidth, line - 1))); // "one"
    EXPECT_TRUE(inked(img, arrow));
    EXPECT_FALSE(inked(img, below)) << "a line cut at the label's foot";

    // Scrolled a line at a time to the last line, shown whole, with no arrow.
    EXPECT_EQ(note.bar()->maximum() % line, 0);
    note.bar()->setValue(note.bar()->maximum());
    EXPECT_EQ(note.bar()->value(), 3 * line); // "four" and "five" in view
    img = shown();
    EXPECT_TRUE(inked(img, QRect(0, line, textWidth / 2, line - 1))); // "five"
    EXPECT_FALSE(inked(img, arrow));
    EXPECT_FALSE(inked(img, below));

    // A drag stops at a whole line.
    note.bar()->setValue(line + line / 2 + 1);
    EXPECT_EQ(note.bar()->value() % line, 0);
}

} // namespace
