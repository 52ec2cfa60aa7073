#pragma once
// A caption label for notes whose length the window cannot foresee: it wraps
// its caption at word boundaries across its width and, where the lines are
// more than its height shows, gives itself a vertical scroll bar at its
// right edge, so that every line can be read whole at the label's own size.

#include "platform/controls.h"

class QScrollBar;

class ScrollingLabel : public Label {
    Q_OBJECT
public:
    explicit ScrollingLabel(QWidget *parent = nullptr, const QString &caption = QString());
    // Measures the caption again and shows the bar where it is needed; call
    // after the caption or the font changes.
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
    int textWidth(bool withBar) const;
    int neededHeight(int width) const;
    QScrollBar *bar_;
};
