/*
 * Converts between calendar dates and a day count whose fraction is the time of day. The
 * constructor validates the fields, converts the date with DaysFromCivil and shifts it by
 * kDaysTo1970. Split reverses this, rounding the fraction to whole seconds, and the getters and
 * Format all go through Split.
 */
#include "framework/COleDateTime.h"

#include <cmath>
#include <ctime>

namespace {
// Day 0 of the count is 30 December 1899, which is 25569 days before
// 1 January 1970. Civil-date arithmetic on the proleptic Gregorian calendar.
const long long kDaysTo1970 = 25569;

// Counts days since 1970-01-01, treating March as the first month so the leap day falls at the end
// of the year, in 400-year eras of 146097 days. Example: 1970-01-01 gives y 1969, era 4, yoe 369,
// doy 306, doe 135080, and 584388 + 135080 - 719468 = 0.
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Inverse of DaysFromCivil: 719468 shifts the count to start at 0000-03-01, and the month <= 2
// test moves January and February into the next civil year.
void CivilFromDays(long long z, int& year, int& month, int& day)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<long long>(yoe) + era * 400 + (month <= 2));
}

bool IsLeap(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
}  // namespace

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The 100 to 9999 year range and February's extra day in leap years are checked before any
    // conversion; a rejected value keeps m_dt at 0.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > kMonthDays[month - 1] + (month == 2 && IsLeap(year)) || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59) {
        m_status = invalid;
        return;
    }
    // Example: 1899-12-29 12:00 gives days -1 and time 0.5, stored as -1.5; 1900-01-01 06:00 is
    // stored as 2.25.
    const long long days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kDaysTo1970;
    const double time = (hour * 3600 + minute * 60 + second) / 86400.0;
    // Before day 0 the fraction still counts forward from that day's midnight.
    m_dt = days >= 0 ? days + time : days - time;
}

COleDateTime COleDateTime::GetCurrentTime()
{
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    return COleDateTime(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
}

COleDateTime::Parts COleDateTime::Split() const
{
    double whole = std::trunc(m_dt);
    long long days = static_cast<long long>(whole);
    // The whole part is truncated toward zero and the fraction taken as an absolute value,
    // matching how the constructor stores negative values: -1.5 gives day -1 at 43200 seconds.
    long long seconds = std::llround(std::fabs(m_dt - whole) * 86400.0);
    if (seconds >= 86400) {  // rounded up to the next midnight
        seconds -= 86400;
        days += 1;
    }
    Parts p = {};
    CivilFromDays(days - kDaysTo1970, p.year, p.month, p.day);
    p.hour = static_cast<int>(seconds / 3600);
    p.minute = static_cast<int>(seconds / 60 % 60);
    p.second = static_cast<int>(seconds % 60);
    // 1 January 1970 was a Thursday (weekday 4, Sunday being 0).
    long long unixDays = days - kDaysTo1970;
    // The +11 keeps the result non-negative before 1970, where % can yield negatives; unix day 0
    // gives (0 + 11) % 7 = 4.
    p.weekday = static_cast<int>(((unixDays % 7) + 11) % 7);
    // Counted from 0 for 1 January, as tm_yday expects.
    p.yearday = static_cast<int>(unixDays - DaysFromCivil(p.year, 1, 1));
    return p;
}

int COleDateTime::GetYear() const
{
    return Split().year;
}
int COleDateTime::GetMonth() const
{
    return Split().month;
}
int COleDateTime::GetDay() const
{
    return Split().day;
}
int COleDateTime::GetHour() const
{
    return Split().hour;
}
int COleDateTime::GetMinute() const
{
    return Split().minute;
}
int COleDateTime::GetSecond() const
{
    return Split().second;
}

CString COleDateTime::Format(const char* format) const
{
    if (m_status != valid || !format)
        return CString();
    Parts p = Split();
    std::tm tm = {};
    tm.tm_year = p.year - 1900;
    tm.tm_mon = p.month - 1;
    tm.tm_mday = p.day;
    tm.tm_hour = p.hour;
    tm.tm_min = p.minute;
    tm.tm_sec = p.second;
    tm.tm_wday = p.weekday;
    tm.tm_yday = p.yearday;
    tm.tm_isdst = -1;
    char text[256];
    // Output longer than 255 characters makes strftime return 0, which gives an empty string.
    size_t length = std::strftime(text, sizeof text, format, &tm);
    return CString(text, static_cast<int>(length));
}
