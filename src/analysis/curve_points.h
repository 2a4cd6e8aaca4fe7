#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "roots/counted_function.h"
#include "roots/dyadic.h"

namespace schnittpunkt {

// Enclosure evaluations per analysis, over both searches and the look at each candidate: a
// count, never a time, so the list does not depend on the machine's load.
inline constexpr long kAnalysisBudget = 200000;

enum class PointKind { Maximum, Minimum, Saddle, Inflection };

// "Hochpunkt", "Tiefpunkt", "Sattelpunkt", "Wendepunkt".
std::string_view point_kind_text(PointKind kind);

// A point of the curve: its x rounded to ten decimals (certain, as the search's rows), and an
// enclosure [lo, hi] of it, kept for the tangent there.
struct CurvePoint {
    std::string x_text;
    PointKind kind;
    Dyadic lo;
    Dyadic hi;
};

struct AnalysisNote {
    // "Liste unvollständig: zwischen x = A und x = B nicht alle Punkte bestimmt", in
    // Windows-1252 bytes as the engine's texts; A rounded down, B up.
    std::string text;
    Dyadic lo;
    Dyadic hi;
};

struct AnalysisControl {
    long budget = kAnalysisBudget;
    // Called now and then with the part of the work done so far, from 0 to 1.
    std::function<void(double)> progress;
    // Set from another thread to end the analysis early; what is settled stays.
    const std::atomic<bool>* cancel = nullptr;
};

struct CurveAnalysis {
    std::vector<CurvePoint> points;  // increasing x, once each
    std::vector<AnalysisNote> notes;
    long evaluations = 0;
};

// The Hochpunkte, Tiefpunkte, Sattelpunkte and Wendepunkte of f strictly inside
// (x_min, x_max) (x_min < x_max, both finite) and inside f's domain, each shown by enclosures
// of f' and f''.
CurveAnalysis analyse_curve(const EnclosureFunction& f, double x_min, double x_max,
                            const AnalysisControl& control);

}  // namespace schnittpunkt
