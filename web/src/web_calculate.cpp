// The calculation of the web page: the same CalculateText as the window and quantora-calc.
#include <string>
#include <string_view>
#include <vector>

#include "locus/locus_curve.h"
#include "output/calculate_text.h"
#include "web_api.h"

namespace {

// Results of the last calculation live at file scope, so the pointers handed to the page outlast
// the call that made them. qw_calculate resets the first four together.
std::string output;
int32_t rulerSize = 0;
bool hasDiagnostic = false;
LocusCurveList curves;
// Flat copies for the page, refilled per request: asking for a second curve overwrites the numbers
// of the first, so the page has to copy them before it asks again.
std::vector<double> curveInfo;
std::vector<double> curvePoints;

CalcSettings SettingsFor(int32_t systemBits, int32_t precision, int32_t optionBits) {
    CalcSettings settings;
    // The setting is an index counted from kMinSystemBits, so the smallest width becomes 0.
    // qw_calculate brings the width into range before calling here.
    settings.systemBitsIndex = systemBits - kMinSystemBits;
    settings.floatPrecision = precision;
    settings.showSign = (optionBits & kWebShowSign) != 0;
    settings.positionLine = (optionBits & kWebPositionLine) != 0;
    settings.breakText = (optionBits & kWebBreakText) != 0;
    settings.formulaBreak = (optionBits & kWebFormulaBreak) != 0;
    // Passes the address of the file's own list, which is how the curves reach qw_curve_count and
    // the two curve getters.
    settings.locusCurves = &curves;
    return settings;
}

} // namespace

int32_t qw_calculate(const char* text, int32_t length, int32_t systemBits, int32_t precision,
                     int32_t optionBits) {
    // Cleared before the status is known, so after return codes 1 and 2 the getters report an
    // empty output, ruler size 0 and no diagnostic instead of the previous results.
    output.clear();
    rulerSize = 0;
    hasDiagnostic = false;
    curves.Clear();
    // A width out of range falls back to the default one. The minimum is added here because
    // SettingsFor subtracts it again, which leaves exactly the default index.
    if (systemBits < kMinSystemBits || systemBits > kMaxSystemBits)
        systemBits = kMinSystemBits + CalcSettings{}.systemBitsIndex;
    CalculationOutput result;
    const CalculationStatus status =
        CalculateText(std::string_view(text, static_cast<size_t>(length)),
                      SettingsFor(systemBits, precision, optionBits), result);
    if (status == CalculationStatus::EmptyText)
        return 1;
    if (status == CalculationStatus::TextHoldsNul)
        return 2;
    // The ruler size marks where the page splits the joined text: 10 ruler bytes and 50 result
    // bytes give an output of 60, with the result starting at offset 10.
    output = result.rulerText + result.resultText;
    rulerSize = static_cast<int32_t>(result.rulerText.size());
    hasDiagnostic = result.hasDiagnostic;
    return 0;
}

const char* qw_output_data() {
    return output.data();
}

int32_t qw_output_size() {
    return static_cast<int32_t>(output.size());
}

int32_t qw_ruler_size() {
    return rulerSize;
}

int32_t qw_has_diagnostic() {
    return hasDiagnostic ? 1 : 0;
}

int32_t qw_curve_count() {
    return curves.Count();
}

const double* qw_curve_info(int32_t index) {
    const LocusCurve& curve = curves.At(index);
    // qw_plot_add reads these ten values back by position, so the order here and there must change
    // together.
    curveInfo = {static_cast<double>(curve.sentence),
                 static_cast<double>(curve.kind),
                 curve.stoppedEarly ? 1.0 : 0.0,
                 curve.lastParameter,
                 curve.xMin,
                 curve.xMax,
                 curve.yMin,
                 curve.yMax,
                 static_cast<double>(curve.removed),
                 static_cast<double>(curve.points.size())};
    return curveInfo.data();
}

const double* qw_curve_points(int32_t index) {
    const LocusCurve& curve = curves.At(index);
    curvePoints.clear();
    // Point i starts at element 3 * i; two points make six doubles.
    curvePoints.reserve(curve.points.size() * 3);
    for (const LocusPoint& point : curve.points) {
        curvePoints.push_back(point.x);
        curvePoints.push_back(point.y);
        curvePoints.push_back(point.penUp ? 1.0 : 0.0);
    }
    return curvePoints.data();
}
