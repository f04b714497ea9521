#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "locus/plot_mapping.h"
#include "locus/plot_view.h"

struct LocusCurve;

// What a part of a plot is drawn in. The painter gives each ink its colour; the system colours of
// the frame follow the platform.
enum class PlotInk : uint8_t {
    Curve,        // RGB(128, 0, 0)
    Axis,         // black: axes, arrowheads, ticks
    Label,        // black: the labels of the extreme values
    StoppedText,  // RGB(0, 128, 0): the last plotted parameter
    ButtonFace,   // the frame's outer rings
    ButtonShadow, // the inner 3D ring's top-left
    Light3d,      // the inner 3D ring's bottom-right
    Black,
    White,
    Grid,      // light grid lines
    GridLabel, // the labels of the grid lines
    Readout,   // the pointer's coordinates and the nearest curve point
    // the further curves of a page that shows several, after Curve
    Curve2,
    Curve3,
    Curve4,
    Curve5,
    Curve6,
    Curve7,
    Curve8,
};
inline constexpr int32_t kPlotInkCount = 19;
inline constexpr int32_t kCurveInkCount = 8;

// The ink of the curve at a place of its page: Curve for the first, then Curve2 ... Curve8, and
// round again.
PlotInk CurveInk(int32_t place);

// The colours of a page, as 0x00BBGGRR words: one per ink and the page background.
struct PlotPalette {
    std::array<uint32_t, kPlotInkCount> inks{};
    uint32_t background = 0;

    uint32_t Of(PlotInk ink) const { return inks[static_cast<size_t>(ink)]; }
};
// The fixed colours of a page with the platform's button-face, button-shadow and 3D-light colours.
PlotPalette MakePlotPalette(uint32_t buttonFace, uint32_t buttonShadow, uint32_t light3d);

// A line through its points, drawn one pixel wide: every point is drawn except the last one,
// where the line stops short (so that joined lines draw their shared points once).
struct PlotPolyline {
    PlotInk ink = PlotInk::Axis;
    std::vector<PlotPixel> points;
};

// One line of text with its top-left corner.
struct PlotText {
    PlotInk ink = PlotInk::Label;
    std::string text;
    int32_t left = 0;
    int32_t top = 0;
};

struct PlotTextSize {
    int32_t width = 0;
    int32_t height = 0;
};
// The size a text takes in the page's font.
using PlotTextMeasure = std::function<PlotTextSize(std::string_view text)>;

// A rectangle [left, right) x [top, bottom) filled with the page background, under a legend.
struct PlotPanel {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// Everything one page draws, in drawing order: the grid lines, the curves' strokes, the panels,
// the axes with their arrowheads and ticks, the texts, then the frame along the client edge.
struct PlotScene {
    PlotMapping mapping;
    std::vector<PlotPolyline> grid;
    std::vector<PlotPolyline> curve;
    std::vector<PlotPanel> panels;
    std::vector<PlotPolyline> axes;
    std::vector<PlotText> texts;
    std::vector<PlotPolyline> frame;
};

// Half the arrowhead and tick size, in pixels.
inline constexpr int32_t kAxisMark = 5;

// The page of one curve on a client area of the given size, with labels of `precision` decimals.
// Points, ticks and labels whose pixels would not be sound are left out: a point that cannot be
// placed ends its stroke.
PlotScene BuildPlotScene(const LocusCurve& curve, int32_t clientWidth, int32_t clientHeight,
                         int32_t precision, const PlotTextMeasure& measure);

// How a page shows its curves.
struct PlotPageOptions {
    PlotView view;           // the fitted view or a zoomed or panned window
    bool equalScale = false; // one unit as long on both axes
    bool grid = false;       // grid lines at 1-2-5 steps with their labels
    int32_t precision = 0;   // decimals of the extreme-value labels
};

// The page of one or more curves: the fitted view of one curve is the page BuildPlotScene draws.
// Any other view draws every sample, thinned for the view; the axes then keep to the plot
// rectangle's edge when zero lies outside it, and extreme-value ticks outside it are left out.
// A page of several curves draws each in its own ink, with its extreme-value ticks of the
// extent of them all and a legend that names each curve's sentence (and where it stopped early).
PlotScene BuildPageScene(const std::vector<const LocusCurve*>& curves,
                         const PlotPageOptions& options, int32_t clientWidth, int32_t clientHeight,
                         const PlotTextMeasure& measure);

// Where the labels of the X axis stand (their top edge) and those of the Y axis begin (their left
// edge): under the axis when there is room, and on the side of the Y axis facing the wider part.
int32_t XLabelTop(const PlotMapping& mapping, int32_t labelHeight);
int32_t YLabelLeft(const PlotMapping& mapping, int32_t labelWidth);

// The extent of all the curves' bounding boxes (the no-extent box when none has one).
PlotBox CurvesBox(const std::vector<const LocusCurve*>& curves);

// The edges of a 3D rectangle [left, right) x [top, bottom): top and left in one ink, bottom and
// right (drawn last) in the other.
void AppendRect3d(std::vector<PlotPolyline>& lines, int32_t left, int32_t top, int32_t right,
                  int32_t bottom, PlotInk topLeft, PlotInk bottomRight);
// A one-pixel ring along the inside of [left, right) x [top, bottom).
void AppendFrameRect(std::vector<PlotPolyline>& lines, int32_t left, int32_t top, int32_t right,
                     int32_t bottom, PlotInk ink);

// The vertices of a polyline as a painter that draws both ends of a line sees them: repeated
// points are dropped and the final point moves one pixel back along its line. Empty when the
// polyline draws nothing (fewer than two distinct points); one vertex when it draws one pixel.
std::vector<PlotPixel> DrawnVertices(const PlotPolyline& line);
