#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "enclosure/complex_ball.h"
#include "enclosure/complex_ball_rules.h"
#include "expr/number_rules.h"

namespace schnittpunkt {

// A program run over complex balls. Like the real enclosures it records no code for a domain
// edge or a pole: such a ball is indeterminate, and the caller treats any code as no value.
template <>
struct NumberRules<ComplexBall> {
    static ComplexBall constant(double value) { return ComplexBall(value); }
    static ComplexBall variable(const ComplexBall& x, int32_t&) { return x; }
    static std::string_view variable_detail(const ComplexBall&) { return {}; }

    static ComplexBall negate(const ComplexBall& value) {
        ComplexBall r = value;
        acb_neg(r.get(), r.get());
        return r;
    }
    static ComplexBall scale(const ComplexBall& value, double factor) {
        return complex_binary(Operator::Multiply, value, ComplexBall(factor));
    }
    static ComplexBall square(const ComplexBall& value) {
        return complex_binary(Operator::Power, value, ComplexBall(2.0));
    }

    template <Operator op>
    static ComplexBall binary(const ComplexBall& left, const ComplexBall& right, int32_t&) {
        return complex_binary(op, left, right);
    }

    static ComplexBall call(const BuiltinFunction& row, std::span<const ComplexBall> arguments,
                            int32_t& code) {
        if (!row.accepts(arguments.size())) [[unlikely]] {
            code = ErrorArgumentCount;
            return arguments.empty() ? ComplexBall() : arguments.front();
        }
        return complex_call(row.id, arguments);
    }
};

}  // namespace schnittpunkt
