/*
 * Picks a round step for a range of values, lists its multiples with their labels, and adds them
 * to a page's scene as grid lines, axis marks and numbers. AppendGrid must run after the scene has
 * its mapping and other texts, because a number is left out where it would touch a text already
 * placed. Columns come before rows, so a number on the X axis wins over one on the Y axis.
 */
#include "locus/plot_grid.h"

#include <algorithm>
#include <cmath>

#include "engine/numeric_text.h"

namespace {

constexpr int32_t kMaxGridLines = 100;

// Decimals that write every multiple of the step exactly: none from 1 up, one for 0.1 to 0.5...
int32_t StepDecimals(double step) {
    // The small addition keeps a power of ten whose logarithm comes out a hair low from gaining a
    // decimal. A step of 0.5 has the logarithm -0.30, floor -1, and so one decimal.
    const double exponent = std::floor(std::log10(step) + 1e-9);
    return exponent >= 0 ? 0 : static_cast<int32_t>(std::min(-exponent, 320.0));
}

} // namespace

// Rounds the raw step to 1, 2, 5 or 10 times a power of ten: 0.3 is 3 times 0.1 and gives 0.2, 40
// is 4 times 10 and gives 50. Returns 0 when the span is not a positive finite number or the step
// leaves the range of a double.
double GridStep(double span) {
    if (!std::isfinite(span) || !(span > 0))
        return 0;
    const double raw = span / kGridStepsPerAxis;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double share = raw / power;
    const double digit = share < 1.5 ? 1 : share < 3.5 ? 2 : share < 7.5 ? 5 : 10;
    const double step = digit * power;
    return std::isfinite(step) && step > 0 ? step : 0;
}

std::vector<GridLine> GridLines(double low, double high) {
    std::vector<GridLine> lines;
    const double step = GridStep(high - low);
    if (step == 0)
        return lines;
    // From -3 to 7 with step 2, the multiples run from -1 to 3, giving -2, 0, 2, 4 and 6.
    const double first = std::ceil(low / step);
    const double last = std::floor(high / step);
    // a step that the magnitude of the values swallows gives no grid
    if (!std::isfinite(first) || !std::isfinite(last) || last - first > kMaxGridLines ||
        first + 1 == first)
        return lines;
    const int32_t decimals = StepDecimals(step);
    // Counts whole multiples instead of adding up the step, so rounding errors do not pile up. The
    // check above also makes sure that n + 1 differs from n; otherwise the loop would not end.
    for (double n = first; n <= last; ++n) {
        // ceil() can give a negative zero, which is replaced by a plain 0 here.
        const double value = n == 0 ? 0 : n * step;
        lines.push_back({value, FormatSigned(value, decimals)});
    }
    return lines;
}

namespace {

struct TextBox {
    int32_t left, top, right, bottom;

    // The gap applies sideways only; boxes that just touch from above or below do not overlap.
    bool Overlaps(const TextBox& other) const {
        constexpr int32_t gap = 3;
        return left < other.right + gap && other.left < right + gap && top < other.bottom &&
               other.top < bottom;
    }
};

class GridBuilder {
public:
    GridBuilder(PlotScene& scene, const PlotTextMeasure& measure)
        : scene_(scene), m_(scene.mapping), measure_(measure) {
        // Texts already in the scene claim their place before any grid number.
        for (const PlotText& text : scene.texts)
            taken_.push_back(BoxOf(text));
    }

    void Columns() {
        const int32_t oy = m_.ZeroRow();
        for (const GridLine& line : GridLines(m_.ValueX(m_.L), m_.ValueX(m_.R))) {
            const std::optional<int32_t> offset = m_.OffsetX(line.value);
            if (!offset)
                continue;
            const int32_t p = m_.ox + *offset;
            // Rounding to pixels can put a multiple at the very edge just outside the page.
            if (p < m_.L || p > m_.R)
                continue;
            scene_.grid.push_back({PlotInk::Grid, {{p, m_.T}, {p, m_.B + 1}}});
            scene_.axes.push_back(
                {PlotInk::Axis, {{p, oy - kAxisMark / 2}, {p, oy + kAxisMark / 2 + 1}}});
            // Zero keeps its line and mark but gets no number.
            if (line.value == 0)
                continue;
            const PlotTextSize size = measure_(line.label);
            Label(line.label, p - size.width / 2, XLabelTop(m_, size.height), size);
        }
    }

    void Rows() {
        const int32_t ox = m_.ZeroColumn();
        // Pixel rows grow downwards, so the bottom row holds the lowest value; the offset is
        // subtracted below for the same reason.
        for (const GridLine& line : GridLines(m_.ValueY(m_.B), m_.ValueY(m_.T))) {
            const std::optional<int32_t> offset = m_.OffsetY(line.value);
            if (!offset)
                continue;
            const int32_t q = m_.oy - *offset;
            if (q < m_.T || q > m_.B)
                continue;
            scene_.grid.push_back({PlotInk::Grid, {{m_.L, q}, {m_.R + 1, q}}});
            scene_.axes.push_back(
                {PlotInk::Axis, {{ox - kAxisMark / 2, q}, {ox + kAxisMark / 2 + 1, q}}});
            if (line.value == 0)
                continue;
            const PlotTextSize size = measure_(line.label);
            Label(line.label, YLabelLeft(m_, size.width), q - size.height / 2, size);
        }
    }

private:
    TextBox BoxOf(const PlotText& text) const {
        const PlotTextSize size = measure_(text.text);
        return {text.left, text.top, text.left + size.width, text.top + size.height};
    }

    // Drops a number that would collide, while its line and mark stay; an accepted one blocks
    // those that follow.
    void Label(const std::string& text, int32_t left, int32_t top, PlotTextSize size) {
        const TextBox box{left, top, left + size.width, top + size.height};
        for (const TextBox& other : taken_) {
            if (box.Overlaps(other))
                return;
        }
        taken_.push_back(box);
        scene_.texts.push_back({PlotInk::GridLabel, text, left, top});
    }

    PlotScene& scene_;
    const PlotMapping& m_;
    const PlotTextMeasure& measure_;
    std::vector<TextBox> taken_;
};

} // namespace

void AppendGrid(PlotScene& scene, const PlotTextMeasure& measure) {
    if (!scene.mapping.sound)
        return;
    GridBuilder grid(scene, measure);
    grid.Columns();
    grid.Rows();
}
