#pragma once

#include <string>

#include "range/plot_range.h"

namespace CLI {
class App;
class Validator;
}  // namespace CLI

namespace schnittpunkt {

// The four range inputs as given on the command line (UTF-8); an absent option is an empty
// input, as in the window.
struct RangeOptions {
    std::string x_min;
    std::string x_max;
    std::string y_min;
    std::string y_max;
};

void add_range_options(CLI::App& command, RangeOptions& options);

// The check of every option that takes a value: the value is there. An empty value
// ("--x-max=") or the next option taken as the value ("--x-max= --y-max=1") is a usage error.
const CLI::Validator& value_given();

// The texts the engine reads (Windows-1252).
RangeTexts engine_range(const RangeOptions& options);

}  // namespace schnittpunkt
