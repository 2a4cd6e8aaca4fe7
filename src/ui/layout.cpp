/*
 * Fits the widgets to the window by chained arithmetic in a single pass. The plot view takes the
 * height left over, the input rows hang from its bottom edge, the right-hand column hangs from the
 * first row, and the buttons hang from that column. Values not assigned here, such as label sizes
 * and the left column's x, must already be in the geometry.
 */
#include "ui/layout.h"

namespace schnittpunkt {

void layout_main_window(WindowGeometry& g, int width, int height, int status_height) {
    using enum WidgetId;
    const int half = width / 2;

    g[PlotView].width = width - 10;
    // With a height of 600, a list of 150, a status bar of 20 and two inputs of 20, the plot gets
    // 345. It is the only height written here.
    g[PlotView].height =
        height - g[ResultList].height - status_height - g[F1Input].height - g[F2Input].height - 45;

    g[ResultList].y = height - g[ResultList].height - status_height - 15;
    g[ResultList].width = half - 45;
    // At a window width of 800 the list is 355 wide and each column 355 / 2 - 2 = 175.
    g.column_widths[0] = g[ResultList].width / 2 - 2;
    g.column_widths[1] = g[ResultList].width / 2 - 2;

    g[F1Label].y = g[PlotView].y + g[PlotView].height + 15;
    g[F1Input].y = g[F1Label].y - 5;
    g[F1Input].width = half - g[F1Label].width - 60;
    g[F2Label].y = g[F1Label].y + g[F1Label].height + 5;
    g[F2Input].y = g[F2Label].y - 5;
    g[F2Input].width = half - g[F2Label].width - 60;

    g[XMinLabel].x = g[F1Input].x + g[F1Input].width + 30;
    g[XMinLabel].y = g[F1Label].y;
    g[XMaxLabel].x = g[XMinLabel].x;
    g[XMaxLabel].y = g[XMinLabel].y + g[XMinLabel].height + 10;
    g[YMinLabel].x = g[XMinLabel].x;
    g[YMinLabel].y = g[XMaxLabel].y + g[XMaxLabel].height + 10;
    g[YMaxLabel].x = g[XMinLabel].x;
    g[YMaxLabel].y = g[YMinLabel].y + g[YMinLabel].height + 10;

    g[XMinInput].x = g[XMinLabel].x + g[XMinLabel].width + 15;
    g[XMinInput].y = g[XMinLabel].y - 5;
    // The label's x and width cancel out, so the input ends 10 pixels before the window's right
    // edge.
    g[XMinInput].width = width - g[XMinLabel].x - g[XMinLabel].width - 25;
    g[XMaxInput].x = g[XMinInput].x;
    g[XMaxInput].y = g[XMaxLabel].y - 5;
    g[XMaxInput].width = g[XMinInput].width;
    g[YMinInput].x = g[XMinInput].x;
    g[YMinInput].y = g[YMinLabel].y - 5;
    g[YMinInput].width = g[XMinInput].width;
    g[YMaxInput].x = g[XMinInput].x;
    g[YMaxInput].y = g[YMaxLabel].y - 5;
    g[YMaxInput].width = g[XMinInput].width;

    // The gap below the last input is measured with the label's height (15), not the input's.
    g[PlotButton].x = g[XMinLabel].x - 5;
    g[PlotButton].y = g[YMaxInput].y + g[YMaxLabel].height + 20;
    // The button's right edge comes to width - 20, 10 pixels short of the inputs'.
    g[PlotButton].width = g[XMinLabel].width + g[XMinInput].width + 10;
    g[IntersectButton].x = g[PlotButton].x;
    g[IntersectButton].y = g[PlotButton].y + g[PlotButton].height + 5;
    g[IntersectButton].width = g[PlotButton].width;
    g[QuitButton].x = g[PlotButton].x;
    g[QuitButton].y = g[IntersectButton].y + g[IntersectButton].height + 5;
    g[QuitButton].width = g[PlotButton].width;
}

}  // namespace schnittpunkt
