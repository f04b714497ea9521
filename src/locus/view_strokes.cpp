#include "locus/view_strokes.h"

#include <cmath>

#include "locus/locus_curve.h"

namespace {

constexpr double kEdgeSlack = 1;

struct Point2 {
    double x;
    double y;
};

struct Box {
    double left, top, right, bottom;

    bool Holds(const Point2& p) const {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
};

// Cuts the line from a to b to the box (Liang-Barsky); false when none of it lies inside. The
// flags tell whether each end was moved.
bool ClipLine(const Box& box, Point2& a, Point2& b, bool& aMoved, bool& bMoved) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    double enter = 0;
    double leave = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0) {
            if (r > leave)
                return false;
            if (r > enter)
                enter = r;
        } else {
            if (r < enter)
                return false;
            if (r < leave)
                leave = r;
        }
    }
    aMoved = enter > 0;
    bMoved = leave < 1;
    const Point2 start{a.x + enter * dx, a.y + enter * dy};
    const Point2 end{a.x + leave * dx, a.y + leave * dy};
    a = start;
    b = end;
    return true;
}

// Inside the plot rectangle (and its slack), so always within the 32-bit range.
PlotPixel Rounded(const Point2& p) {
    return {static_cast<int32_t>(std::floor(p.x + 0.5)),
            static_cast<int32_t>(std::floor(p.y + 0.5))};
}

// Collects the pixels of the strokes, merging the runs of one pixel column.
class StrokeCollector {
public:
    StrokeCollector(std::vector<PlotPolyline>& strokes, PlotInk ink)
        : strokes_(strokes), ink_(ink) {}

    // Starts a new stroke at a pixel.
    void Start(PlotPixel pixel) {
        Finish();
        Begin(pixel);
    }

    void Add(PlotPixel pixel) {
        if (!open_) {
            Begin(pixel);
            return;
        }
        if (pixel.x == column_) {
            if (pixel.y < high_.y) {
                high_ = pixel;
                highAt_ = ++order_;
            }
            if (pixel.y > low_.y) {
                low_ = pixel;
                lowAt_ = ++order_;
            }
            last_ = pixel;
            return;
        }
        FlushColumn();
        BeginColumn(pixel);
    }

    void Finish() {
        if (!open_)
            return;
        FlushColumn();
        if (stroke_.points.size() >= 2)
            strokes_.push_back(std::move(stroke_));
        stroke_ = {ink_, {}};
        open_ = false;
    }

private:
    void Begin(PlotPixel pixel) {
        open_ = true;
        stroke_ = {ink_, {}};
        BeginColumn(pixel);
    }

    void BeginColumn(PlotPixel pixel) {
        column_ = pixel.x;
        first_ = high_ = low_ = last_ = pixel;
        highAt_ = lowAt_ = order_ = 0;
    }

    void Emit(PlotPixel pixel) {
        if (stroke_.points.empty() || !(stroke_.points.back() == pixel))
            stroke_.points.push_back(pixel);
    }

    void FlushColumn() {
        Emit(first_);
        if (highAt_ <= lowAt_) {
            Emit(high_);
            Emit(low_);
        } else {
            Emit(low_);
            Emit(high_);
        }
        Emit(last_);
    }

    std::vector<PlotPolyline>& strokes_;
    PlotInk ink_;
    PlotPolyline stroke_;
    bool open_ = false;
    int32_t column_ = 0;
    PlotPixel first_, high_, low_, last_;
    int32_t highAt_ = 0, lowAt_ = 0, order_ = 0;
};

} // namespace

std::vector<PlotPolyline> ViewStrokes(const std::vector<LocusPoint>& samples, const PlotMapping& m,
                                      PlotInk ink) {
    std::vector<PlotPolyline> strokes;
    if (!m.sound)
        return strokes;
    // a pixel of slack, so that samples on an edge of the view (the extremes of a fitted extent)
    // are not cut away by rounding
    const Box box{m.L - kEdgeSlack, m.T - kEdgeSlack, m.R + kEdgeSlack, m.B + kEdgeSlack};
    StrokeCollector collector(strokes, ink);
    bool havePrevious = false;
    bool joined = false; // the last line ended inside, where the next one starts
    Point2 previous{0, 0};
    for (const LocusPoint& sample : samples) {
        const Point2 at{m.PixelX(sample.x), m.PixelY(sample.y)};
        if (!std::isfinite(at.x) || !std::isfinite(at.y)) {
            havePrevious = joined = false;
            continue;
        }
        if (sample.penUp || !havePrevious) {
            previous = at;
            havePrevious = true;
            joined = false;
            continue;
        }
        Point2 a = previous;
        Point2 b = at;
        previous = at;
        // both ends on the same far side of the box: nothing of the line shows
        if ((a.x < box.left && b.x < box.left) || (a.x > box.right && b.x > box.right) ||
            (a.y < box.top && b.y < box.top) || (a.y > box.bottom && b.y > box.bottom)) {
            joined = false;
            continue;
        }
        bool aMoved = false;
        bool bMoved = false;
        if (!(box.Holds(a) && box.Holds(b)) && !ClipLine(box, a, b, aMoved, bMoved)) {
            joined = false;
            continue;
        }
        if (!joined || aMoved)
            collector.Start(Rounded(a));
        collector.Add(Rounded(b));
        joined = !bMoved;
    }
    collector.Finish();
    return strokes;
}
