/*
 * Puts the handed-over descriptor back in place as standard error, or does nothing when the
 * handover variable is not set.
 */
#include "cli/helper_stderr.h"

#include <unistd.h>

#include <cstdlib>

namespace schnittpunkt {

void take_over_standard_error() {
    if (std::getenv(kHandoverVariable) == nullptr) return;
    ::unsetenv(kHandoverVariable);
    if (::dup2(kHandedOverStderr, STDERR_FILENO) >= 0) ::close(kHandedOverStderr);
}

}  // namespace schnittpunkt
