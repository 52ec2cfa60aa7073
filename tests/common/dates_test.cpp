/*
 * Today's date has no fixed value to compare with, so the short form is checked by shape and
 * range, and the ISO form is then rebuilt into the short one.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "common/dates.h"

TEST(Dates, TodayIsDayMonthTwoDigitYear) {
    const std::string d = todayShortDate();
    // Fatal, since the fixed positions read below need all eight characters.
    ASSERT_EQ(d.size(), 8u) << d;
    for (int i : {0, 1, 3, 4, 6, 7})
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(d[i]))) << d;
    EXPECT_EQ(d[2], '/');
    EXPECT_EQ(d[5], '/');
    const int day = std::stoi(d.substr(0, 2));
    const int month = std::stoi(d.substr(3, 2));
    EXPECT_TRUE(day >= 1 && day <= 31) << d;
    EXPECT_TRUE(month >= 1 && month <= 12) << d;
}

TEST(Dates, IsoDateIsTheSameDay) {
    const std::string iso = todayIsoDate(), shortDate = todayShortDate();
    ASSERT_EQ(iso.size(), 10u) << iso;
    EXPECT_EQ(iso[4], '-');
    EXPECT_EQ(iso[7], '-');
    EXPECT_EQ(iso.substr(8, 2) + "/" + iso.substr(5, 2) + "/" + iso.substr(2, 2), shortDate);
}
