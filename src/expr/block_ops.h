#pragma once

#include "expr/program.h"

namespace schnittpunkt {

// The ops of a way as a run over a block of points takes them (program_block_run.cpp): at every
// point that records no code the same bits, in fewer ops. A block leaves every point that records
// a code to the single run, so what an op does once a code is recorded never matters here:
// constants fold wherever their fold records nothing (the single run folds only where no code
// can be recorded before), a constant right operand goes into its op, and the checks, whose
// branch only a recorded code takes, are left out.
OpList ops_for_blocks(const OpList& ops);

}  // namespace schnittpunkt
