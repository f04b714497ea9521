#include "locus/plot_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "locus/locus_curve.h"
#include "locus/plot_grid.h"
#include "locus/plot_labels.h"
#include "locus/plot_legend.h"
#include "locus/view_strokes.h"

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
std::vector<PlotPolyline> CurveStrokes(const LocusCurve& curve, const PlotMapping& mapping,
                                       PlotInk ink) {
    std::vector<PlotPolyline> strokes;
    PlotPolyline stroke{ink, {}};
    auto finish = [&] {
        if (stroke.points.size() >= 2)
            strokes.push_back(std::move(stroke));
        stroke = {ink, {}};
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

// The axes through the column of x = 0 and the row of y = 0.
void AppendAxes(std::vector<PlotPolyline>& axes, const PlotMapping& m) {
    const int32_t ox = m.ZeroColumn();
    const int32_t oy = m.ZeroRow();
    AppendLine(axes, PlotInk::Axis, {{m.L - t, oy}, {m.R + 3 * t, oy}});
    AppendLine(axes, PlotInk::Axis,
               {{m.R + 2 * t + 1, oy - t + 1}, {m.R + 3 * t, oy}, {m.R + 2 * t, oy + t}});
    AppendLine(axes, PlotInk::Axis, {{ox, m.T - 3 * t}, {ox, m.B + t}});
    AppendLine(axes, PlotInk::Axis,
               {{ox - t + 1, m.T - 2 * t - 1}, {ox, m.T - 3 * t}, {ox + t, m.T - 2 * t}});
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

// Outside the fitted view an extreme value may lie beyond the plot rectangle: it gets no tick.
bool OutsideView(const PlotMapping& m, int32_t position, int32_t low, int32_t high) {
    return !m.fitted && (position < low || position > high);
}

// The tick of an extreme x and its label, right-aligned on the tick for the maximum and
// left-aligned for the minimum, in a row under the axis when there is room and above it otherwise.
void AppendXTick(TickContext& c, double value, bool alignRight) {
    const PlotMapping& m = c.mapping;
    const std::optional<int32_t> offset = m.OffsetX(value);
    if (!offset)
        return;
    const int32_t p = m.ox + *offset;
    if (OutsideView(m, p, m.L, m.R))
        return;
    const int32_t oy = m.ZeroRow();
    AppendLine(c.scene.axes, PlotInk::Axis, {{p, oy - t + 1}, {p, oy + t}});
    PlotText label{PlotInk::Label, PlotLabel(value, c.precision), 0, 0};
    const PlotTextSize size = c.measure(label.text);
    label.left = alignRight ? p - size.width : p;
    label.top = XLabelTop(m, size.height);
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
    if (OutsideView(m, q, m.T, m.B))
        return;
    const int32_t ox = m.ZeroColumn();
    AppendLine(c.scene.axes, PlotInk::Axis, {{ox - t, q}, {ox + t, q}});
    PlotText label{PlotInk::Label, PlotLabel(value, c.precision), 0, 0};
    const PlotTextSize size = c.measure(label.text);
    label.top = q - size.height / 2;
    label.left = YLabelLeft(m, size.width);
    c.scene.texts.push_back(std::move(label));
}

void AppendTicks(TickContext& c, const PlotBox& curve) {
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
    const int32_t ox = m.ZeroColumn();
    const int32_t oy = m.ZeroRow();
    const int32_t centre = ox - m.L > m.R - ox ? (m.L + ox) / 2 : (ox + m.R) / 2;
    const int32_t bottom = oy - m.T > m.B - oy ? (m.T + oy) / 2 : (oy + m.B) / 2;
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
    set(PlotInk::Grid, rgb(196, 196, 180));
    set(PlotInk::GridLabel, rgb(88, 88, 80));
    set(PlotInk::Readout, rgb(0, 0, 128));
    set(PlotInk::Curve2, rgb(0, 0, 200));
    set(PlotInk::Curve3, rgb(0, 128, 0));
    set(PlotInk::Curve4, rgb(176, 0, 176));
    set(PlotInk::Curve5, rgb(0, 128, 128));
    set(PlotInk::Curve6, rgb(208, 104, 0));
    set(PlotInk::Curve7, rgb(96, 96, 96));
    set(PlotInk::Curve8, rgb(128, 128, 0));
    return palette;
}

PlotScene BuildPlotScene(const LocusCurve& curve, int32_t clientWidth, int32_t clientHeight,
                         int32_t precision, const PlotTextMeasure& measure) {
    PlotPageOptions options;
    options.precision = precision;
    return BuildPageScene({&curve}, options, clientWidth, clientHeight, measure);
}

PlotBox CurvesBox(const std::vector<const LocusCurve*>& curves) {
    PlotBox box{kLocusNoExtent, -kLocusNoExtent, kLocusNoExtent, -kLocusNoExtent};
    for (const LocusCurve* curve : curves) {
        box.xMin = std::min(box.xMin, curve->xMin);
        box.xMax = std::max(box.xMax, curve->xMax);
        box.yMin = std::min(box.yMin, curve->yMin);
        box.yMax = std::max(box.yMax, curve->yMax);
    }
    return box;
}

PlotScene BuildPageScene(const std::vector<const LocusCurve*>& curves,
                         const PlotPageOptions& options, int32_t clientWidth, int32_t clientHeight,
                         const PlotTextMeasure& measure) {
    PlotScene scene;
    const PlotBox box = CurvesBox(curves);
    scene.mapping = MapPlotView(box, options.view, options.equalScale, clientWidth, clientHeight);
    if (scene.mapping.sound && !curves.empty()) {
        for (size_t i = 0; i < curves.size(); ++i) {
            const PlotInk ink = CurveInk(static_cast<int32_t>(i));
            std::vector<PlotPolyline> strokes =
                scene.mapping.fitted ? CurveStrokes(*curves[i], scene.mapping, ink)
                                     : ViewStrokes(curves[i]->Samples(), scene.mapping, ink);
            std::move(strokes.begin(), strokes.end(), std::back_inserter(scene.curve));
        }
        AppendAxes(scene.axes, scene.mapping);
        TickContext context{scene.mapping, options.precision, measure, scene};
        AppendTicks(context, box);
        if (curves.size() == 1)
            AppendStoppedText(context, *curves[0]);
        else
            AppendLegend(scene, curves, options.precision, measure);
        if (options.grid)
            AppendGrid(scene, measure);
    }
    AppendPageFrame(scene.frame, clientWidth, clientHeight);
    return scene;
}

PlotInk CurveInk(int32_t place) {
    const int32_t series = place % kCurveInkCount;
    if (series == 0)
        return PlotInk::Curve;
    return static_cast<PlotInk>(static_cast<int32_t>(PlotInk::Curve2) + series - 1);
}

int32_t XLabelTop(const PlotMapping& m, int32_t labelHeight) {
    const int32_t oy = m.ZeroRow();
    return m.B - oy > kRoomBelowAxis ? oy + t + 2 : oy - labelHeight - t - 2;
}

int32_t YLabelLeft(const PlotMapping& m, int32_t labelWidth) {
    const int32_t ox = m.ZeroColumn();
    return ox > (m.L + m.R) / 2 ? ox - labelWidth - t - 4 : ox + t + 4;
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
