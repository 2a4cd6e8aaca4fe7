#pragma once

#include <string>

#include "cli/function_options.h"
#include "cli/range_options.h"

namespace CLI {
class App;
}

namespace schnittpunkt {

struct PlotCommand {
    std::string width = "545";  // the picture at the window's creation
    std::string height = "250";
    RangeOptions range;
    bool has_mark = false;
    std::string mark;  // "X,Y"
    std::string output;
    bool derivatives = false;  // f1' and f2' as well, as the window's Ansicht entries draw them
    FunctionOptions functions;
};

CLI::App* add_plot_command(CLI::App& program, PlotCommand& command);

// Exit status 1 when a message was shown or the file could not be written, else 0; 2 on a
// usage error.
int run_plot_command(const PlotCommand& command);

}  // namespace schnittpunkt
