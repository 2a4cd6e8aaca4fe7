#pragma once

#include <span>

#include "enclosure/complex_ball.h"
#include "expr/builtin_functions.h"
#include "expr/operator_table.h"

namespace schnittpunkt {

// The rule of an operator over complex balls.
ComplexBall complex_binary(Operator op, const ComplexBall& a, const ComplexBall& b);

// The rule of a built-in over complex balls; the engine has checked the argument count.
ComplexBall complex_call(Builtin id, std::span<const ComplexBall> arguments);

}  // namespace schnittpunkt
