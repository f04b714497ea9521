#include "locus/plot_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "locus/locus_curve.h"
#include "locus/plot_labels.h"

namespace {

constexpr int32_t t = kAxisMark;
// A label row goes below the X axis only when more than this many pixels remain under the axis.
constexpr int32_t kRoomBelowAxis = 30;
// Extreme values within this share of their axis range from zero get no tick.
constexpr double kTickFreeShare = 0.05;
constexpr int32_t kFaceRings = 5;

void AppendLine(std::vector<PlotPolyline>& lines, PlotInk ink, std::vector<PlotPixel> points) {
    lines.push_back({ink, std::move(points)});
}

// The strokes of the curve: a point with its pen up starts a new stroke, and so does the point
// after one that cannot be placed. A stroke of one point draws nothing and is left out.
std::vector<PlotPolyline> CurveStrokes(const LocusCurve& curve, const PlotMapping& mapping) {
    std::vector<PlotPolyline> strokes;
    PlotPolyline stroke{PlotInk::Curve, {}};
    auto finish = [&] {
        if (stroke.points.size() >= 2)
            strokes.push_back(std::move(stroke));
        stroke = {PlotInk::Curve, {}};
    };
    for (const LocusPoint& point : curve.points) {
        const std::optional<PlotPixel> pixel = mapping.ToPixel(point.x, point.y);
        if (!pixel) {
            finish();
            continue;
        }
        if (point.penUp)
            finish();
        stroke.points.push_back(*pixel);
    }
    finish();
    return strokes;
}

void AppendAxes(std::vector<PlotPolyline>& axes, const PlotMapping& m) {
    AppendLine(axes, PlotInk::Axis, {{m.L - t, m.oy}, {m.R + 3 * t, m.oy}});
    AppendLine(axes, PlotInk::Axis,
               {{m.R + 2 * t + 1, m.oy - t + 1}, {m.R + 3 * t, m.oy}, {m.R + 2 * t, m.oy + t}});
    AppendLine(axes, PlotInk::Axis, {{m.ox, m.T - 3 * t}, {m.ox, m.B + t}});
    AppendLine(axes, PlotInk::Axis,
               {{m.ox - t + 1, m.T - 2 * t - 1}, {m.ox, m.T - 3 * t}, {m.ox + t, m.T - 2 * t}});
}

bool WantsTick(double value, double share) {
    return value > share || value < -share;
}

struct TickContext {
    const PlotMapping& mapping;
    int32_t precision;
    const PlotTextMeasure& measure;
    PlotScene& scene;
};

// The tick of an extreme x and its label, right-aligned on the tick for the maximum and
// left-aligned for the minimum, in a row under the axis when there is room and above it otherwise.
void AppendXTick(TickContext& c, double value, bool alignRight) {
    const PlotMapping& m = c.mapping;
    const std::optional<int32_t> offset = m.OffsetX(value);
    if (!offset)
        return;
    const int32_t p = m.ox + *offset;
    AppendLine(c.scene.axes, PlotInk::Axis, {{p, m.oy - t + 1}, {p, m.oy + t}});
    PlotText label{PlotInk::Label, PlotLabel(value, c.precision), 0, 0};
    const PlotTextSize size = c.measure(label.text);
    label.left = alignRight ? p - size.width : p;
    label.top = m.B - m.oy > kRoomBelowAxis ? m.oy + t + 2 : m.oy - size.height - t - 2;
    c.scene.texts.push_back(std::move(label));
}

// The tick of an extreme y and its label, centred on the tick, on the side of the Y axis that
// faces the wider part of the plot.
void AppendYTick(TickContext& c, double value) {
    const PlotMapping& m = c.mapping;
    const std::optional<int32_t> offset = m.OffsetY(value);
    if (!offset)
        return;
    const int32_t q = m.oy - *offset;
    AppendLine(c.scene.axes, PlotInk::Axis, {{m.ox - t, q}, {m.ox + t, q}});
    PlotText label{PlotInk::Label, PlotLabel(value, c.precision), 0, 0};
    const PlotTextSize size = c.measure(label.text);
    label.top = q - size.height / 2;
    label.left = m.ox > (m.L + m.R) / 2 ? m.ox - size.width - t - 4 : m.ox + t + 4;
    c.scene.texts.push_back(std::move(label));
}

void AppendTicks(TickContext& c, const LocusCurve& curve) {
    const double dx = (curve.xMax - curve.xMin) * kTickFreeShare;
    if (WantsTick(curve.xMax, dx))
        AppendXTick(c, curve.xMax, true);
    if (WantsTick(curve.xMin, dx))
        AppendXTick(c, curve.xMin, false);
    const double dy = (curve.yMax - curve.yMin) * kTickFreeShare;
    if (WantsTick(curve.yMin, dy))
        AppendYTick(c, curve.yMin);
    if (WantsTick(curve.yMax, dy))
        AppendYTick(c, curve.yMax);
}

// The last plotted parameter, centred in the wider of the parts left and right of the Y axis and
// standing on the middle of the taller of the parts above and below the X axis.
void AppendStoppedText(TickContext& c, const LocusCurve& curve) {
    std::string text = StoppedText(curve, c.precision);
    if (text.empty())
        return;
    const PlotMapping& m = c.mapping;
    const PlotTextSize size = c.measure(text);
    const int32_t centre = m.ox - m.L > m.R - m.ox ? (m.L + m.ox) / 2 : (m.ox + m.R) / 2;
    const int32_t bottom = m.oy - m.T > m.B - m.oy ? (m.T + m.oy) / 2 : (m.oy + m.B) / 2;
    c.scene.texts.push_back(
        {PlotInk::StoppedText, std::move(text), centre - size.width / 2, bottom - size.height});
}

// The pixel one step before `to` on the line from `from` (distinct points).
PlotPixel StepBack(PlotPixel from, PlotPixel to) {
    const int64_t dx = int64_t{to.x} - from.x;
    const int64_t dy = int64_t{to.y} - from.y;
    const int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
    const double share = static_cast<double>(steps - 1) / static_cast<double>(steps);
    return {from.x + static_cast<int32_t>(std::lround(share * static_cast<double>(dx))),
            from.y + static_cast<int32_t>(std::lround(share * static_cast<double>(dy)))};
}

void AppendPageFrame(std::vector<PlotPolyline>& frame, int32_t width, int32_t height) {
    for (int32_t i = 0; i < kFaceRings; ++i)
        AppendFrameRect(frame, i, i, width - i, height - i, PlotInk::ButtonFace);
    for (int32_t i = kFaceRings; i < kFaceRings + 2; ++i)
        AppendRect3d(frame, i, i, width - i, height - i, PlotInk::Black, PlotInk::White);
}

} // namespace

