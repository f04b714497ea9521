/*
 * Keeps the curves and one count of points taken over all of them, which thinning does not lower.
 */
#include "locus/locus_curve.h"

LocusCurveList g_locusCurveList;

const char* LocusKindWord(LocusKind kind) {
    switch (kind) {
    case kLocusPolar:
        return "polar";
    case kLocusParametric:
        return "param";
    default:
        return "xy";
    }
}

LocusCurve& LocusCurveList::Append(int32_t sentence, LocusKind kind) {
    // Each curve has its own heap block, so references handed out earlier stay valid when the
    // vector grows.
    curves_.push_back(std::make_unique<LocusCurve>());
    LocusCurve& curve = *curves_.back();
    curve.sentence = sentence;
    curve.kind = kind;
    return curve;
}

bool LocusCurveList::AppendPoint(LocusCurve& curve, const LocusPoint& point) {
    if (pointsTaken_ >= maxPoints_)
        return false;
    ++pointsTaken_;
    curve.points.push_back(point);
    return true;
}

void LocusCurveList::Clear() {
    curves_.clear();
    pointsTaken_ = 0;
}
