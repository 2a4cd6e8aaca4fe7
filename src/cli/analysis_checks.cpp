/*
 * Tests the input of an analysis command before it computes anything, and shows a message for the
 * first thing that is wrong, leaving the caller to stop.
 */
#include "cli/analysis_checks.h"

#include <cmath>

#include "expr/evaluate.h"
#include "functions/compiled_function.h"
#include "functions/evaluate_at.h"

namespace schnittpunkt {

std::optional<PlotRange> analysed_range(const RangeOptions& options, MessageSink& messages) {
    const PlotRange range = read_plot_range(engine_range(options));
    // An infinite end would pass the comparison, as in 0 < inf, so both ends are tested too.
    if (range.x_min < range.x_max && std::isfinite(range.x_min) && std::isfinite(range.x_max)) {
        return range;
    }
    messages.show_message(kWarningTitle, "Bereich falsch definiert");
    return std::nullopt;
}

bool functions_accepted(std::initializer_list<std::string_view> functions, MessageSink& messages) {
    for (const std::string_view f : functions) {
        // An empty text means a function that was not given.
        if (f.empty()) continue;
        CompiledFunction function("x", lower_case(f));
        if (!accepts_function(function.evaluate_with_text(0.0, nullptr, nullptr))) {
            messages.show_message(kWarningTitle, "eine der Funktionen ist falsch definiert");
            return false;
        }
    }
    return true;
}

}  // namespace schnittpunkt
