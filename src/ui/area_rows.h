#pragma once

#include <array>
#include <atomic>
#include <string>
#include <utility>
#include <vector>

#include "messages/message_sink.h"
#include "plot/plot_driver.h"

namespace schnittpunkt {

// The list of areas as the worker computes it, in the engine's texts: rows "von", "bis",
// "Fläche", the Summe's row last, then the notes; each row's region for its shade.
struct AreaRows {
    std::vector<std::array<std::string, 3>> rows;
    std::vector<std::pair<double, double>> spans;
    std::vector<std::string> notes;
};

// Checks the range and the functions as the search does (the same boxes), then lists the areas
// between f1 and f2 over the x range. Nothing without a function.
void list_areas(const PlotInputs& inputs, AreaRows& out, MessageSink& messages,
                const std::atomic<bool>& cancel);

}  // namespace schnittpunkt
