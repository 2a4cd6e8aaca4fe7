/*
 * Screens the typed functions and range, then turns the computed areas into texts for the list and
 * x spans for the shade. Each failed check returns before `out` is touched, so the caller sees an
 * empty result.
 */
#include "ui/area_rows.h"

#include <cmath>

#include "areas/areas.h"
#include "expr/evaluate.h"
#include "functions/compiled_function.h"
#include "functions/evaluate_at.h"
#include "roots/difference_text.h"

namespace schnittpunkt {
namespace {

constexpr std::string_view kTitle = "Achtung!!!";

// The difference is built from f1 and f2, so one evaluation at x = 0 tests them together, judged
// by the result's text.
bool accepted(const std::string& d) {
    CompiledFunction function("x", lower_case(d));
    return accepts_function(function.evaluate_with_text(0.0, nullptr, nullptr));
}

}  // namespace

void list_areas(const PlotInputs& inputs, AreaRows& out, MessageSink& messages,
                const std::atomic<bool>& cancel) {
    const std::string d = difference_text(inputs.f1, inputs.f2);
    if (d.empty() || inputs.range.all_empty()) return;
    const PlotRange range = read_plot_range(inputs.range);
    // Negated so that a NaN bound fails too; equal bounds such as 2 and 2 are also refused.
    if (!(range.x_min < range.x_max) || !std::isfinite(range.x_min) ||
        !std::isfinite(range.x_max)) {
        messages.show_message(kTitle, "Bereich falsch definiert");
        return;
    }
    if (!accepted(d)) {
        messages.show_message(kTitle, "eine der Funktionen ist falsch definiert");
        return;
    }
    AreaControl control;
    control.cancel = &cancel;
    const AreaList list = areas_between(inputs.f1, inputs.f2, range.x_min, range.x_max, control);
    for (const AreaRow& row : list.rows) {
        out.rows.push_back({row.from_text, row.to_text, row.area_text});
        out.spans.emplace_back(row.from.to_double(), row.to.to_double());
    }
    out.rows.push_back({"Summe", "", list.sum_text});
    // The Summe spans the whole x range, which keeps spans and rows aligned by index.
    out.spans.emplace_back(range.x_min, range.x_max);
    for (const AreaNote& note : list.notes) out.notes.push_back(note.text);
}

}  // namespace schnittpunkt
