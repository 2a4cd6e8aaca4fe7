#pragma once

#include <array>

#include "plot/canvas.h"
#include "ui/layout.h"
#include "ui/widget_id.h"

namespace schnittpunkt {

enum class WidgetKind { ImageView, Label, Input, List, Button };

// One widget as the window creates it: rectangle in inner window coordinates, text in UTF-8.
struct WidgetSpec {
    WidgetId id;
    WidgetKind kind;
    Rect rect;
    const char* text;
};

// In creation order, which is also the order of the numbers; QuitButton is created before
// IntersectButton although it sits below it.
inline constexpr std::array<WidgetSpec, kWidgetCount> kWidgetTable = {{
    {WidgetId::PlotView, WidgetKind::ImageView, {5, 5, 545, 250}, ""},
    {WidgetId::F1Label, WidgetKind::Label, {10, 270, 75, 15}, " y1 = f1 ( x ) ="},
    {WidgetId::F2Label, WidgetKind::Label, {10, 295, 75, 15}, " y2 = f2 ( x ) ="},
    {WidgetId::F1Input, WidgetKind::Input, {90, 265, 200, 20}, ""},
    {WidgetId::F2Input, WidgetKind::Input, {90, 290, 200, 20}, ""},
    {WidgetId::ResultList, WidgetKind::List, {10, 325, 280, 155}, ""},
    {WidgetId::XMinLabel, WidgetKind::Label, {320, 270, 65, 15}, " X min"},
    {WidgetId::XMaxLabel, WidgetKind::Label, {320, 295, 65, 15}, " X max"},
    {WidgetId::YMinLabel, WidgetKind::Label, {320, 320, 65, 15}, " Y min"},
    {WidgetId::YMaxLabel, WidgetKind::Label, {320, 345, 65, 15}, " Y max"},
    {WidgetId::XMinInput, WidgetKind::Input, {390, 265, 155, 20}, ""},
    {WidgetId::XMaxInput, WidgetKind::Input, {390, 290, 155, 20}, ""},
    {WidgetId::YMinInput, WidgetKind::Input, {390, 315, 155, 20}, ""},
    {WidgetId::YMaxInput, WidgetKind::Input, {390, 340, 155, 20}, ""},
    {WidgetId::PlotButton, WidgetKind::Button, {315, 380, 235, 30}, "Darstellen"},
    {WidgetId::QuitButton, WidgetKind::Button, {315, 450, 235, 30}, "BEENDEN"},
    {WidgetId::IntersectButton,
     WidgetKind::Button,
     {315, 415, 235, 30},
     "Schnittpunkte/Nullstellen"},
}};

// The label whose text names an input for screen readers.
struct InputLabel {
    WidgetId input;
    WidgetId label;
};

inline constexpr std::array<InputLabel, 6> kInputLabels = {{
    {WidgetId::F1Input, WidgetId::F1Label},
    {WidgetId::F2Input, WidgetId::F2Label},
    {WidgetId::XMinInput, WidgetId::XMinLabel},
    {WidgetId::XMaxInput, WidgetId::XMaxLabel},
    {WidgetId::YMinInput, WidgetId::YMinLabel},
    {WidgetId::YMaxInput, WidgetId::YMaxLabel},
}};

// Tab and Shift+Tab walk the inputs, the list and the buttons in creation order, then the plot,
// where the arrow keys pan.
inline constexpr std::array<WidgetId, 11> kTabOrder = {
    WidgetId::F1Input,    WidgetId::F2Input,         WidgetId::ResultList, WidgetId::XMinInput,
    WidgetId::XMaxInput,  WidgetId::YMinInput,       WidgetId::YMaxInput,  WidgetId::PlotButton,
    WidgetId::QuitButton, WidgetId::IntersectButton, WidgetId::PlotView,
};

inline constexpr int kPlotImageWidth = 545;  // the picture as created, before any layout
inline constexpr int kPlotImageHeight = 250;
inline constexpr Rgb kBlankColour = {50, 50, 50};  // every blanking paints this dark grey
inline constexpr int kResultColumnWidth = 137;
inline constexpr int kStatusFieldWidth = 550;
inline constexpr int kInnerWidth = 560;
inline constexpr int kInnerHeight = 515;
inline constexpr int kWindowLeft = 413;
inline constexpr int kWindowTop = 305;

}  // namespace schnittpunkt
