#pragma once

#include <cstdint>
#include <string>

namespace schnittpunkt {

// The texts of the four range inputs, Windows-1252 bytes as typed.
struct RangeTexts {
    std::string x_min;
    std::string x_max;
    std::string y_min;
    std::string y_max;

    bool all_empty() const {
        return x_min.empty() && x_max.empty() && y_min.empty() && y_max.empty();
    }
};

// The viewing range in function units.
struct PlotRange {
    double x_min = 0.0;
    double x_max = 0.0;
    double y_min = 0.0;
    double y_max = 0.0;
};

// The pixel coordinates of the plot's edges; right and bottom lie one past the last pixel.
struct PixelFrame {
    int32_t left = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t top = 0;
};

// The four range texts as numbers (decimal comma accepted).
PlotRange read_plot_range(const RangeTexts& texts);

// Reads the range texts and the plot view's size in pixels.
void read_plot_geometry(const RangeTexts& texts, int32_t view_width, int32_t view_height,
                        PlotRange& range, PixelFrame& frame);

}  // namespace schnittpunkt
