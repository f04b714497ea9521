/*
 * Builds the export name and CSV text of one curve from its current points, so samples that
 * thinning removed are not in the text.
 */
#include "locus/curve_csv.h"

#include <charconv>

#include "compat/std_compat.h"
#include "locus/locus_curve.h"

namespace {

void AppendNumber(std::string& text, double x) {
    char digits[32];
    // The shortest exact form of a double needs at most 24 characters, so 32 hold any value.
    const std::to_chars_result written = compat::to_chars(digits, digits + sizeof digits, x);
    text.append(digits, written.ptr);
}

} // namespace

std::string CurveCsvFileName(int32_t position, const LocusCurve& curve) {
    return std::to_string(position) + "-" + LocusKindWord(curve.kind) + ".csv";
}

std::string CurveCsvText(const LocusCurve& curve) {
    std::string text = "x,y,pen_up\n";
    for (const LocusPoint& point : curve.points) {
        AppendNumber(text, point.x);
        text += ',';
        AppendNumber(text, point.y);
        text += point.penUp ? ",1\n" : ",0\n";
    }
    return text;
}
