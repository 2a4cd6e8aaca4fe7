/*
 * Turns the errno value of a failed standard stream into an IoFailure with a German message, which
 * run_program() catches, prints unless empty, and answers with kExitIo.
 */
#include "cli/io_failure.h"

#include <cerrno>

namespace schnittpunkt {

void throw_read_failure(std::string_view stream, int error) {
    throw IoFailure("schnittpunkt-cli: " + std::string(stream) +
                    " kann nicht gelesen werden: " + german_reason(error));
}

void throw_write_failure(std::string_view stream, int error) {
    if (error == EPIPE) throw IoFailure("");
    throw IoFailure("schnittpunkt-cli: " + std::string(stream) +
                    " kann nicht geschrieben werden: " + german_reason(error));
}

}  // namespace schnittpunkt
