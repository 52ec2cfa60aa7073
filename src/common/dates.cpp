/*
 * Formats the current local time through one shared helper, whose 16-byte buffer holds the longer
 * ten-character form with its terminator.
 */
#include "common/dates.h"

#include <ctime>

namespace {
std::string today(const char *format) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}
} // namespace

std::string todayShortDate() {
    return today("%d/%m/%y");
}

std::string todayIsoDate() {
    return today("%Y-%m-%d");
}
