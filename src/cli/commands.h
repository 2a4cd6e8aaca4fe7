#pragma once

namespace schnittpunkt {

// The commands of schnittpunkt-cli, set up in this one file (each file that includes CLI11 builds
// its own copies of CLI11's validators at start): parses the command line and runs the command
// given, here or in its helper; the exit status.
int run_commands(int argc, char** argv);

}  // namespace schnittpunkt
