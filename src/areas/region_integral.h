#pragma once

#include <arb.h>

#include <vector>

#include "areas/integrand.h"
#include "roots/dyadic.h"
#include "roots/search_state.h"

namespace schnittpunkt {

// The integral of the integrand over [a, b] at the working precision, into `result`: Arb's
// rigorous integration between the steps, and over each step's narrow piece its width times
// the enclosure of the integrand there. Not finite where the integration did not converge
// within its limits or the budget.
void integrate_between_steps(arb_t result, const Integrand& f, const Dyadic& a, const Dyadic& b,
                             const std::vector<Span>& steps, long precision);

// Over a narrow piece [lo, hi]: its width times the enclosure of the integrand over it.
void bound_over_piece(arb_t result, const Integrand& f, const Dyadic& lo, const Dyadic& hi,
                      long precision);

}  // namespace schnittpunkt
