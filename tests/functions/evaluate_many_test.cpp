#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "expr/compiled_expression.h"
#include "functions/compiled_function.h"
#include "functions/variable_occurrences.h"

namespace schnittpunkt {
namespace {

// Functions whose points fail in different ways: domain errors at some x (sqrt, ln, a pole, a
// negative base), a check that takes its branch where an error is recorded, points that need
// the text, a code on every point, deep stacks and wide calls.
const char* const kFunctions[] = {
    "x^2-2",
    "sin(x)*cos(x/2)+sqrt(abs(x))",
    "sqrt(x)",
    "1/x+ln(x)+cbrt(x)^2",
    "1/(x-2)",
    "tan(x)",
    "asin(x/10)+1/(x-2)",
    "x^x",
    "(-8)^x+x^0.5",
    "x^-x^2/(1+1/x)",
    "sqrt(x)e3",
    "(1/x)e-2+x",
    "x<1+(x>=2)*3-(x<>0)+(x=1)",
    "-x^2+--x",
    "sum(x,1,2,x^2,3,4,x)*max(x,1,2)-min(x,0)",
    "log(x,2)+log(2,x)",
    "int(x)+round(x)+floor(x)+ceil(x)+sign(x)",
    "sinh(x)+cosh(x)/tanh(x)+exp(x)",
    "sin x",
    "x+foo",
    "x=<1",
    "bar(x)",
    "2*3+1",
    "x)",
    "x,1",
    "((((((((((x+1)*2)+1)*2)+1)*2)+1)*2)+1)*2)",
    "1-(2-(3-(4-(5-(6-(7-(8-(9-(x-sin(x))))))))))",
    "grad(x)+rad(x)+atan(x)+acos(x/20)",
    "sqr(x)*pow(x,3)",
    // Constants that a block folds, and folds that would record a code and so stay ops.
    "x*(0.125*cos(1.5))-(2+abs(sin(2.75)-cos(0.5)))/(1+sqrt(2))+-(3)e2+(3)^2",
    "max(1,5,2)*x+sum(1,2,3)*(1<2)-2^0.5/x+(2/4)+max(1,x,3)",
    "x+sqrt(-1)",
    "x/(2-2)+1",
    "x+0^0",
    "(x+1)^2/(x^2+1)-(x-3)^2",
    // A square with the constant op after it taken into its loop, and one the block keeps apart.
    "x^2*3-(x^2+0.5)+x^2/0.25",
};

// Around the edges of the functions' domains, across magnitudes, the special doubles, and
// random points.
std::vector<double> test_points(size_t count) {
    std::vector<double> points = {0.0,
                                  -0.0,
                                  2.0,
                                  1.0,
                                  -1.0,
                                  1.5707963267948966,
                                  -8.0,
                                  1e300,
                                  -1e-300,
                                  5e-324,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN(),
                                  -std::numeric_limits<double>::quiet_NaN(),
                                  1e16,
                                  3.0000000000000004};
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> near(-12.0, 12.0);
    std::uniform_int_distribution<uint64_t> any_bits;
    while (points.size() < count) {
        points.push_back(points.size() % 5 == 0 ? std::bit_cast<double>(any_bits(random))
                                                : near(random));
    }
    points.resize(count);
    return points;
}

std::string bits_and_code(const CompiledFunction::Point& point) {
    return std::to_string(std::bit_cast<uint64_t>(point.value)) + "/" + std::to_string(point.code);
}

// Every point of a block as the single call gives it, in blocks of one, odd sizes, a full block
// and more, with the detail of the last evaluation the same too.
TEST(EvaluateMany, EachPointAsTheSingleCallGivesIt) {
    for (const char* expression : kFunctions) {
        for (const size_t count :
             {size_t{1}, size_t{7}, size_t{65}, size_t{256}, size_t{257}, size_t{1000}}) {
            const std::vector<double> x = test_points(count);
            CompiledFunction single("x", expression);
            CompiledFunction many("x", expression);
            std::vector<CompiledFunction::Point> points(count);
            many.evaluate_many(x, points);
            for (size_t i = 0; i < count; ++i) {
                ASSERT_EQ(bits_and_code(points[i]), bits_and_code(single.evaluate(x[i])))
                    << expression << " at x = " << x[i] << " (point " << i << " of " << count
                    << ")";
            }
            EXPECT_EQ(many.error_detail(), single.error_detail()) << expression;
        }
    }
}

// A failure in the middle of a block spoils neither its neighbours nor the next block, and a
// function that needs the text at its points gives them each as well.
TEST(EvaluateMany, FailingPointsStayTheirOwn) {
    std::vector<double> x(130);
    for (size_t i = 0; i < x.size(); ++i) x[i] = static_cast<double>(i) - 60.0;
    for (const char* expression : {"sqrt(x)+1/(x-3)", "ln(x-40)e2", "sin x+x"}) {
        CompiledFunction single("x", expression);
        CompiledFunction many("x", expression);
        std::vector<CompiledFunction::Point> points(x.size());
        // Twice: the second run goes through the room the first one made.
        for (int round = 0; round < 2; ++round) {
            many.evaluate_many(x, points);
            for (size_t i = 0; i < x.size(); ++i) {
                ASSERT_EQ(bits_and_code(points[i]), bits_and_code(single.evaluate(x[i])))
                    << expression << " at x = " << x[i];
            }
        }
    }
}

// The block run itself, in the baseline build of its loops and in the AVX2 one where the
// processor has it: a point is marked exactly where the single run records a code or declines,
// the block says whether it marked any, and an unmarked point has the single run's bits.
TEST(EvaluateMany, BlocksInEitherBuildMarkWhatTheSingleRunRecords) {
    const std::vector<double> x = test_points(1000);
    std::vector<double> values(x.size());
    // Marked to begin with: a block that marks none need not write the flags.
    std::vector<double> marked(x.size(), 1.0);
    for (const char* expression : kFunctions) {
        std::vector<size_t> positions;
        find_variable_occurrences(expression, "x", positions);
        CompiledExpression single;
        single.compile(expression, positions);
        for (const bool wide : {false, true}) {
            CompiledExpression block;
            block.compile(expression, positions);
            block.allow_wide_lanes(wide);
            for (size_t done = 0; done < x.size();) {
                const CompiledExpression::BlockOutcome outcome =
                    block.run_block(&x[done], x.size() - done, &values[done], &marked[done]);
                // Where the block says none failed, its flags may be left as they were.
                if (!outcome.any_failed) std::fill_n(&marked[done], outcome.count, 0.0);
                const bool any = std::any_of(&marked[done], &marked[done + outcome.count],
                                             [](double flag) { return flag != 0.0; });
                ASSERT_EQ(outcome.any_failed, any) << expression << (wide ? ", wide" : "");
                done += outcome.count;
            }
            for (size_t i = 0; i < x.size(); ++i) {
                const CompiledExpression::Outcome outcome = single.run(x[i]);
                const bool recorded = !outcome.ran() || outcome.code != 0;
                ASSERT_EQ(marked[i] != 0.0, recorded)
                    << expression << " at x = " << x[i] << (wide ? ", wide" : "");
                if (recorded) continue;
                ASSERT_EQ(std::bit_cast<uint64_t>(values[i]),
                          std::bit_cast<uint64_t>(outcome.value))
                    << expression << " at x = " << x[i] << (wide ? ", wide" : "");
            }
        }
    }
}

TEST(EvaluateMany, NoPointsWriteNothing) {
    CompiledFunction function("x", "x+1");
    function.evaluate_many({}, {});
    EXPECT_EQ(function.evaluate(1).value, 2.0);
}

}  // namespace
}  // namespace schnittpunkt
