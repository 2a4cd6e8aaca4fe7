#pragma once

#include <string>

#include "range/plot_range.h"

namespace CLI {
class App;
class Validator;
}  // namespace CLI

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

// The check of every option that takes a value: the value is there. An empty value
// ("--x-max=") or the next option taken as the value ("--x-max= --y-max=1") is a usage error.
const CLI::Validator& value_given();

// The texts the engine reads (Windows-1252).
RangeTexts engine_range(const RangeOptions& options);

}  // namespace schnittpunkt
