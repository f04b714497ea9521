/*
 * Checks a date given as doubles and turns it into a day of the year, a running day count or a
 * weekday. EvaluateDate is the checked way in; the helpers below it take their integers as they
 * come. The weekday is built on the day count, which in turn is built on the day of the year.
 */
#include "functions/date_functions.h"

#include <cmath>

#include "engine/diagnostics.h"
#include "engine/func_node.h"
#include "engine/numeric_text.h"

namespace {

constexpr ErrorCode kDateCheck{ErrorOrigin::Normal, 5};

bool Fail(const CFuncNode& node, int32_t sentenceIndex, std::string_view message,
          std::string& error) {
    return ReportError(kDateCheck, sentenceIndex, node, message, error);
}

// Each check passes only values that RoundToInt converts exactly.
bool CheckYear(double year) {
    return IsWholeNonNegative(year, true) && year <= kMaxDateYear;
}

} // namespace

int32_t DaysInMonth(int32_t year, int32_t month) {
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return year % 4 == 0 ? 29 : 28;
    default:
        return 0;
    }
}

int32_t DayOfYear(int32_t year, int32_t month, int32_t day) {
    int32_t days = 0;
    // Adds the full months before this one: 1 March 2024 gives 31 + 29 + 1 = 61.
    for (int32_t i = 1; i < month; ++i)
        days += DaysInMonth(year, i);
    return days + day;
}

int64_t DayCount(int32_t year, int32_t month, int32_t day) {
    // Widened before the arithmetic, since 365 times a large year overflows 32 bits. The quotient
    // by 4 counts the leap days of the completed years: 1 January of year 5 is 1460 + 1 + 1 =
    // 1462.
    const int64_t yearsBefore = static_cast<int64_t>(year) - 1;
    return 365 * yearsBefore + yearsBefore / 4 + DayOfYear(year, month, day);
}

double WeekdayOfDayCount(int64_t dayCount) {
    double whole = 0.0;
    const double fraction = std::modf(static_cast<double>(dayCount) * 0.14285714285714285, &whole);
    return fraction * 7.0;
}

bool EvaluateDate(DateResult what, double year, double month, double day, const CFuncNode& node,
                  int32_t sentenceIndex, double& result, std::string& error) {
    if (!CheckYear(year))
        return Fail(node, sentenceIndex, MessageText(DiagMessage::YearMustBePositive), error);
    if (!IsWholeInRange(month, 1, 12))
        return Fail(node, sentenceIndex, MessageText(DiagMessage::MonthMustBeInRange), error);
    const int32_t y = RoundToInt(year);
    const int32_t m = RoundToInt(month);
    // Needs the checked year and month, because the day's upper limit depends on both. For
    // February 2023 it is 28, so day 29 is refused with 28 in the message.
    const int32_t monthLength = DaysInMonth(y, m);
    if (!IsWholeInRange(day, 1, monthLength)) {
        return Fail(node, sentenceIndex,
                    MessageWithNumber(DiagMessage::DayMustBeInRange, monthLength), error);
    }
    const int32_t d = RoundToInt(day);
    switch (what) {
    case DateResult::DayOfYear:
        result = DayOfYear(y, m, d);
        break;
    case DateResult::DayCount:
        result = static_cast<double>(DayCount(y, m, d));
        break;
    case DateResult::Weekday:
        result = WeekdayOfDayCount(DayCount(y, m, d));
        break;
    }
    return true;
}
