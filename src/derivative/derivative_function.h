#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "derivative/slope_number.h"
#include "expr/compiled_expression.h"

namespace schnittpunkt {

// f' of a function of x at any x: the function's compiled program run over slope numbers, so
// that f' is exact to rounding and costs about one more evaluation of each operation. Held by
// its caller like a CompiledFunction and used by one thread at a time; nothing is allocated
// once its stack has grown.
class DerivativeFunction {
  public:
    // expression lower-cased, as a CompiledFunction takes it; the variable is "x".
    explicit DerivativeFunction(std::string_view expression);

    // f'(x), NaN where f' has no value: where f has none (a code, or a value that is not
    // finite) or is not differentiable at x. A text wrongly written as a whole (a surplus ")")
    // is for the caller's check at x = 0 to refuse, as for the curve.
    double slope_at(double x);

  private:
    CompiledExpression program_;
    std::vector<SlopeNumber> stack_;
};

// f'(x) appended to out as the result text writes a value; nothing where f' has no value.
void append_slope_text(std::string& out, double slope);

}  // namespace schnittpunkt
