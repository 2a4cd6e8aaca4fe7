#pragma once

namespace CLI {
class App;
}

namespace schnittpunkt {

// Drawing needs Qt, which eval, at and zeros must not load: plot runs in a helper program that
// lies beside the installed command (SCHNITTPUNKT_PLOT_HELPER, relative to it). The command
// line is handed over unchanged; the helper checks it and reports its own usage errors.
CLI::App* add_plot_launcher(CLI::App& program);

// Runs the helper and waits for it: its exit status, or a German message and 1 (3 when it
// cannot be started) for whatever else ended it; a SIGTERM, SIGHUP or SIGINT reaches the helper
// and then ends this program too.
int launch_plot(int argc, char** argv);

}  // namespace schnittpunkt
