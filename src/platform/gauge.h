#pragma once
// A progress bar that runs from 0 to 100, drawn by us: a sunken frame filled
// from the left in proportion to its value. A value outside 0..100 is not set;
// the bar keeps the one it has.

#include "platform/controls.h"

class Gauge : public Control {
public:
    explicit Gauge(QWidget *parent = nullptr);
    double value() const { return value_; }
    // False, and nothing changes, for a value outside the range.
    bool setValue(double v);
    static constexpr double kMax = 100;

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    double value_ = 0;
};
