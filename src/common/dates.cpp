#include "common/dates.h"

#include <ctime>

std::string todayShortDate() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%d/%m/%y", &tm);
    return buf;
}
