#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "cli/range_options.h"
#include "messages/message_sink.h"
#include "range/plot_range.h"

namespace schnittpunkt {

// The checks the analysis commands make before they work, each failure said as the window's
// message box says it.
inline constexpr std::string_view kWarningTitle = "Achtung!!!";

// The range of the options; nothing, with "Bereich falsch definiert" said, where the x range is
// empty or an end of it is not finite (the y range only draws).
std::optional<PlotRange> analysed_range(const RangeOptions& options, MessageSink& messages);

// Whether every function (Windows-1252) is empty or one the engine accepts; "eine der
// Funktionen ist falsch definiert" said where one is not.
bool functions_accepted(std::initializer_list<std::string_view> functions, MessageSink& messages);

}  // namespace schnittpunkt
