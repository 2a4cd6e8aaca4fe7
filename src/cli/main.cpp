/*
 * Hands run_commands to run_program(), which turns an IoFailure into an exit status.
 */
#include "cli/commands.h"
#include "cli/program.h"

int main(int argc, char** argv) {
    return schnittpunkt::run_program(argc, argv, schnittpunkt::run_commands);
}
