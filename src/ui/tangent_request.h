#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "analysis/tangent.h"
#include "plot/plot_driver.h"

namespace schnittpunkt {

class ResultListView;

// What the tangent at a marked row needs, read on the window's thread: the row's function and
// its point. A point of the analysis keeps its enclosure; a row of the search has its zero
// within half a unit of the tenth decimal of its x text, a zero of the difference.
struct TangentRequest {
    int function = 1;  // f1 or f2
    std::string function_text;
    std::string zero_text;  // the function whose zero the row is; empty for a point of the analysis
    std::optional<CurvePoint> point;
    std::string x_text;
};

// None for a note or no row.
std::optional<TangentRequest> tangent_request(const ResultListView& list, int row,
                                              const PlotInputs& inputs);

// On the worker: a bounded count of enclosure evaluations, each of which a cancel request
// turns into one that tells nothing, so that the tangent ends soon after it.
Tangent tangent_of(const TangentRequest& request, const std::atomic<bool>& cancel);

}  // namespace schnittpunkt
