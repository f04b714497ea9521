#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// One sample of a curve as it is plotted, in formula units.
struct LocusPoint {
    double x = 0;
    double y = 0;
    bool penUp = false; // the pen is lifted before this point: it starts a new stroke
    int32_t sample = 0; // i of the parameter value left + i * h it was sampled at
};

// What a curve was sampled by.
enum LocusKind : int32_t {
    kLocusXy = 0,
    kLocusPolar = 1,
    kLocusParametric = 2,
};

// The short word for a kind, "xy", "polar" or "param", that names its curve's tab and files.
const char* LocusKindWord(LocusKind kind);

// The bounding box of a curve before any sample is seen.
inline constexpr double kLocusNoExtent = 1.7e308;

// One curve, made by one evaluation of a locus function.
struct LocusCurve {
    int32_t sentence = 0; // zero-based index of the sentence that produced it
    LocusKind kind = kLocusXy;
    // Polar and parametric curves: the last parameter value of the range was not plotted;
    // lastParameter is then that of the last plotted sample.
    bool stoppedEarly = false;
    double lastParameter = 0;
    // Set by ThinCurve from every sample, the removed ones included.
    double xMin = kLocusNoExtent;
    double xMax = -kLocusNoExtent;
    double yMin = kLocusNoExtent;
    double yMax = -kLocusNoExtent;
    std::vector<LocusPoint> points; // in parameter order
    int32_t removed = 0;            // samples dropped by ThinCurve
    // The parameter range's start and step: a point's parameter is sample * parameterStep +
    // parameterLeft (for xy curves it equals x).
    double parameterLeft = 0;
    double parameterStep = 0;
    // The points as they were sampled, before ThinCurve removed any; empty when it removed none.
    // A view closer than the whole curve draws from these.
    std::vector<LocusPoint> unthinned;

    // Every sample: the unthinned points when thinning removed some, otherwise the points.
    const std::vector<LocusPoint>& Samples() const {
        return unthinned.empty() ? points : unthinned;
    }
    double ParameterOf(const LocusPoint& point) const {
        return static_cast<double>(point.sample) * parameterStep + parameterLeft;
    }
};

// The curves of the last calculation, in the order the locus functions were evaluated. The
// calculation's starter empties it (Calculate, New, Open); the locus window only reads it.
class LocusCurveList {
public:
    // A list takes at most this many curves and this many points over all its curves (points
    // that thinning removed still count), so that no step count can exhaust the memory; the
    // locus function that would pass a bound ends its sentence with a diagnostic.
    static constexpr int32_t kMaxCurves = 100000;
    static constexpr int32_t kMaxPoints = 10000000;

    LocusCurveList() = default;
    // A list with other bounds, for tests of what happens at them.
    LocusCurveList(int32_t maxCurves, int32_t maxPoints)
        : maxCurves_(maxCurves), maxPoints_(maxPoints) {}

    int32_t MaxCurves() const { return maxCurves_; }
    int32_t MaxPoints() const { return maxPoints_; }

    // Appends a new empty curve and returns it; the reference lasts as long as the curve. The
    // caller checks CanAppendCurve first.
    LocusCurve& Append(int32_t sentence, LocusKind kind);
    bool CanAppendCurve() const { return Count() < maxCurves_; }
    // Appends a sample to one of the list's curves; false, with nothing appended, once the list
    // has taken MaxPoints points.
    bool AppendPoint(LocusCurve& curve, const LocusPoint& point);
    int32_t Count() const { return static_cast<int32_t>(curves_.size()); }
    bool IsEmpty() const { return curves_.empty(); }
    LocusCurve& At(int32_t index) { return *curves_[static_cast<size_t>(index)]; }
    const LocusCurve& At(int32_t index) const { return *curves_[static_cast<size_t>(index)]; }
    void Clear();

private:
    std::vector<std::unique_ptr<LocusCurve>> curves_;
    int32_t maxCurves_ = kMaxCurves;
    int32_t maxPoints_ = kMaxPoints;
    int64_t pointsTaken_ = 0;
};

// The desktop program's curve list: the one a calculation fills when its settings name no other.
extern LocusCurveList g_locusCurveList;