PlotPalette MakePlotPalette(uint32_t buttonFace, uint32_t buttonShadow, uint32_t light3d) {
    constexpr auto rgb = [](uint32_t r, uint32_t g, uint32_t b) { return r | g << 8 | b << 16; };
    PlotPalette palette;
    palette.background = rgb(224, 224, 208);
    auto set = [&](PlotInk ink, uint32_t colour) {
        palette.inks[static_cast<size_t>(ink)] = colour;
    };
    set(PlotInk::Curve, rgb(128, 0, 0));
    set(PlotInk::Axis, rgb(0, 0, 0));
    set(PlotInk::Label, rgb(0, 0, 0));
    set(PlotInk::StoppedText, rgb(0, 128, 0));
    set(PlotInk::ButtonFace, buttonFace);
    set(PlotInk::ButtonShadow, buttonShadow);
    set(PlotInk::Light3d, light3d);
    set(PlotInk::Black, rgb(0, 0, 0));
    set(PlotInk::White, rgb(255, 255, 255));
    return palette;
}

PlotScene BuildPlotScene(const LocusCurve& curve, int32_t clientWidth, int32_t clientHeight,
                         int32_t precision, const PlotTextMeasure& measure) {
    PlotScene scene;
    scene.mapping = ComputePlotMapping(curve, clientWidth, clientHeight);
    if (scene.mapping.sound) {
        scene.curve = CurveStrokes(curve, scene.mapping);
        AppendAxes(scene.axes, scene.mapping);
        TickContext context{scene.mapping, precision, measure, scene};
        AppendTicks(context, curve);
        AppendStoppedText(context, curve);
    }
    AppendPageFrame(scene.frame, clientWidth, clientHeight);
    return scene;
}

void AppendRect3d(std::vector<PlotPolyline>& lines, int32_t left, int32_t top, int32_t right,
                  int32_t bottom, PlotInk topLeft, PlotInk bottomRight) {
    if (right - left < 1 || bottom - top < 1)
        return;
    AppendLine(lines, topLeft, {{left, top}, {right - 1, top}});
    AppendLine(lines, topLeft, {{left, top}, {left, bottom - 1}});
    AppendLine(lines, bottomRight, {{right - 1, top}, {right - 1, bottom}});
    AppendLine(lines, bottomRight, {{left, bottom - 1}, {right, bottom - 1}});
}

void AppendFrameRect(std::vector<PlotPolyline>& lines, int32_t left, int32_t top, int32_t right,
                     int32_t bottom, PlotInk ink) {
    if (right - left < 1 || bottom - top < 1)
        return;
    AppendLine(
        lines, ink,
        {{left, top}, {right - 1, top}, {right - 1, bottom - 1}, {left, bottom - 1}, {left, top}});
}

std::vector<PlotPixel> DrawnVertices(const PlotPolyline& line) {
    std::vector<PlotPixel> vertices;
    for (const PlotPixel& point : line.points) {
        if (vertices.empty() || !(vertices.back() == point))
            vertices.push_back(point);
    }
    if (vertices.size() < 2)
        return {};
    const PlotPixel end = vertices.back();
    vertices.pop_back();
    const PlotPixel last = StepBack(vertices.back(), end);
    if (!(last == vertices.back()))
        vertices.push_back(last);
    return vertices;
}
