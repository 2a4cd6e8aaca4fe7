#pragma once

#include <cstdint>
#include <optional>

#include "roots/real_function.h"

namespace schnittpunkt {

enum RootStatus : int32_t {
    RootNoSignChange = -1,  // f(a) * f(b) > 0; nothing written
    RootConverged = 0,      // bracket within tolerance and |f_root| < f_tolerance, or f = 0 there
    RootLargeResidual = 1,  // bracket within tolerance, but |f_root| >= f_tolerance (a jump)
    RootAtEndpoint = 2,     // f(a) * f(b) is 0 or not a number; nothing written
    RootFailed = 3,         // bad argument (nothing written) or iteration limit exceeded
};

// Brent's zeroin on the bracket [a, b] (either order). On codes 0, 1 and 3 from the limit:
// a = the estimate, b = the previous iterate, f_root = f(a), and the given in/out parameters
// receive the iteration count and the x tolerances used. A null pointer or nullopt is an absent
// parameter: 300 iterations, f tolerance 2^-104, relative tolerance 4 eps, absolute tolerance 0.
RootStatus find_root(RealFunction f, double& a, double& b, double& f_root,
                     int32_t* max_iterations = nullptr,
                     std::optional<double> f_tolerance = std::nullopt,
                     double* rel_tolerance = nullptr, double* abs_tolerance = nullptr);

}  // namespace schnittpunkt
