#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "roots/counted_function.h"
#include "roots/proven_zero.h"

namespace schnittpunkt {

// Enclosure evaluations per search: a count, never a time, so the rows do not depend on the
// machine's load.
inline constexpr long kSearchBudget = 100000;

struct SearchNote {
    enum class Kind { ZeroInterval, Incomplete };
    Kind kind;
    // Windows-1252 bytes, as the engine's texts.
    std::string text;
    Dyadic lo;
    Dyadic hi;
};

struct ProvenSearchControl {
    long budget = kSearchBudget;
    // Called now and then with the part of the range settled so far, from 0 to 1.
    std::function<void(double)> progress;
    // Set from another thread to end the search early; what is settled stays.
    const std::atomic<bool>* cancel = nullptr;
    // Whether D is f1 - f2 (the notes name both) or f1 alone.
    bool two_functions = false;
};

struct ProvenSearchResult {
    std::vector<ProvenZero> rows;  // increasing, once each
    std::vector<SearchNote> notes;
    long evaluations = 0;
};

// Every isolated zero of d in [x_min, x_max], each shown to be one by enclosures; intervals where
// d is 0 throughout and intervals the budget left open as notes. A range that is empty,
// reversed or not finite gives nothing.
ProvenSearchResult proven_search(const EnclosureFunction& d, double x_min, double x_max,
                                 const ProvenSearchControl& control);

// f1 and f2 of the same text: their difference is 0 wherever f1 has a value, so nothing is
// listed and the notes name where that is (f1 = f2 = sqrt(x) over -1..1: 0 to 1).
ProvenSearchResult equal_functions_search(const EnclosureFunction& f1, double x_min, double x_max,
                                          const ProvenSearchControl& control);

}  // namespace schnittpunkt
