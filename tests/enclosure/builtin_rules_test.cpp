/*
 * Checks the enclosure built-ins and operators against closed forms, where a result is an arb ball
 * that must contain the true number and yet stay narrow. Values are tested at exact points for two
 * precisions, then the Taylor terms at a point, then the terms over a whole range. The helper
 * holds decides containment and arb_rel_accuracy_bits the width; either alone would let a wrong
 * rule pass. The function and operator tables are also pinned by lookup and by their number of
 * rows.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "enclosure/enclosure_arithmetic.h"
#include "enclosure/enclosure_builtins.h"
#include "enclosure/enclosure_operators.h"
#include "enclosure_case.h"
#include "expr/builtin_functions.h"

namespace schnittpunkt {
namespace {

struct ValueCase {
    const char* name;
    std::vector<double> arguments;
    const char* closed_form;  // 30 digits or exact
};

void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name << " -> " << c.closed_form;
}

// Each argument becomes a point enclosure in the given format, which is how the rule learns the
// working precision. The name must be in the table, since the lookup returns null for an unknown
// one.
Enclosure call(const char* name, const std::vector<double>& arguments, EnclosureFormat format) {
    std::vector<Enclosure> values;
    for (const double a : arguments) values.emplace_back(a, format);
    return find_enclosure_builtin(name)->rule(values);
}

class BuiltinValues : public testing::TestWithParam<ValueCase> {};

// Each built-in at exact arguments holds the closed form, in a ball as narrow as the precision.
TEST_P(BuiltinValues, HoldTheClosedForm) {
    const ValueCase& c = GetParam();
    // 64 bits is coarser than the 30 digits of the closed forms and 256 bits is finer, so at the
    // higher precision the text is the limit of the comparison.
    for (const long precision : {64L, 256L}) {
        // One term is enough here, because only the value is read.
        const Enclosure r = call(c.name, c.arguments, {precision, 1});
        EXPECT_EQ(r.definedness(), Definedness::Defined);
        // A text of up to 20 characters is taken as exact and must lie in the ball, so log(8, 2)
        // has to contain 3 itself. The 20 digits of int(1e19) just fit this limit; a longer text
        // is taken as rounded.
        EXPECT_TRUE(holds(r.value(), c.closed_form)) << precision << " bits";
        // Leaves 8 bits for rounding, so 56 and 248 bits are required. Without this check a ball
        // of any width around the answer would pass.
        EXPECT_GE(arb_rel_accuracy_bits(r.value()), precision - 8) << precision << " bits";
    }
}

// pi in grad and rad is the engine's double 3.141592653589793115997963468544185161590576171875.
const ValueCase kValues[] = {
    {"sqrt", {2}, "1.41421356237309504880168872421"},
    {"sqr", {9}, "3"},
    {"log", {2}, "0.693147180559945309417232121458"},
    {"log", {8, 2}, "3"},
    {"ln", {10}, "2.30258509299404568401799145468"},
    {"exp", {1}, "2.71828182845904523536028747135"},
    {"sin", {1}, "0.841470984807896506652502321630"},
    {"sin", {1e22}, "-0.852200849767188801772705893753"},
    {"cos", {1}, "0.540302305868139717400936607443"},
    {"tan", {1}, "1.55740772465490223050697480745"},
    {"atan", {1}, "0.785398163397448309615660845820"},
    {"asin", {0.5}, "0.523598775598298873077107230547"},
    {"acos", {0}, "1.57079632679489661923132169164"},
    {"sinh", {1}, "1.17520119364380145688238185060"},
    {"cosh", {1}, "1.54308063481524377847790562075"},
    {"tanh", {1}, "0.761594155955764888119458282604"},
    {"cbrt", {-8}, "-2"},
    {"cbrt", {2}, "1.25992104989487316476721060728"},
    {"grad", {3.141592653589793}, "180"},
    {"rad", {180}, "3.141592653589793115997963468544185161590576171875"},
    {"pow", {2, 0.5}, "1.41421356237309504880168872421"},
    {"pow", {-2, 3}, "-8"},
    {"pow", {0, 0}, "1"},
    {"abs", {-2.5}, "2.5"},
    {"int", {-2.7}, "-2"},
    {"int", {1e19}, "10000000000000000000"},
    {"floor", {-2.5}, "-3"},
    {"ceil", {-2.5}, "-2"},
    {"round", {-2.5}, "-3"},
    {"round", {2.5}, "3"},
    {"sign", {-5}, "-1"},
    {"sign", {0}, "0"},
    {"min", {3, 1, 2}, "1"},
    {"max", {7}, "7"},
    {"sum", {1, 2, 3}, "6"},
};
// No name generator is given, since sqrt, pow and others occur more than once and would produce
// duplicate test names. The cases are numbered instead.
INSTANTIATE_TEST_SUITE_P(ClosedForms, BuiltinValues, testing::ValuesIn(kValues));

struct SeriesCase {
    const char* name;
    double x;
    std::vector<const char*> terms;  // f^(k)(x) / k!
};

class BuiltinSeries : public testing::TestWithParam<SeriesCase> {};

// The number of listed terms sets the length of the series, so a longer list in a case asks the
// rule for higher orders. Coefficients include the division by k!: for sqrt at 4 the second
// derivative is -1/32 and the term is -1/64 = -0.015625.
TEST_P(BuiltinSeries, CarryTheTaylorTerms) {
    const SeriesCase& c = GetParam();
    const int n = static_cast<int>(c.terms.size());
    const Enclosure x = x_over(c.x, c.x, {128, n});
    const Enclosure r = find_enclosure_builtin(c.name)->rule(std::span(&x, 1));
    for (int k = 0; k < n; ++k) {
        EXPECT_TRUE(holds(r.term(k), c.terms[k])) << "term " << k;
        // A term that is 0, such as atan's at order 2, passes only as an exact zero: a ball that
        // contains 0 and has a radius has no relative accuracy.
        EXPECT_GE(arb_rel_accuracy_bits(r.term(k)), 100) << "term " << k;
    }
}

const SeriesCase kSeries[] = {
    {"sin",
     1,
     {"0.841470984807896506652502321630", "0.540302305868139717400936607443",
      "-0.420735492403948253326251160815", "-0.0900503843113566195668227679072"}},
    {"exp",
     0,
     {"1", "1", "0.5", "0.166666666666666666666666666667", "0.0416666666666666666666666666667",
      "0.00833333333333333333333333333333", "0.00138888888888888888888888888889",
      "0.000198412698412698412698412698413", "0.0000248015873015873015873015873016"}},
    {"sqrt", 4, {"2", "0.25", "-0.015625", "0.001953125"}},
    {"atan", 0, {"0", "1", "0", "-0.333333333333333333333333333333"}},
    {"abs", -3, {"3", "-1", "0"}},
};
INSTANTIATE_TEST_SUITE_P(ClosedForms, BuiltinSeries, testing::ValuesIn(kSeries));

TEST(Operators, FollowTheRealsTermByTerm) {
    const Enclosure x = x_over(2, 2, {128, 3});
    // The quotient equals x - 1, so at 2 its terms are 1, 1 and 0, although numerator and
    // denominator both have a nonzero slope.
    const Enclosure r = (x * x - 1.0) / (x + 1.0);  // x - 1 away from -1
    EXPECT_TRUE(holds(r.term(0), "1"));
    EXPECT_TRUE(holds(r.term(1), "1"));
    EXPECT_TRUE(holds(r.term(2), "0"));
    // The brackets are needed because C++ binds ^ more weakly than the arithmetic operators and
    // unary minus. At 2 the terms of -x^3 are -8, -3 * 4 = -12 and -6 * 2 / 2 = -6.
    const Enclosure n = -(x ^ 3.0);
    EXPECT_TRUE(holds(n.term(0), "-8"));
    EXPECT_TRUE(holds(n.term(1), "-12"));
    EXPECT_TRUE(holds(n.term(2), "-6"));
}

// Over a range, each term holds the derivative at every point of it.
TEST(Operators, BoundTheDerivativeOverARange) {
    // Over 1 to 2 the slope 3x^2 runs from 3 to 12 and the cube from 1 to 8. A ball is an
    // interval, so holding both ends means holding everything between them.
    const Enclosure x = x_over(1, 2, {64, 2});
    const Enclosure cube = x ^ 3.0;
    EXPECT_TRUE(holds(cube.term(1), "3"));
    EXPECT_TRUE(holds(cube.term(1), "12"));
    EXPECT_TRUE(holds(cube.value(), "1"));
    EXPECT_TRUE(holds(cube.value(), "8"));
}

TEST(Precision, ReachesFourThousandBits) {
    // The argument 1 is exact, so whatever width the result has comes from the rule itself.
    const Enclosure x(1.0, {Enclosure::kMaxPrecision, 1});
    const Enclosure r = find_enclosure_builtin("sin")->rule(std::span(&x, 1));
    EXPECT_GE(arb_rel_accuracy_bits(r.value()), 4000);
}

// Both tables name the same functions with the same argument counts.
TEST(BuiltinTable, MatchesTheEngine) {
    for (const EnclosureBuiltin& row : enclosure_builtins()) {
        const BuiltinFunction* engine = find_builtin(row.name);
        ASSERT_NE(engine, nullptr) << row.name;
        EXPECT_EQ(engine->min_arguments, row.min_arguments) << row.name;
        EXPECT_EQ(engine->max_arguments, row.max_arguments) << row.name;
    }
    // The loop above only sees rows that exist; the count also notices one that was removed.
    EXPECT_EQ(enclosure_builtins().size(), 27u);
    EXPECT_EQ(find_enclosure_builtin("foo"), nullptr);
}

struct OperatorCase {
    const char* text;
    double left;
    double right;
    const char* closed_form;  // nullptr: no value
};

// Every operator text the engine evaluates has its rule, as the engine rules the domain.
TEST(OperatorTable, RulesEveryOperatorText) {
    // -8 to the double nearest 1/3 has no value because that exponent is not whole. 0 to the 0 has
    // none either, unlike the function pow, which gives 1 for it.
    const OperatorCase cases[] = {
        {"+", 1, 2, "3"},
        {"-", 1, 2, "-1"},
        {"*", 3, 0.5, "1.5"},
        {"/", 5, 2, "2.5"},
        {":", 5, 2, "2.5"},
        {"/", 5, 0, nullptr},
        {"^", -8, 3, "-512"},
        {"^", 2, 0.5, "1.41421356237309504880168872421"},
        {"^", -8, 1.0 / 3, nullptr},
        {"^", 0, 0, nullptr},
        {"^", 0, -1, nullptr},
        {"<", 1, 2, "1"},
        {">", 1, 2, "0"},
        {"=", 1, 1, "1"},
        {"<>", 1, 1, "0"},
        {"<=", 1, 1, "1"},
        {">=", 2, 3, "0"},
    };
    for (const OperatorCase& c : cases) {
        const EnclosureOperator* op = find_enclosure_operator(c.text);
        ASSERT_NE(op, nullptr) << c.text;
        const Enclosure r = op->rule(Enclosure(c.left, {}), Enclosure(c.right, {}));
        // Without a closed form the state is checked instead of the number, as there is no value
        // to compare.
        if (c.closed_form == nullptr) {
            EXPECT_EQ(r.definedness(), Definedness::Undefined) << c.text << " " << c.left;
        } else {
            EXPECT_TRUE(holds(r.value(), c.closed_form)) << c.text << " " << c.left;
        }
    }
    // Twelve is also the number of different texts in the cases above, so a new operator needs a
    // case and a new count.
    EXPECT_EQ(enclosure_operators().size(), 12u);
    EXPECT_EQ(find_enclosure_operator("=<"), nullptr);
}

}  // namespace
}  // namespace schnittpunkt
