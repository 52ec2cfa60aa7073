// Headers that nearly every window file includes, compiled once per build
// for every window library (see cmake/BuildSpeed.cmake). System headers only:
// a change to one of our own headers must not rebuild every window.
#pragma once

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
