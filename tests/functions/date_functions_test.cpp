/*
 * Tests days, days_of_the_year and weekday, both through formulas and through the functions
 * DayCount, DayOfYear and WeekdayOfDayCount. Days are counted from 1 for the first day of year 1,
 * and the weekday is derived from that count. Every fourth year is a leap year, without the
 * century exception, so the comparison with the standard library calendar is confined to 1901 to
 * 2099. Arguments are checked in the order year, month, day, and the first bad one supplies the
 * message.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/numeric_text.h"
#include "functions/date_functions.h"
#include "functions/function_cases.h"

namespace {

using function_cases::Case;
using function_cases::ExpectCases;
using function_cases::Fails;
using function_cases::NumberOf;

const std::string kYear = "first parameter (year) must be an integer >0";
const std::string kMonth = "second parameter (month) must be an integer between 1 to 12";

// The upper bound in the message is the length of the month in question, so February gives 28 or
// 29 depending on the year.
std::string DayMessage(int monthLength) {
    return "third parameter (day) must be an integer between 1 to " + std::to_string(monthLength);
}

TEST(DateFunctionsTest, CountsAndChecks) {
    // For 2008-06-04 the count is 2007*365 = 732555, plus 501 leap days, plus day 156 of the year:
    // 733212. A wrong number of arguments shares the code E006-05 with the range checks, while a
    // point as argument is refused with E011-01.
    const std::vector<Case> cases = {
        {"days(1,1,1)", "[1]"},
        {"days(2008,6,4)", "[733212]"},
        {"days_of_the_year(2000,12,31)", "[366]"},
        {"days_of_the_year(2007,12,31)", "[365]"},
        {"days_of_the_year(1900,3,1)", "[61]"}, // every fourth year leaps, 1900 too
        {"days(1900,2,29)", "[693669]"},
        {"days(2100,2,29)", "[766719]"},
        {"weekday(2008,6,7)", "[0]"},
        {"days(2007,2,29)", Fails("E006-05", "days", DayMessage(28))},
        {"days(2008,2,30)", Fails("E006-05", "days", DayMessage(29))},
        {"weekday(2008,4,31)", Fails("E006-05", "weekday", DayMessage(30))},
        {"days(2008,1,0)", Fails("E006-05", "days", DayMessage(31))},
        {"days(2008,1,1.5)", Fails("E006-05", "days", DayMessage(31))},
        {"days(2008,13,1)", Fails("E006-05", "days", kMonth)},
        {"days(2008,0,1)", Fails("E006-05", "days", kMonth)},
        {"days_of_the_year(2008,2.5,1)", Fails("E006-05", "days_of_the_year", kMonth)},
        {"days(0,1,1)", Fails("E006-05", "days", kYear)},
        {"days(2008.5,1,1)", Fails("E006-05", "days", kYear)},
        {"weekday(neg(1),1,1)", Fails("E006-05", "weekday", kYear)},
        // The year is checked before the month, the month before the day.
        {"days(0,13,40)", Fails("E006-05", "days", kYear)},
        {"days(1,13,40)", Fails("E006-05", "days", kMonth)},
        {"weekday(2008,6)", Fails("E006-05", "weekday", "parameter count is incorrect")},
        {"days(2008,6,4,1)", Fails("E006-05", "days", "parameter count is incorrect")},
        {"days((1,2),6,4)", Fails("E011-01", "days", "parameter is incorrect")},
    };
    ExpectCases(cases);
}

TEST(DateFunctionsTest, WeekdayIsComputedInItsOwnOrder) {
    // D * 0.14285714285714285, its fractional part times 7: just below the whole number.
    EXPECT_EQ(NumberOf("weekday(2008,6,4)"), 3.9999999999417923);
    CalcSettings settings;
    settings.floatPrecision = 2;
    settings.showSign = false;
    // The small deficit disappears once the number is formatted with this precision.
    EXPECT_EQ(FormatNumber(NumberOf("weekday(2008,6,4)"), settings), "4");
    // 733215 is 7*104745, and here the product comes out whole, so Saturday is exactly 0 and not a
    // value just under 7.
    EXPECT_EQ(NumberOf("weekday(2008,6,7)"), 0.0);
}

// Years up to the 32-bit limit count exactly; a larger year gets the year message rather than
// a count of a wrapped year.
TEST(DateFunctionsTest, HugeYears) {
    // The first two counts lie on either side of 2^31-1 = 2147483647, so the count needs more than
    // 32 bits although the year fits. 4294967297 is 2^32+1, which would wrap to the valid year 1
    // and must be refused instead.
    const std::vector<Case> cases = {
        {"days(5800000,12,31)", "[2118450000]"},
        {"days(5900000,1,1)", "[2154974635]"},
        {"days(2147483647,12,31)", "[784368402066]"},
        {"days_of_the_year(2147483647,12,31)", "[365]"},
        {"days(2147483648,1,1)", Fails("E006-05", "days", kYear)},
        {"weekday(4294967297,1,1)", Fails("E006-05", "weekday", kYear)},
        {"days(100000000000000000000,1,1)", Fails("E006-05", "days", kYear)},
    };
    ExpectCases(cases);
    EXPECT_EQ(DayCount(kMaxDateYear, 12, 31), 784368402066);
    const double weekday = NumberOf("weekday(2147483647,12,31)");
    // Only the range is checked: with a count near 7.8e11 the fraction of the product has fewer
    // accurate digits left.
    EXPECT_GE(weekday, 0.0);
    EXPECT_LT(weekday, 7.0);
}

TEST(DateFunctionsTest, DaysInMonth) {
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(DaysInMonth(2007, m), lengths[m - 1]) << m;
    EXPECT_EQ(DaysInMonth(2008, 2), 29);
    EXPECT_EQ(DaysInMonth(1900, 2), 29);
    EXPECT_EQ(DaysInMonth(2100, 2), 29);
    EXPECT_EQ(DaysInMonth(2001, 2), 28);
    // A month outside 1 to 12 has length 0 and is not an error.
    EXPECT_EQ(DaysInMonth(2008, 0), 0);
    EXPECT_EQ(DaysInMonth(2008, 13), 0);
}

// Against the civil calendar of the standard library, over the years where the leap rules
// agree: the day count moves with the calendar from a known day, and the weekday (Sunday 1 ...
// Friday 6, Saturday 0) lies within 1e-10 below or at the calendar's.
TEST(DateFunctionsTest, AgreesWithTheCivilCalendarFrom1901To2099) {
    using namespace std::chrono;
    // One known pair of date and count ties the two calendars together; other days are compared by
    // their distance from it.
    const sys_days anchor = sys_days{year{2008} / June / 4};
    const int64_t anchorCount = 733212;
    // 1900 and 2100 have no 29 February in the civil calendar but do have one here, so the walk
    // covers the whole years between them.
    for (sys_days day = sys_days{year{1901} / January / 1};
         day <= sys_days{year{2099} / December / 31}; day += days{1}) {
        const year_month_day date{day};
        const int32_t y = static_cast<int>(date.year());
        const int32_t m = static_cast<int>(static_cast<unsigned>(date.month()));
        const int32_t d = static_cast<int>(static_cast<unsigned>(date.day()));
        const int64_t count = DayCount(y, m, d);
        ASSERT_EQ(count, anchorCount + (day - anchor).count()) << y << "-" << m << "-" << d;
        const sys_days yearStart = sys_days{date.year() / January / 1};
        ASSERT_EQ(DayOfYear(y, m, d), (day - yearStart).count() + 1);
        // c_encoding counts Sunday as 0 to Saturday as 6; adding 1 modulo 7 makes Sunday 1 and
        // Saturday 0.
        const double expected = (weekday{day}.c_encoding() + 1) % 7;
        const double weekdayValue = WeekdayOfDayCount(count);
        // The two bounds are deliberately uneven: the value may fall short but never exceed. On a
        // Saturday a product just below a whole number would come out near 7 and fail here.
        ASSERT_LE(weekdayValue, expected) << y << "-" << m << "-" << d;
        ASSERT_GT(weekdayValue, expected - 1e-10) << y << "-" << m << "-" << d;
    }
}

// The same through evaluation, on the first and the last day of every month.
TEST(DateFunctionsTest, EvaluatedDatesAgreeWithTheCivilCalendar) {
    using namespace std::chrono;
    const sys_days anchor = sys_days{year{2008} / June / 4};
    // A step of 7 years keeps the number of evaluated formulas small and still meets leap years,
    // since 7 and 4 share no factor: 1908 is the first.
    for (int y = 1901; y <= 2099; y += 7) {
        for (unsigned m = 1; m <= 12; ++m) {
            const year_month_day_last last{year{y} / month{m} / std::chrono::last};
            // The last day is taken from the civil calendar, so this also checks that the longest
            // valid day of each month is accepted.
            for (unsigned d : {1u, static_cast<unsigned>(last.day())}) {
                const sys_days date = sys_days{year{y} / month{m} / std::chrono::day{d}};
                const std::string text =
                    std::to_string(y) + "," + std::to_string(m) + "," + std::to_string(d);
                EXPECT_EQ(NumberOf("days(" + text + ")"),
                          static_cast<double>(733212 + (date - anchor).count()))
                    << text;
                EXPECT_NEAR(NumberOf("weekday(" + text + ")"), (weekday{date}.c_encoding() + 1) % 7,
                            1e-10)
                    << text;
            }
        }
    }
}

} // namespace
