#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "roots/dyadic.h"

namespace schnittpunkt {

// Evaluations of the integrand and of the real enclosures per list of areas, beside the zero
// search's own budget: a count, never a time, so the list does not depend on the machine's load.
inline constexpr long kAreaBudget = 400000;

struct AreaControl {
    long budget = kAreaBudget;
    // Called now and then with the part of the work done so far, from 0 to 1.
    std::function<void(double)> progress;
    // Set from another thread to end the work early; what is settled stays.
    const std::atomic<bool>* cancel = nullptr;
};

// One region between neighbouring cuts (the search's zeros, the ends of intervals where D is
// 0, the ends of the range). Texts in Windows-1252 bytes, as the engine's.
struct AreaRow {
    enum class Kind { Value, Undetermined, Refused };
    std::string from_text;  // ten decimals, as the search's rows
    std::string to_text;
    // "4.5"; "nicht bestimmbar"; or "Fläche nicht bestimmbar: Polstelle oder
    // Definitionslücke bei x = X".
    std::string area_text;
    Kind kind = Kind::Value;
    Dyadic from;  // the region, for shading it
    Dyadic to;
};

struct AreaNote {
    std::string text;
    bool incomplete;  // something was left open; else an interval where D is 0
};

struct AreaList {
    std::vector<AreaRow> rows;  // increasing, regions of width 0 left out
    std::string sum_text;       // the Summe, or "nicht bestimmbar"
    // The search's notes, and one for each area the budget could not settle.
    std::vector<AreaNote> notes;
    long evaluations = 0;
};

// The areas between f1 and f2 (f1 and the x axis where f2 is empty, f2 and the axis where f1
// is) over [x_min, x_max]: the integral of |f1 - f2| over each region, every printed digit
// right. The texts are accepted functions and x_min < x_max, both finite.
AreaList areas_between(std::string_view f1, std::string_view f2, double x_min, double x_max,
                       const AreaControl& control);

}  // namespace schnittpunkt
