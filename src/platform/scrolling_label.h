#pragma once
// A caption label for notes whose length the window cannot foresee: it wraps
// its caption at word boundaries across its width and, where the lines are
// more than its height shows, gives itself a vertical scroll bar at its
// right edge, so that every line can be read whole at the label's own size.
// It shows whole lines only; while more lines follow below, the last line
// shown ends in a small arrow pointing down.

#include <QFont>
#include <QSize>
#include <QString>

#include "platform/controls.h"

class QScrollBar;

class ScrollingLabel : public Label {
    Q_OBJECT
public:
    explicit ScrollingLabel(QWidget *parent = nullptr, const QString &caption = QString());
    // Measures the caption again and shows the bar where it is needed. A
    // change of caption, font or size is measured at the next paint or
    // query by itself; a window calls this to have it at once.
    void refit();
    // Where the caption is drawn, in the label's pixels before any scroll:
    // the width left of the bar, as high as the wrapped caption needs.
    QRect textArea() const;
    // The bar is shown: the caption is taller than the label.
    bool scrolls() const;
    QScrollBar *bar() const { return bar_; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;

private:
    // What the bar was last fitted for.
    struct Fitted {
        QString caption;
        QFont font;
        QSize size;
        bool operator==(const Fitted &) const = default;
    };
    Fitted now() const;
    void fitIfChanged() const;
    int textWidth(bool withBar) const;
    int neededHeight(int width) const;
    int lineStep() const;
    int shownHeight() const;
    QScrollBar *bar_;
    mutable Fitted fitted_;
};
