// A second number type runs the same programs through its own NumberRules, not a copy of the
// run loop: here a double that counts the operations applied to it.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "expr/program_run.h"
#include "functions/variable_occurrences.h"

namespace schnittpunkt {

// The count travels with the value: each rule below adds one for itself to the counts of its
// operands, so the result carries the count of the whole expression.
struct Counted {
    double value = 0.0;
    int operations = 0;
};

// The specialization must be declared before run_over is used with Counted, and in the namespace
// of the template, hence outside the unnamed one. Values come from the rules for double or the
// same plain arithmetic, so only the count is new.
template <>
struct NumberRules<Counted> {
    using Doubles = NumberRules<double>;
    static Counted constant(double value) { return {value, 0}; }
    static Counted variable(const Counted& x, int32_t& code) {
        return {Doubles::variable(x.value, code), 0};
    }
    static std::string_view variable_detail(const Counted& x) {
        return Doubles::variable_detail(x.value);
    }
    static Counted negate(const Counted& v) { return {-v.value, v.operations + 1}; }
    static Counted scale(const Counted& v, double factor) {
        return {v.value * factor, v.operations + 1};
    }
    static Counted square(const Counted& v) { return {Doubles::square(v.value), v.operations + 1}; }
    template <Operator op>
    static Counted binary(const Counted& left, const Counted& right, int32_t& code) {
        // In sin(x)*cos(x/2) the left side brings 1 and the right side 2, so the product carries
        // 4.
        return {Doubles::binary<op>(left.value, right.value, code),
                left.operations + right.operations + 1};
    }
    static Counted call(const BuiltinFunction& row, std::span<const Counted> arguments,
                        int32_t& code) {
        std::vector<double> values;
        // Starts at one for the call itself; the arguments add what it took to reach them.
        int operations = 1;
        for (const Counted& argument : arguments) {
            values.push_back(argument.value);
            operations += argument.operations;
        }
        return {row.rule(values, code), operations};
    }
};

namespace {

struct NumberTypeCase {
    std::string expression;
    double x;
    int operations;  // applied to reach the value
};

class SecondNumberType : public testing::TestWithParam<NumberTypeCase> {};

// Runs one compiled program twice, with plain doubles and with Counted, and expects the same code
// and value from both.
TEST_P(SecondNumberType, RunsTheProgramAsDoublesDo) {
    const NumberTypeCase& c = GetParam();
    std::vector<size_t> positions;
    find_variable_occurrences(c.expression, "x", positions);
    CompiledExpression program;
    program.compile(c.expression, positions);
    const CompiledExpression::Outcome plain = program.run(c.x);
    std::vector<Counted> stack;
    const RunOutcome<Counted> counted = program.run_over(Counted{c.x, 0}, stack);
    ASSERT_TRUE(plain.ran() && counted.ran());
    EXPECT_EQ(counted.code, plain.code);
    // Compared by bits, so that equal NaNs match and 0 differs from -0.
    EXPECT_EQ(std::bit_cast<uint64_t>(counted.value.value), std::bit_cast<uint64_t>(plain.value));
    EXPECT_EQ(counted.value.operations, c.operations);
}

// Folded constants cost nothing at run time, so 2*3+1 counts 0. In 1/x+2 at 0 the failing division
// counts and the addition after it does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, SecondNumberType,
    testing::Values(NumberTypeCase{"x^2-2", 1.5, 2}, NumberTypeCase{"2*3+1", 0.0, 0},
                    NumberTypeCase{"sin(x)*cos(x/2)+sqrt(abs(x))", -2.5, 7},
                    NumberTypeCase{"max(1,x,3)-x", 7.0, 2}, NumberTypeCase{"-x", 3.0, 1},
                    // With a code the operators keep their left operand; the check's branch runs.
                    NumberTypeCase{"1/x+2", 0.0, 1}, NumberTypeCase{"sqrt(x)e3+1", -1.0, 1}));

}  // namespace
}  // namespace schnittpunkt
