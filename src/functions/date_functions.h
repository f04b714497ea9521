#pragma once

#include <cstdint>
#include <string>

class CFuncNode;

// Date arithmetic of the normal functions on a calendar whose every fourth year is a leap year,
// with no century exception. It agrees with the civil calendar from 1901 to 2099.

// The largest year the date functions take. Day counts up to it are exact in 64-bit integers
// and in doubles; a larger year is refused with the year message.
inline constexpr int32_t kMaxDateYear = INT32_MAX;

// 31 or 30 days by month, 29 in February of a year divisible by 4 and 28 otherwise; 0 for a
// month outside 1..12.
int32_t DaysInMonth(int32_t year, int32_t month);

// Position of the day within its year, 1 January being 1.
int32_t DayOfYear(int32_t year, int32_t month, int32_t day);

// Days since the start of the calendar, 1 January of year 1 being day 1.
int64_t DayCount(int32_t year, int32_t month, int32_t day);

// The fractional part of dayCount / 7, taken as dayCount * 0.14285714285714285, times 7: 1 for
// Sunday up to 6 for Friday and 0 for Saturday, possibly a little below the whole number.
double WeekdayOfDayCount(int64_t dayCount);

enum class DateResult {
    DayCount,  // days
    DayOfYear, // days_of_the_year
    Weekday,   // weekday
};

// Checks year, month and day in that order (E006-05) and computes the result. Returns false
// after reporting.
bool EvaluateDate(DateResult what, double year, double month, double day, const CFuncNode& node,
                  int32_t sentenceIndex, double& result, std::string& error);
