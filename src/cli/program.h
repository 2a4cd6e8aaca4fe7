#pragma once

namespace schnittpunkt {

// The process around a run: the environment's locale in force, a closed pipe or a file-size
// limit coming back as a failed write, and a failed standard stream ending with its message and
// the input/output exit status.
int run_program(int argc, char** argv, int (*run)(int, char**));

}  // namespace schnittpunkt
