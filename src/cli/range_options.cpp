/*
 * Binds the four range options to a RangeOptions and converts its UTF-8 texts for the engine.
 * CLI11 keeps references to the strings, so options must outlive parsing, and engine_range()
 * belongs after it.
 */
#include "cli/range_options.h"

#include <CLI/CLI.hpp>

#include "cli/command_line.h"
#include "expr/cp1252.h"

namespace schnittpunkt {

void add_range_options(CLI::App& command, RangeOptions& options) {
    command.add_option("--x-min", options.x_min)->check(value_given());
    command.add_option("--x-max", options.x_max)->check(value_given());
    command.add_option("--y-min", options.y_min)->check(value_given());
    command.add_option("--y-max", options.y_max)->check(value_given());
}

RangeTexts engine_range(const RangeOptions& options) {
    return RangeTexts{utf8_to_cp1252(options.x_min), utf8_to_cp1252(options.x_max),
                      utf8_to_cp1252(options.y_min), utf8_to_cp1252(options.y_max)};
}

}  // namespace schnittpunkt
