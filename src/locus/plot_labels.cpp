/*
 * Formats plot values as label text and reads a precision back from text, with StoppedText writing
 * its numbers through PlotLabel so that they look like the other labels.
 */
#include "locus/plot_labels.h"

#include <algorithm>
#include <limits>
#include <numbers>

#include "engine/numeric_text.h"
#include "locus/locus_curve.h"

std::string PlotLabel(double value, int32_t precision) {
    return FormatSigned(value, precision);
}

std::string StoppedText(const LocusCurve& curve, int32_t precision) {
    if (!curve.stoppedEarly)
        return {};
    switch (curve.kind) {
    case kLocusPolar:
        return "Last angle: " + PlotLabel(curve.lastParameter, precision) + " or " +
               PlotLabel(curve.lastParameter / std::numbers::pi, precision) + "*pi";
    case kLocusParametric:
        return "Last parameter: " + PlotLabel(curve.lastParameter, precision);
    default:
        return {};
    }
}

int32_t PrecisionFromText(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
        ++at;
    // Only one sign is taken: "+-5" stops at the second and gives 0.
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    // One above the 32-bit maximum, the magnitude of the minimum. Holding at it after each digit
    // keeps the next multiplication inside 64 bits: "-9999999999" gives -2147483648, without the
    // minus 2147483647.
    constexpr int64_t kBound = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    int64_t magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        magnitude = magnitude * 10 + (text[at] - '0');
        if (magnitude > kBound)
            magnitude = kBound;
    }
    if (negative)
        return static_cast<int32_t>(-magnitude);
    return static_cast<int32_t>(std::min(magnitude, kBound - 1));
}
