#pragma once

namespace schnittpunkt {

// schnittpunkt-cli starts the drawing helper with its own standard error as this descriptor
// and keeps the helper's descriptor 2 to itself until the helper runs: what the loader says
// before that (a library that could not be mapped) is the launcher's to translate.
constexpr int kHandedOverStderr = 3;
constexpr const char* kHandoverVariable = "SCHNITTPUNKT_PLOT_STDERR";

// In the helper, first thing: takes the handed-over standard error back, which tells the
// launcher that the program has started.
void take_over_standard_error();

}  // namespace schnittpunkt
