#pragma once

#include <string>

#include "range/plot_range.h"

namespace CLI {
class App;
}

namespace schnittpunkt {

// The four range inputs as given on the command line (UTF-8); an absent option reads as the
// window's usual view (-10 to 10 both ways).
struct RangeOptions {
    std::string x_min = "-10";
    std::string x_max = "10";
    std::string y_min = "-10";
    std::string y_max = "10";
};

void add_range_options(CLI::App& command, RangeOptions& options);

// The texts the engine reads (Windows-1252).
RangeTexts engine_range(const RangeOptions& options);

}  // namespace schnittpunkt
