/*
 * Draws a whole plot in layers, each over the one before: axes, dashed derivative graphs, then the
 * curves. draw_plot reads the range and pixel frame once and hands both to the axes and the
 * tracers. The checks run between axes and graphs, so a refused input leaves the axes on the
 * canvas and puts its message in the sink. The cancel flag is only passed on to the tracers.
 */
#include "plot/plot_driver.h"

#include <string>
#include <string_view>

#include "expr/evaluate.h"
#include "functions/compiled_function.h"
#include "functions/evaluate_at.h"
#include "plot/axes.h"
#include "plot/curve.h"
#include "plot/derivative_curve.h"

namespace schnittpunkt {

namespace {

constexpr std::string_view kTitle = "Achtung!!!";
constexpr std::string_view kBadRange = "Bereich falsch definiert";
constexpr std::string_view kNoFunction = "Mindestens eine Funktion muss definiert sein";
constexpr Rgb kCurveColours[] = {Rgb{255, 0, 0}, Rgb{0, 255, 0}};
constexpr Rgb kDerivativeColours[] = {Rgb{255, 150, 150}, Rgb{150, 255, 150}};
constexpr std::string_view kRejectionPrefixes[] = {"Funktion 1 ist falsch definiert: ",
                                                   "Funktion 2 ist falsch definiert: "};

// Shows the engine's message for a rejected function; true when the function is accepted.
bool check_function(CompiledFunction& function, std::string_view prefix, MessageSink& messages) {
    // A trial run at x = 0; only the returned text decides, the value at 0 plays no part.
    const std::string_view result = function.evaluate_with_text(0.0, nullptr, nullptr);
    if (accepts_function(result)) return true;
    // The result points into the function's buffer: copy it before the box opens.
    std::string text(prefix);
    text += result;
    messages.show_message(kTitle, text);
    return false;
}

}  // namespace

void draw_plot(const PlotInputs& inputs, int32_t view_width, int32_t view_height, Canvas& canvas,
               MessageSink& messages, const std::atomic<bool>* cancel) {
    // With all four range texts empty there is no picture and no message, not even axes.
    if (inputs.range.all_empty()) return;
    PlotRange range;
    PixelFrame frame;
    read_plot_geometry(inputs.range, view_width, view_height, range, frame);
    // The axes come first, for any range; the checks follow.
    draw_axes(canvas, range, frame);
    // Negated so that a NaN bound is refused along with equal and reversed ones.
    if (!(range.x_max > range.x_min && range.y_max > range.y_min)) {
        messages.show_message(kTitle, kBadRange);
        return;
    }
    if (inputs.f1.empty() && inputs.f2.empty()) {
        messages.show_message(kTitle, kNoFunction);
        return;
    }
    const std::string texts[] = {lower_case(inputs.f1), lower_case(inputs.f2)};
    CompiledFunction functions[] = {{"x", texts[0]}, {"x", texts[1]}};
    bool rejected = false;
    for (size_t i = 0; i < 2; ++i) {
        // Both are tested, so two bad texts give two boxes.
        if (!texts[i].empty() && !check_function(functions[i], kRejectionPrefixes[i], messages)) {
            rejected = true;
        }
    }
    // One rejected text stops the other function's curve as well.
    if (rejected) return;
    // The derivatives have a loop of their own, so that f2' does not lie over the curve of f1.
    for (size_t i = 0; i < 2; ++i) {
        if (texts[i].empty() || !inputs.derivatives[i]) continue;
        DerivativeFunction derivative(texts[i]);
        canvas.set_colour(kDerivativeColours[i]);
        canvas.set_dashed(true);
        trace_derivative(derivative, range, frame, canvas, cancel);
        // Dashing stays on until it is switched off; without this the solid curves below would be
        // dashed too.
        canvas.set_dashed(false);
    }
    for (size_t i = 0; i < 2; ++i) {
        if (texts[i].empty()) continue;
        canvas.set_colour(kCurveColours[i]);
        trace_curve(functions[i], range, frame, canvas, cancel);
    }
}

}  // namespace schnittpunkt
