// COleDateTime: days since 30 December 1899, formatting, differences.
#include <gtest/gtest.h>

#include "framework/COleDateTime.h"

namespace {

TEST(OleDateTime, ValuesFormatAsDatesAndTimes)
{
    struct Case {
        double days;
        const char* expected;  // "%Y-%m-%d %H:%M:%S"
    };
    // The whole-day part counts from day 0 and the fraction is the time of day. For negative
    // values the fraction still counts forward from midnight, so -1.25 is 06:00 of day -1, not
    // 18:00 of day -2.
    const Case cases[] = {
        {0.0, "1899-12-30 00:00:00"},
        {1.5, "1899-12-31 12:00:00"},
        {-1.25, "1899-12-29 06:00:00"},  // before day 0 the time still runs forward
        {-0.5, "1899-12-30 12:00:00"},
        {2.0, "1900-01-01 00:00:00"},
        {25569.0, "1970-01-01 00:00:00"},
        {46368.75, "2026-12-12 18:00:00"},
        {59.9999 / 86400.0, "1899-12-30 00:01:00"},  // to the nearest second
        {0.99999999, "1899-12-31 00:00:00"},
    };
    for (const Case& c : cases) {
        COleDateTime value(c.days);
        EXPECT_EQ(COleDateTime::valid, value.GetStatus());
        EXPECT_STREQ(c.expected, value.Format("%Y-%m-%d %H:%M:%S")) << c.days;
    }
}

TEST(OleDateTime, ZeroDateIsValidAndElapsedTimeShowsTimeOfDayOnly)
{
    COleDateTime zero;
    EXPECT_EQ(COleDateTime::valid, zero.GetStatus());
    EXPECT_STREQ("00:00:00", zero.Format("%H:%M:%S"));
    struct Case {
        int h1, m1, s1, h2, m2, s2;
        const char* elapsed;
    };
    const Case cases[] = {
        {10, 0, 0, 10, 0, 59, "00:00:59"},
        {10, 0, 0, 13, 25, 7, "03:25:07"},
        {23, 59, 59, 0, 0, 1, "00:00:02"},  // across midnight (next day)
    };
    for (const Case& c : cases) {
        COleDateTime start(2026, 12, 12, c.h1, c.m1, c.s1);
        // The end day is the 13th only when the end hour is below the start hour, which is the
        // midnight case: 23:59:59 to 00:00:01 the next day gives two seconds.
        COleDateTime end(2026, 12, c.h2 < c.h1 ? 13 : 12, c.h2, c.m2, c.s2);
        // The difference is a count of days; as a COleDateTime it becomes a moment on day 0 whose
        // time of day is the elapsed time, while that stays under one day.
        COleDateTime elapsed(end - start);
        EXPECT_STREQ(c.elapsed, elapsed.Format("%H:%M:%S")) << c.elapsed;
    }
    COleDateTime a(2026, 1, 1, 0, 0, 0), b(2026, 1, 2, 12, 0, 0);
    EXPECT_DOUBLE_EQ(1.5, b - a);
    // 25 days and one hour formats as 01:00:00 because %H shows the time of day, not the total
    // hours.
    COleDateTime dayLong(25.0 + 1.0 / 24.0);
    EXPECT_STREQ("01:00:00", dayLong.Format("%H:%M:%S")) << "hours start again after 24 hours";
}

TEST(OleDateTime, ImpossibleDatesAreInvalid)
{
    // A 29 February in a non-leap year, month 13, hour 24 and year 99 must each give an invalid
    // status, and formatting an invalid value gives an empty string.
    const int cases[][6] = {
        {2026, 2, 29, 0, 0, 0}, {2026, 13, 1, 0, 0, 0}, {2026, 1, 1, 24, 0, 0}, {99, 1, 1, 0, 0, 0}};
    for (auto& c : cases) {
        COleDateTime value(c[0], c[1], c[2], c[3], c[4], c[5]);
        EXPECT_EQ(COleDateTime::invalid, value.GetStatus()) << c[0] << "-" << c[1] << "-" << c[2] << " " << c[3];
        EXPECT_STREQ("", value.Format("%H"));
    }
    EXPECT_EQ(COleDateTime::valid, COleDateTime(2024, 2, 29, 23, 59, 59).GetStatus());
}

TEST(OleDateTime, CurrentTimeIsLocalTime)
{
    SYSTEMTIME before;
    GetLocalTime(&before);
    COleDateTime now = COleDateTime::GetCurrentTime();
    COleDateTime expected(before.wYear, before.wMonth, before.wDay, before.wHour, before.wMinute, before.wSecond);
    EXPECT_LE(std::abs(now - expected) * 86400.0, 2.0);
    EXPECT_EQ(before.wYear, now.GetYear());
}

}  // namespace
