#pragma once
// COleDateTime: a local date and time as a count of days since
// 30 December 1899 00:00 (the fraction is the time of day). For negative
// values the whole part counts days back and the fraction still runs forward
// from midnight. Values are taken to the nearest second.
#include <windows.h>

#include "framework/CString.h"

// winbase.h defines GetCurrentTime() as a macro for GetTickCount(), which
// would rewrite COleDateTime::GetCurrentTime.
#ifdef GetCurrentTime
#undef GetCurrentTime
#endif

class COleDateTime {
public:
    enum DateTimeStatus { valid = 0, invalid = 1, null = 2 };

    // The zero date (30 December 1899 00:00:00), valid.
    COleDateTime() = default;
    explicit COleDateTime(double days) : m_dt(days) {}
    // An impossible date or time gives an invalid value.
    COleDateTime(int year, int month, int day, int hour, int minute, int second);

    // The local time now, to the second.
    static COleDateTime GetCurrentTime();

    // The difference in days (fractions for the time of day).
    double operator-(const COleDateTime& other) const { return m_dt - other.m_dt; }

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;

    // strftime format of the value (for example "%H:%M:%S"); empty while invalid.
    CString Format(const char* format) const;

    double m_dt = 0.0;
    DateTimeStatus m_status = valid;

private:
    struct Parts {
        int year, month, day, hour, minute, second, weekday, yearday;
    };
    Parts Split() const;
};
