#pragma once

#include <cstdint>

#include "plot/canvas.h"
#include "plot/plot_driver.h"

namespace schnittpunkt {

// Yellow at 45 % over the plot's dark grey ground, as a translucent shade shows it: drawn before
// the axes and the curves, it lies under them.
inline constexpr Rgb kShadeColour{142, 142, 28};

// Shades the region from x = from to x = to between f1 and f2 (or the one function given and
// the x axis), a filled column per pixel where both have a value. Drawn before draw_plot, so
// that the axes and the curves lie on top.
void shade_region(const PlotInputs& inputs, int32_t view_width, int32_t view_height, double from,
                  double to, Canvas& canvas);

}  // namespace schnittpunkt
