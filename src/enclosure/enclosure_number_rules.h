#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "enclosure/enclosure.h"
#include "enclosure/enclosure_arithmetic.h"
#include "enclosure/enclosure_builtins.h"
#include "enclosure/enclosure_operators.h"
#include "expr/number_rules.h"

namespace schnittpunkt {

// A program run over enclosures. Definedness lives in the enclosure itself, so the rules record
// no code for a domain edge or a pole; the only code is the engine's own (a call the enclosure
// tables do not know), and whoever runs the program treats any code as "no value".
template <>
struct NumberRules<Enclosure> {
    // Every Taylor term is carried (all 0 beyond the value), so that a constant never cuts the
    // terms of x in a joint format, which takes the fewer terms.
    static Enclosure constant(double value) {
        return Enclosure(value, EnclosureFormat{Enclosure::kMinPrecision, Enclosure::kMaxTerms});
    }
    static Enclosure variable(const Enclosure& x, int32_t&) { return x; }
    static std::string_view variable_detail(const Enclosure&) { return {}; }

    static Enclosure negate(const Enclosure& value) { return -value; }
    static Enclosure scale(const Enclosure& value, double factor) {
        return value * constant(factor);
    }
    static Enclosure square(const Enclosure& value) {
        return operator_row<Operator::Power>().rule(value, constant(2.0));
    }

    template <Operator op>
    static Enclosure binary(const Enclosure& left, const Enclosure& right, int32_t&) {
        return operator_row<op>().rule(left, right);
    }

    static Enclosure call(const BuiltinFunction& row, std::span<const Enclosure> arguments,
                          int32_t& code) {
        const EnclosureBuiltin* rule = find_enclosure_builtin(row.name);
        if (rule == nullptr || arguments.size() < rule->min_arguments ||
            arguments.size() > rule->max_arguments) [[unlikely]] {
            code = ErrorArgumentCount;
            return arguments.empty() ? Enclosure() : arguments.front();
        }
        return rule->rule(arguments);
    }

  private:
    template <Operator op>
    static const EnclosureOperator& operator_row() {
        static const EnclosureOperator* const row = find_enclosure_operator(operator_text(op));
        return *row;
    }
};

}  // namespace schnittpunkt
